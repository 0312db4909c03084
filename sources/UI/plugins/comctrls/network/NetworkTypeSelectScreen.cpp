// The network type screen: buttons and the check box. GUI thread.
#include "UI/plugins/comctrls/network/NetworkTypeSelectScreen.h"

#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/lists/ListCtrl.h"

namespace UICommonCtrls {

wxBEGIN_EVENT_TABLE(NetworkTypeSelectScreen, UIKit::ScreenCtrl)
    EVT_COMMAND(wxID_ANY, UIKit::ListCtrl::EVT_ITEM_SELECTED, NetworkTypeSelectScreen::OnItemSelected)
    EVT_BUTTON(NetworkTypeSelectScreen::c_nCheckBoxId, NetworkTypeSelectScreen::OnAutoResetChecked)
wxEND_EVENT_TABLE()

NetworkTypeSelectScreen::NetworkTypeSelectScreen(wxWindow* parent, int id, const wxRect& rect)
    : UIKit::ScreenCtrl(parent, id, rect, false),
      m_box(&Devices::UserSettings::IsSetNetworkTypeToAutoOnRestart,
            &Devices::UserSettings::SetNetworkTypeToAutoOnRestart)
{
}

NetworkTypeSelectScreen::~NetworkTypeSelectScreen() {}

bool NetworkTypeSelectScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    UIKit::ScreenCtrl::LoadDescriptor(descriptor);
    m_box.Attach(this);
    return true;
}

void NetworkTypeSelectScreen::ScreenSlideLeave()
{
    UIKit::ScreenCtrl::ScreenSlideLeave();
    UIKit::Util::EnableWindow(this, c_nOkId, false);
    UIKit::Util::EnableWindow(this, c_nCancelId, true);
}

void NetworkTypeSelectScreen::ShowProgressPanel()
{
    UIKit::Util::EnableWindow(this, c_nOkId, false);
    UIKit::Util::EnableWindow(this, c_nCancelId, false);
}

void NetworkTypeSelectScreen::HideProgressPanel()
{
    UIKit::Util::EnableWindow(this, c_nOkId, true);
    UIKit::Util::EnableWindow(this, c_nCancelId, true);
}

void NetworkTypeSelectScreen::OnItemSelected(wxCommandEvent&)
{
    UIKit::Util::EnableWindow(this, c_nOkId, true);
}

void NetworkTypeSelectScreen::OnAutoResetChecked(wxCommandEvent&)
{
    m_box.Toggle();
}

} // namespace UICommonCtrls
