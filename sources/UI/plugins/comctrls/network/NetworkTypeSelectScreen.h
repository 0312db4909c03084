// UICommonCtrls::NetworkTypeSelectScreen: the network type screen: the list
// of the three choices (automatic, 3G only, 2G only), OK and Cancel, and
// the "CheckBox" (id 8048) that makes the modem go back to an automatic
// network type at each start. Its controller (the delegate) applies the
// choice.
//
// GUI thread. Made once by the screen manager and owned by the dashboard's
// screen placeholder; controllers come and go.
#pragma once

#include "UI/plugins/comctrls/network/RestartChoiceBox.h"

#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"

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

    // While the choice is applied: OK and Cancel off; back on when the
    // choices show again after a change the modem did not take.
    void ShowProgressPanel();
    void HideProgressPanel();

    void OnItemSelected(wxCommandEvent& event);
    // The box only: its preference is stored when OK applies the screen.
    void OnAutoResetChecked(wxCommandEvent& event);
    // At each opening: the box as its preference stands.
    void ShowStoredChoice() { m_box.ShowStored(); }
    // OK applied: the box's state into its preference.
    void StoreChoice() const { m_box.Store(); }

    bool IsAutoOnRestart() const { return m_box.IsChecked(); }
    UIKit::StatesBoxCtrl* GetCheckBox() const { return m_box.GetBox(); }

    static constexpr int c_nCheckBoxId = 8048;

private:
    detail::RestartChoiceBox m_box;

    wxDECLARE_EVENT_TABLE();
};

// Builds the screen from its description (a screen descriptor).
class NetworkTypeSelectScreenGenerator : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, NetworkTypeSelectScreen>
{
};

} // namespace UICommonCtrls
