// The operator screen's controller: search, list, selection. GUI thread.
#include "UI/plugins/comctrls/network/OperatorSelectController.h"

#include "UI/plugins/comctrls/network/GetOperatorOperation.h"
#include "UI/plugins/comctrls/network/NetworkTexts.h"
#include "UI/plugins/comctrls/network/OperatorListUpdateEvent.h"
#include "UI/plugins/comctrls/network/OperatorSelectScreen.h"
#include "UI/plugins/comctrls/network/SetOperatorOperation.h"
#include "UI/plugins/comctrls/settings/SettingItemSupport.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "toolkit/core/Instance.h"

namespace UICommonCtrls {

const wchar_t* const OperatorSelectController::c_szScreenName = L"UICommonCtrls::OperatorSelectScreen";
const wchar_t* const OperatorSelectController::c_szErrorScreenName = L"UICommonCtrls::ErrorScreen";
const wchar_t* const OperatorSelectController::c_szSettingsScreenName = L"UIKit::SettingRootScreen";

namespace {

const wchar_t* const c_szOperatorRowTemplate = L"UIKit::ListItemCtrl";
const UIKit::Animation c_nOperatorSlideIn = 3;
const UIKit::Animation c_nOperatorLeave = 4;

} // namespace

OperatorSelectController::OperatorSelectController()
    : UIKit::ListCtrlDelegate(), UIKit::ListCtrlDataSource(c_szOperatorRowTemplate), m_pScreen(nullptr), m_bError(false)
{
    if (Toolkit::smart_ptr<UIKit::ScreenManager> screens = Toolkit::Instance<UIKit::ScreenManager>())
        m_pScreen = dynamic_cast<OperatorSelectScreen*>(screens->Get(c_szScreenName));
    // Only the error screen shows these; the progress title is the screen's own.
    SetTitleText(detail::Text("LB_ERROR"));
    SetMessageText(detail::Text("LB_OPERATOR_SELECT_ERROR"));
}

OperatorSelectController::~OperatorSelectController()
{
    for (auto& bridge : m_vecBridges)
        bridge->Disconnect();
    detail::ReleaseScreen(m_pScreen, this);
}

template <class Bridge>
Toolkit::smart_ptr<Bridge> OperatorSelectController::NewBridge()
{
    Toolkit::smart_ptr<Bridge> bridge(new Bridge(this));
    m_vecBridges.push_back(bridge);
    return bridge;
}

void OperatorSelectController::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    UIKit::IDelegate::doMakeScreenAndDisplay(dataSource);
    SetReturnAnimation(c_nOperatorLeave);
    if (m_pScreen) {
        m_pScreen->ShowStoredChoice();
        m_pScreen->BeginGetOperators();
    }
    QueueOnPool(Toolkit::BackgroundOperationPtr(new GetOperatorOperation(NewBridge<GetOperatorOperationBridge>())));
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard) {
        dashboard->ModalStateEnter();
        dashboard->SlideToScreen(c_szScreenName, c_nOperatorSlideIn, this, this);
    }
}

void OperatorSelectController::GetOperationEnded(unsigned long long, Devices::OperatorPtr current,
                                                 std::vector<Devices::OperatorPtr>& operators)
{
    m_pCurrent = current;
    m_vecRows.clear();
    m_vecRows.push_back(Row(detail::Text("ID_OPERATOR_AUTO_LONG"), Devices::OperatorPtr()));
    for (const Devices::OperatorPtr& op : operators) {
        TString<wchar_t> text;
        if (FormatOperatorName(op, text))
            m_vecRows.push_back(Row(text, op));
    }
    if (OperatorSelectScreen* screen = m_pScreen) {
        OperatorListUpdateEvent event;
        wxPostEvent(screen, event);
    }
}

bool OperatorSelectController::FormatOperatorName(Devices::OperatorPtr op, TString<wchar_t>& text)
{
    if (!op)
        return false;
    const TString<char>* name = &op->GetLongName();
    if (name->empty())
        name = &op->GetShortName();
    if (name->empty())
        name = &op->GetNumericName();
    if (name->empty())
        return false;
    text = detail::NameWithTechnology(*name, *op);
    return true;
}

unsigned int OperatorSelectController::getRowCount()
{
    return static_cast<unsigned int>(m_vecRows.size());
}

void OperatorSelectController::decorateItemAtRowIndex(unsigned int& row, UIKit::Control& control)
{
    if (row < m_vecRows.size())
        detail::ShowChoiceRow(control, m_vecRows[row].first);
}

bool OperatorSelectController::shouldSelectIndex(unsigned int& index)
{
    index = 0;
    if (m_pCurrent && m_pCurrent->GetMode() != Devices::OperatorModeAutomatic) {
        TString<wchar_t> text;
        if (FormatOperatorName(m_pCurrent, text)) {
            for (size_t i = 0; i < m_vecRows.size(); ++i)
                if (m_vecRows[i].first == text) {
                    index = static_cast<unsigned int>(i);
                    break;
                }
        }
    }
    return true;
}

bool OperatorSelectController::shouldSortAtIndex(unsigned int& index, bool&)
{
    index = 1;
    return true;
}

void OperatorSelectController::doSelectedIndex(unsigned int index)
{
    if (index < m_vecRows.size())
        m_pCurrent = m_vecRows[index].second;
}

void OperatorSelectController::doFlush()
{
    if (m_bError) {
        m_bError = false;
        if (m_pScreen)
            m_pScreen->EndSetOperators();
        UIKit::IDelegate::doFlush();
        return;
    }
    if (m_pScreen)
        m_pScreen->BeginSetOperators();
    QueueOnPool(Toolkit::BackgroundOperationPtr(
        new SetOperatorOperation(NewBridge<SetOperatorOperationBridge>(), m_pCurrent)));
}

void OperatorSelectController::SetOperationEnded(unsigned long long, Devices::OperatorPtr,
                                                 Devices::NetworkManager::Error error)
{
    UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard;
    if (error != Devices::NetworkManager::Success) {
        // The modal state stays: the error screen's OK comes back here. A
        // modem that did not answer refused nothing: it only is not
        // registered with that operator (the plug-in read that back).
        m_bError = true;
        SetMessageText(detail::Text(error == Devices::NetworkManager::Unanswered ? "LB_OPERATOR_SELECT_UNANSWERED"
                                                                                  : "LB_OPERATOR_SELECT_ERROR"));
        if (dashboard)
            dashboard->SlideToScreen(c_szErrorScreenName, c_nOperatorSlideIn, this, nullptr);
        return;
    }
    if (m_pScreen)
        m_pScreen->StoreChoice();
    SetReturnScreenName(c_szSettingsScreenName);
    SetReturnAnimation(c_nOperatorLeave);
    UIKit::IDelegate::doFlush();
    if (dashboard)
        dashboard->ModalStateLeave();
}

void OperatorSelectController::doRollback()
{
    SetReturnScreenName(c_szSettingsScreenName);
    SetReturnAnimation(c_nOperatorLeave);
    UIKit::IDelegate::doRollback();
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        dashboard->ModalStateLeave();
}

} // namespace UICommonCtrls
