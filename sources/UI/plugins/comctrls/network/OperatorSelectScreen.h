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

#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"

namespace UIKit {
class StatesBoxCtrl;
}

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
    void OnAutoResetChecked(wxCommandEvent& event);
    // The controller's new list: the list rebuilds and shows; OK waits for
    // the list's pre-selection.
    void OnUpdateList(wxCommandEvent& event);

    bool IsAutoOnRestart() const { return m_bAutoOnRestart; }
    UIKit::StatesBoxCtrl* GetCheckBox() const { return m_pCheckBox; }

    static constexpr int c_nCheckBoxId = 8048;

private:
    void ShowProgress(const char* textKey);

    bool m_bAutoOnRestart;
    UIKit::StatesBoxCtrl* m_pCheckBox;

    wxDECLARE_EVENT_TABLE();
};

// Builds the screen from its description (a screen descriptor).
class OperatorSelectScreenGenerator : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, OperatorSelectScreen>
{
};

} // namespace UICommonCtrls
