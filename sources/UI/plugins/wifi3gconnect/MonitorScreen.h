// Wifi3GConnect::MonitorScreen: the waiting screen while networks are
// tried: an animation, a label and an OK button whose click goes to the
// screen's delegate. It listens to the VoravEzivazo controller only while
// it is the current screen. GUI thread; owned by the dashboard's screen
// placeholder.
#pragma once

#include "UI/plugins/wifi3gconnect/ViewRegistration.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"

namespace UIKit {
class AnimatedCtrl;
class StaticTextCtrl;
} // namespace UIKit

namespace Wifi3GConnect {

class MonitorScreen : public UIKit::ScreenCtrl
{
public:
    MonitorScreen(wxWindow* parent, int id, const wxRect& rect);
    ~MonitorScreen() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void ScreenSlideEnter() override;
    void ScreenSlideLeave() override;

    void StartMonitoring();
    void StopMonitoring(bool);

private:
    UIKit::ButtonCtrl* m_pOK;
    UIKit::AnimatedCtrl* m_pAnimation;
    UIKit::StaticTextCtrl* m_pLabel;
    ViewRegistration m_registration;
};

class MonitorScreenGenerator : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, MonitorScreen>
{
};

} // namespace Wifi3GConnect
