// What the shared pieces ask of the software-only plug-in: its controller
// over the update engine and its own settings.
#include "UI/plugins/liveupdate/common/Hooks.h"
#include "UI/plugins/liveupdate/lite/ILiveUpdateSettings.h"
#include "UI/plugins/liveupdate/lite/LiteEvents.h"
#include "UI/plugins/liveupdate/lite/MainControler.h"
#include "toolkit/core/Instance.h"

namespace UILiveUpdate {
namespace Hooks {

void StartController()
{
    if (MainControlerPtr controler = Toolkit::Instance<MainControler>())
        controler->Start();
}

void StopController()
{
    if (MainControlerPtr controler = Toolkit::Instance<MainControler>())
        controler->Stop();
}

void Hotkey(const TString<wchar_t>& name)
{
    if (MainControlerPtr controler = Toolkit::Instance<MainControler>())
        controler->OnKeyPressed(name);
}

void ListenToController(wxEvtHandler* handler, bool listen)
{
    if (MainControlerPtr controler = Toolkit::Instance<MainControler>()) {
        if (listen)
            controler->AddListener(handler);
        else
            controler->RemoveListener(handler);
    }
}

wxEventType ButtonStatusEventType()
{
    return MainControler::EVT_NEWUPDATE_STATUS;
}

bool WantsBlink(wxCommandEvent& event)
{
    UINewUpdateEvent* notice = dynamic_cast<UINewUpdateEvent*>(&event);
    return notice && notice->m_bUpdateAvailable;
}

bool ReadCheckingOn()
{
    bool on = true;
    LiteSettings()->GetUpdateCheckValue(on);
    return on;
}

void WriteCheckingOn(bool on)
{
    LiteSettings()->SetUpdateCheckValue(on);
}

int ReadFrequencyHours()
{
    int hours = ILiveUpdateSettings::c_nDefaultFrequency;
    LiteSettings()->GetUpdateFrequencyValue(hours);
    return hours;
}

void WriteFrequencyHours(int hours)
{
    LiteSettings()->SetUpdateFrequencyValue(hours);
}

void ApplyChecking(bool on)
{
    if (MainControlerPtr controler = Toolkit::Instance<MainControler>()) {
        if (on)
            controler->StartChecking();
        else
            controler->StopChecking(false);
    }
}

} // namespace Hooks
} // namespace UILiveUpdate
