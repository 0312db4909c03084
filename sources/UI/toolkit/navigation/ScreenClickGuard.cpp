// The press guard after a screen change: the filter, the time, the log.
// GUI thread.
#include "UI/toolkit/navigation/ScreenClickGuard.h"

#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Thread.h"

#include <wx/settings.h>
#include <wx/window.h>

namespace UIKit {

namespace {

bool OnAScreen(wxObject* target)
{
    for (wxWindow* window = dynamic_cast<wxWindow*>(target); window; window = window->GetParent())
        if (dynamic_cast<ScreenCtrl*>(window))
            return true;
    return false;
}

} // namespace

ScreenClickGuard& ScreenClickGuard::Instance()
{
    // Never destroyed: a filter still listed must not go before the
    // toolkit's own end.
    static ScreenClickGuard* guard = new ScreenClickGuard;
    return *guard;
}

void ScreenClickGuard::Attach()
{
    ScreenClickGuard& guard = Instance();
    if (guard.m_uScreens++ == 0) {
        wxEvtHandler::AddFilter(&guard);
        KX_LOG_INFO("Clicks within " << HoldMs() << " ms of a screen change are not taken");
    }
}

void ScreenClickGuard::Detach()
{
    ScreenClickGuard& guard = Instance();
    if (guard.m_uScreens == 0)
        return;
    if (--guard.m_uScreens == 0) {
        wxEvtHandler::RemoveFilter(&guard);
        guard.m_bShown = false;
        guard.m_bDropRelease = false;
    }
}

void ScreenClickGuard::NoteScreenShown()
{
    ScreenClickGuard& guard = Instance();
    guard.m_bShown = true;
    guard.m_uShownAt = Toolkit::GetTickCount();
}

bool ScreenClickGuard::Holding()
{
    const ScreenClickGuard& guard = Instance();
    return guard.m_bShown && static_cast<uint32_t>(Toolkit::GetTickCount() - guard.m_uShownAt) < HoldMs();
}

uint32_t ScreenClickGuard::HoldMs()
{
    const int system = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    if (system <= 0)
        return c_uFallbackMs;
    return static_cast<uint32_t>(system) > c_uLongestMs ? c_uLongestMs : static_cast<uint32_t>(system);
}

int ScreenClickGuard::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_UP) {
        if (!m_bDropRelease)
            return Event_Skip;
        m_bDropRelease = false;
        // Taken as handled: the window system hands an event no window
        // took on to the parents, up to the frame (which drags).
        return Event_Processed;
    }
    if (type != wxEVT_LEFT_DOWN && type != wxEVT_LEFT_DCLICK)
        return Event_Skip;
    m_bDropRelease = false;
    if (event.GetTimestamp() == 0 || !Holding() || !OnAScreen(event.GetEventObject()))
        return Event_Skip;
    m_bDropRelease = true;
    KX_LOG_INFO("Click not taken: it came within " << HoldMs() << " ms of a screen change");
    return Event_Processed;
}

} // namespace UIKit
