// UICommonCtrls::SimInitErrorScreen ("UICommonCtrls::SimInitError"): tells
// the user that a modem's SIM step failed (its own message for a blocked
// SIM). OK and Cancel go to the delegate. While shown it listens to the
// device controller and closes itself through the delegate's doRollback
// when its device is lost as a ghost or asks again for a PIN or PUK.
//
// GUI thread only (the controller posts its events here). Its delegate is
// borrowed from the SIM error state; if that ends first the screen takes
// its own and leaves.
#pragma once

#include "UI/plugins/comctrls/security/FollowingScreen.h"

#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"

namespace UICommonCtrls {

class SimInitErrorDelegate;

class SimInitErrorScreen : public FollowingScreen
{
public:
    SimInitErrorScreen(wxWindow* parent, int id, const wxRect& bounds);
    // Leaves the controller's dispatcher.
    ~SimInitErrorScreen() override;

    // False when the description does not load or lacks "DeviceName" or
    // "StaticTextCtrl": the generator then gives no screen.
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void ScreenSlideEnter() override;
    void ScreenSlideLeave() override;

    void OnHideScreen(wxCommandEvent& event);

    // The message key for a failed step.
    static const char* MessageKey(unsigned int step);

private:
    SimInitErrorDelegate* ErrorDelegate() const;
    void Listen(bool listen);

    UIKit::StaticTextCtrl* m_pDeviceName;
    UIKit::StaticTextCtrl* m_pMessageLabel;
    bool m_bListening;

    wxDECLARE_EVENT_TABLE();
};

// Builds the screen from its description.
class SimInitErrorScreenGenerator : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, SimInitErrorScreen>
{
};

} // namespace UICommonCtrls
