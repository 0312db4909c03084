// UICommonCtrls::OperatorSelectScreen: the operator screen: the operator
// list ("List"), the progress shown while the modem searches or registers
// ("ProgressPanel" with "SearchProgressLabel"), OK and Cancel, and the
// "CheckBox" (id 8048) that makes the modem go back to automatic operator
// selection at each start. Its controller (the delegate) does the work and
// drives the progress display.
//
// GUI thread. Made once by the screen manager and owned by the dashboard's
// screen placeholder; controllers come and go.
#pragma once

#include "UI/plugins/comctrls/network/RestartChoiceBox.h"

#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"

namespace UICommonCtrls {

class OperatorSelectScreen : public UIKit::ScreenCtrl
{
public:
    OperatorSelectScreen(wxWindow* parent, int id, const wxRect& rect);
    ~OperatorSelectScreen() override;

    // The base loading, then the check box shown as the preference stands.
    // True.
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;

    // Progress while searching, while registering, and the list back after
    // a refused registration.
    void BeginGetOperators();
    void BeginSetOperators();
    void EndSetOperators();

    void OnItemSelected(wxCommandEvent& event);
    // The box only: its preference is stored when OK applies the screen.
    void OnAutoResetChecked(wxCommandEvent& event);
    // At each opening: the box as its preference stands.
    void ShowStoredChoice() { m_box.ShowStored(); }
    // OK applied: the box's state into its preference.
    void StoreChoice() const { m_box.Store(); }
    // The controller's new list: the list rebuilds and shows; OK waits for
    // the list's pre-selection.
    void OnUpdateList(wxCommandEvent& event);

    bool IsAutoOnRestart() const { return m_box.IsChecked(); }
    UIKit::StatesBoxCtrl* GetCheckBox() const { return m_box.GetBox(); }

    static constexpr int c_nCheckBoxId = 8048;

private:
    void ShowProgress(const char* textKey);

    detail::RestartChoiceBox m_box;

    wxDECLARE_EVENT_TABLE();
};

// Builds the screen from its description (a screen descriptor).
class OperatorSelectScreenGenerator : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, OperatorSelectScreen>
{
};

} // namespace UICommonCtrls
