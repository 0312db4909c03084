// The operator screen: progress display, list updates, the check box. GUI
// thread.
#include "UI/plugins/comctrls/network/OperatorSelectScreen.h"

#include "UI/plugins/comctrls/network/NetworkTexts.h"
#include "UI/plugins/comctrls/network/OperatorListUpdateEvent.h"

#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/lists/ListCtrl.h"

namespace UICommonCtrls {

wxBEGIN_EVENT_TABLE(OperatorSelectScreen, UIKit::ScreenCtrl)
    EVT_COMMAND(wxID_ANY, UIKit::ListCtrl::EVT_ITEM_SELECTED, OperatorSelectScreen::OnItemSelected)
    EVT_BUTTON(OperatorSelectScreen::c_nCheckBoxId, OperatorSelectScreen::OnAutoResetChecked)
    EVT_COMMAND(wxID_ANY, OperatorListUpdateEvent::EVENT, OperatorSelectScreen::OnUpdateList)
wxEND_EVENT_TABLE()

namespace {

const wchar_t* const c_szList = L"List";
const wchar_t* const c_szProgressPanel = L"ProgressPanel";
const wchar_t* const c_szProgressLabel = L"SearchProgressLabel";

} // namespace

OperatorSelectScreen::OperatorSelectScreen(wxWindow* parent, int id, const wxRect& rect)
    : UIKit::ScreenCtrl(parent, id, rect, false),
      m_box(&Devices::UserSettings::IsSetOperatorToAutoOnRestart, &Devices::UserSettings::SetOperatorToAutoOnRestart)
{
}

OperatorSelectScreen::~OperatorSelectScreen() {}

bool OperatorSelectScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    UIKit::ScreenCtrl::LoadDescriptor(descriptor);
    m_box.Attach(this);
    return true;
}

void OperatorSelectScreen::ShowProgress(const char* textKey)
{
    UIKit::Util::SetWindowLabel(this, c_szProgressLabel, detail::Text(textKey));
    UIKit::Util::ShowWindow(this, c_szList, false, false);
    UIKit::Util::ShowWindow(this, c_szProgressPanel, true, true);
    UIKit::Util::EnableWindow(this, c_nOkId, false);
    UIKit::Util::EnableWindow(this, c_nCancelId, false);
}

void OperatorSelectScreen::BeginGetOperators()
{
    ShowProgress("LB_OPERATOR_SEARCH_PROGRESS_TITLE");
}

void OperatorSelectScreen::BeginSetOperators()
{
    ShowProgress("LB_OPERATOR_SELECT_TITLE");
}

void OperatorSelectScreen::EndSetOperators()
{
    UIKit::Util::ShowWindow(this, c_szList, true, false);
    UIKit::Util::ShowWindow(this, c_szProgressPanel, false, true);
    UIKit::Util::EnableWindow(this, c_nOkId, true);
    UIKit::Util::EnableWindow(this, c_nCancelId, true);
}

void OperatorSelectScreen::OnUpdateList(wxCommandEvent&)
{
    UIKit::ListCtrl* list = UIKit::Util::FindControl<UIKit::ListCtrl>(this, c_szList, true);
    if (!list)
        return;
    list->Populate();
    UIKit::Util::ShowWindow(this, c_szList, true, false);
    UIKit::Util::ShowWindow(this, c_szProgressPanel, false, false);
    UIKit::Util::EnableWindow(this, c_nOkId, false);
    UIKit::Util::EnableWindow(this, c_nCancelId, true);
}

void OperatorSelectScreen::OnItemSelected(wxCommandEvent&)
{
    UIKit::Util::EnableWindow(this, c_nOkId, true);
}

void OperatorSelectScreen::OnAutoResetChecked(wxCommandEvent&)
{
    m_box.Toggle();
}

} // namespace UICommonCtrls
