// What the shared pieces ask of this plug-in: its controller over the live
// update library and the library's settings.
#include "UI/plugins/liveupdate/common/Hooks.h"
#include "UI/plugins/liveupdate/common/LiveUpdatePlugin.h"
#include "UI/plugins/liveupdate/TActivateMainState.h"
#include "UI/plugins/liveupdate/UILiveUpdateController.h"
#include "liveupdate/LiveUpdateSettings.h"
#include "toolkit/core/Instance.h"

namespace UILiveUpdate {

using LiveUpdateLib::LiveUpdateSettings;

const wchar_t* const c_szPluginName = L"liveupdaterefresh";

UIKit::ITransitionPtr MakeTransition()
{
    return UIKit::ITransitionPtr(new TActivateMainState);
}

namespace Hooks {

void StartController()
{
    if (UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>())
        controller->Start();
}

void StopController()
{
    if (UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>())
        controller->Stop();
}

void Hotkey(const TString<wchar_t>& name)
{
    if (UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>())
        controller->OnKeyPressed(name);
}

void ListenToController(wxEvtHandler* handler, bool listen)
{
    if (UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>()) {
        if (listen)
            controller->AddListener(handler);
        else
            controller->RemoveListener(handler);
    }
}

wxEventType ButtonStatusEventType()
{
    return UILiveUpdateController::EVT_UPDATE_STATUS_CHANGED;
}

bool WantsBlink(wxCommandEvent&)
{
    UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>();
    return controller && controller->IsUpdatesAvailable();
}

bool ReadCheckingOn()
{
    bool on = LiveUpdateSettings::c_bDefaultUpdateChecking;
    LiveUpdateSettings::Current()->GetUpdateCheckValue(on);
    return on;
}

void WriteCheckingOn(bool on)
{
    LiveUpdateSettings::Current()->SetUpdateCheckValue(on);
}

int ReadFrequencyHours()
{
    int hours = 0;
    LiveUpdateSettings::Current()->GetUpdateFrequencyValue(hours);
    return hours;
}

void WriteFrequencyHours(int hours)
{
    LiveUpdateSettings::Current()->SetUpdateFrequencyValue(hours);
}

void ApplyChecking(bool on)
{
    if (UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>()) {
        if (on)
            controller->StartCheckForUpdateInBackgroundThread();
        else
            controller->StopCheckForUpdateInBackgroundThread();
    }
}

} // namespace Hooks
} // namespace UILiveUpdate
