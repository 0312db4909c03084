// The network type screen's controller. GUI thread.
#include "UI/plugins/comctrls/network/NetworkTypeSelectController.h"

#include "UI/plugins/comctrls/network/NetworkTexts.h"
#include "UI/plugins/comctrls/network/NetworkTypeChangeOperation.h"
#include "UI/plugins/comctrls/network/NetworkTypeSelectScreen.h"
#include "UI/plugins/comctrls/settings/SettingItemSupport.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "device/Device.h"
#include "toolkit/core/Instance.h"

namespace UICommonCtrls {

const wchar_t* const NetworkTypeSelectController::c_szScreenName = L"UICommonCtrls::NetworkTypeSelectScreen";
const wchar_t* const NetworkTypeSelectController::c_szErrorScreenName = L"UICommonCtrls::ErrorScreen";
const wchar_t* const NetworkTypeSelectController::c_szSettingsScreenName = L"UIKit::SettingRootScreen";

namespace {

const wchar_t* const c_szRowTemplate = L"UIKit::ListItemCtrl";
const UIKit::Animation c_nSlideIn = 3;
const UIKit::Animation c_nLeave = 4;

} // namespace

NetworkTypeSelectController::NetworkTypeSelectController()
    : UIKit::ListCtrlDelegate(), UIKit::ListCtrlDataSource(c_szRowTemplate), m_nSelectedRow(-1),
      m_eSelectedMode(Devices::NetworkSelectionModeAutomatic), m_bError(false), m_bForModem(false)
{
    SetTitleText(detail::Text("LB_NETWORK_TYPE_SELECTION"));
    SetMessageText(detail::Text("LB_NETWORK_TYPE_SELECT_ERROR"));
    m_vecChoices.push_back(Choice(Devices::NetworkSelectionModeAutomatic, detail::Text("LB_NETWORK_TYPE_AUTO_LONG")));
    m_vecChoices.push_back(Choice(Devices::NetworkSelectionMode3G, detail::Text("LB_NETWORK_TYPE_3G_LONG")));
    m_vecChoices.push_back(Choice(Devices::NetworkSelectionMode2G, detail::Text("LB_NETWORK_TYPE_2G_LONG")));
    // Only what the selected modem's model can set is offered: a row it
    // cannot take would be refused after OK, whatever the user does.
    UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
    m_bForModem = static_cast<bool>(device);
    if (!device)
        return;
    const Devices::ParametersPtr& parameters = device->GetParameters();
    for (auto it = m_vecChoices.begin(); it != m_vecChoices.end();)
        if (!device->GetNetworkManager() || !parameters || !parameters->CanSetNetworkSelection(it->first))
            it = m_vecChoices.erase(it);
        else
            ++it;
    if (m_vecChoices.empty())
        SetMessageText(detail::Text("LB_NETWORK_TYPE_SET_BY_MODEM"));
}

NetworkTypeSelectController::~NetworkTypeSelectController()
{
    for (auto& bridge : m_vecBridges)
        bridge->Disconnect();
    detail::ReleaseScreen(m_pScreen, this);
}

NetworkTypeSelectScreen* NetworkTypeSelectController::Screen()
{
    if (Toolkit::smart_ptr<UIKit::ScreenManager> screens = Toolkit::Instance<UIKit::ScreenManager>())
        return dynamic_cast<NetworkTypeSelectScreen*>(screens->Get(c_szScreenName));
    return nullptr;
}

void NetworkTypeSelectController::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    UIKit::IDelegate::doMakeScreenAndDisplay(dataSource);
    SetReturnAnimation(c_nLeave);
    if (IsSetByModem()) {
        // Nothing to choose: said so on the message screen, whose OK goes
        // back to the settings.
        if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard) {
            dashboard->ModalStateEnter();
            dashboard->SlideToScreen(c_szErrorScreenName, c_nSlideIn, this, nullptr);
        }
        return;
    }
    m_pScreen = Screen();
    if (m_pScreen)
        m_pScreen->ShowStoredChoice();
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard) {
        dashboard->ModalStateEnter();
        dashboard->SlideToScreen(c_szScreenName, c_nSlideIn, this, this);
    }
}

unsigned int NetworkTypeSelectController::getRowCount()
{
    return static_cast<unsigned int>(m_vecChoices.size());
}

void NetworkTypeSelectController::decorateItemAtRowIndex(unsigned int& row, UIKit::Control& control)
{
    if (row < m_vecChoices.size())
        detail::ShowChoiceRow(control, m_vecChoices[row].second);
}

bool NetworkTypeSelectController::shouldSelectIndex(unsigned int& index)
{
    index = 0;
    UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
    if (device && device->GetNetworkManager()) {
        const Devices::NetworkSelectionMode mode = device->GetNetworkSelectionMode();
        for (size_t i = 0; i < m_vecChoices.size(); ++i)
            if (m_vecChoices[i].first == mode) {
                index = static_cast<unsigned int>(i);
                break;
            }
    }
    return true;
}

bool NetworkTypeSelectController::shouldSortAtIndex(unsigned int& index, bool&)
{
    index = 1;
    return true;
}

void NetworkTypeSelectController::doSelectedIndex(unsigned int index)
{
    if (index >= m_vecChoices.size())
        return;
    m_nSelectedRow = static_cast<int>(index);
    m_eSelectedMode = m_vecChoices[index].first;
}

void NetworkTypeSelectController::doFlush()
{
    if (IsSetByModem()) {
        Leave(false);
        return;
    }
    if (m_bError) {
        // OK on the error screen: the choices again (the slide to the error
        // screen made this screen the return one).
        m_bError = false;
        if (m_pScreen)
            m_pScreen->HideProgressPanel();
        UIKit::IDelegate::doFlush();
        return;
    }
    if (m_nSelectedRow == -1)
        return;
    if (m_pScreen)
        m_pScreen->ShowProgressPanel();
    Toolkit::smart_ptr<NetworkTypeOperationBridge> bridge(new NetworkTypeOperationBridge(this));
    m_vecBridges.push_back(bridge);
    QueueOnPool(
        Toolkit::BackgroundOperationPtr(new NetworkTypeChangeOperation(bridge, m_eSelectedMode, m_bForModem)));
}

void NetworkTypeSelectController::OperationEnded(unsigned long long, Devices::NetworkManager::Error error)
{
    UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard;
    if (error != Devices::NetworkManager::Success) {
        // The modal state stays: the error screen's OK comes back here.
        m_bError = true;
        if (dashboard)
            dashboard->SlideToScreen(c_szErrorScreenName, c_nSlideIn, this, nullptr);
        return;
    }
    if (m_pScreen)
        m_pScreen->StoreChoice();
    Leave(true);
}

void NetworkTypeSelectController::doRollback()
{
    Leave(false);
}

void NetworkTypeSelectController::Leave(bool applied)
{
    SetReturnScreenName(c_szSettingsScreenName);
    SetReturnAnimation(c_nLeave);
    if (applied)
        UIKit::IDelegate::doFlush();
    else
        UIKit::IDelegate::doRollback();
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        dashboard->ModalStateLeave();
}

} // namespace UICommonCtrls
