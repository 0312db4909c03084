// UICommonCtrls::NetworkTypeSelectScreen: the network type screen: the list
// of the three choices (automatic, 3G only, 2G only), OK and Cancel, and
// the "CheckBox" (id 8048) that makes the modem go back to an automatic
// network type at each start. Its controller (the delegate) applies the
// choice.
//
// GUI thread. Made once by the screen manager and owned by the dashboard's
// screen placeholder; controllers come and go.
#pragma once

#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"

namespace UIKit {
class StatesBoxCtrl;
}

namespace UICommonCtrls {

class NetworkTypeSelectScreen : public UIKit::ScreenCtrl
{
public:
    NetworkTypeSelectScreen(wxWindow* parent, int id, const wxRect& rect);
    ~NetworkTypeSelectScreen() override;

    // The base loading, then the check box shown as the preference stands.
    // True.
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    // OK off until the next selection, Cancel on, for the next opening.
    void ScreenSlideLeave() override;

    // While the choice is applied: OK and Cancel off.
    void ShowProgressPanel();

    void OnItemSelected(wxCommandEvent& event);
    void OnAutoResetChecked(wxCommandEvent& event);

    bool IsAutoOnRestart() const { return m_bAutoOnRestart; }
    UIKit::StatesBoxCtrl* GetCheckBox() const { return m_pCheckBox; }

    static constexpr int c_nCheckBoxId = 8048;

private:
    bool m_bAutoOnRestart;
    UIKit::StatesBoxCtrl* m_pCheckBox;

    wxDECLARE_EVENT_TABLE();
};

// Builds the screen from its description (a screen descriptor).
class NetworkTypeSelectScreenGenerator : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, NetworkTypeSelectScreen>
{
};

} // namespace UICommonCtrls
