#include "UI/plugins/comctrls/flightmode/FlightModeDelegate.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "toolkit/core/Instance.h"

namespace UICommonCtrls {

const wchar_t* const FlightModeDelegate::c_szScreenName = L"UICommonCtrls::FlightModeScreen";

FlightModeDelegate::FlightModeDelegate(unsigned long long deviceId, const TString<wchar_t>& deviceName)
    : m_uDeviceId(deviceId), m_strDeviceName(deviceName)
{
}

FlightModeDelegate::~FlightModeDelegate() {}

void FlightModeDelegate::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    UIKit::IDelegate::doMakeScreenAndDisplay(dataSource);
    SetReturnAnimation(4);
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->SlideToScreen(c_szScreenName, 3, this, nullptr);
}

void FlightModeDelegate::Answer(Devices::FlightMode answer)
{
    if (Toolkit::smart_ptr<UIKit::DCControler> controller = Toolkit::Instance<UIKit::DCControler>())
        controller->ProvideFlightMode(m_uDeviceId, answer);
    // The screen takes its own delegate back: this one goes with its state.
    if (Toolkit::smart_ptr<UIKit::ScreenManager> screens = Toolkit::Instance<UIKit::ScreenManager>())
        if (UIKit::ScreenCtrl* screen = screens->Get(c_szScreenName))
            if (screen->GetDelegate() == this)
                screen->SetDelegate(nullptr);
    // Leaving the sequence destroys the state and this delegate with it:
    // nothing of this object is used afterwards.
    if (Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>())
        sequences->PreviousSequence(4);
}

void FlightModeDelegate::doFlush()
{
    Answer(Devices::FlightModeLeave);
}

void FlightModeDelegate::doRollback()
{
    Answer(Devices::FlightModeStay);
}

} // namespace UICommonCtrls
