// UICommonCtrls::FlightModeScreen: the question whether to switch a modem's
// radio on, with the modem's name ("DeviceName", required) and the
// question ("Status"). OK and Cancel go to its FlightModeDelegate. While
// shown it listens to the device controller: when the modem stops asking
// by itself, the screen answers OK and goes. GUI thread.
#pragma once

#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"

namespace UICommonCtrls {

class FlightModeScreen : public UIKit::ScreenCtrl
{
public:
    FlightModeScreen(wxWindow* parent, int id, const wxRect& rect, bool usesWorker);
    ~FlightModeScreen() override;

    // False when the description has no "DeviceName" text (logged).
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void ScreenSlideEnter() override;
    void ScreenSlideLeave() override;

    void OnHideScreen(wxCommandEvent& event);

    static const wchar_t* const c_szDeviceNameCtrl;
    static const wchar_t* const c_szStatusCtrl;

private:
    void StopListening();

    UIKit::StaticTextCtrl* m_pDeviceName;
    bool m_bListening;
};

class FlightModeScreenGenerator
    : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, FlightModeScreen, UIKit::GeneratorStyle::WithoutWorker>
{
};

} // namespace UICommonCtrls
