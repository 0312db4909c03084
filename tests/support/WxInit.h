// wxWidgets initialised once for the test process, as the program does
// before its modules (standard paths, IPC and sockets need the console
// application object). Never shut down: every later test of the process
// may still use it.
#pragma once

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <memory>

namespace kxtest {

inline void EnsureWx()
{
    static const bool s_bInitialised = wxInitialize();
    (void)s_bInitialised;
}

// A console event loop (no display), as the server side of wxWidgets' IPC
// needs on the main thread. Run it in steps with Dispatch while waiting for
// a condition.
inline std::unique_ptr<wxEventLoopBase> NewConsoleLoop()
{
    EnsureWx();
    return std::unique_ptr<wxEventLoopBase>(wxAppConsole::GetInstance()->GetTraits()->CreateEventLoop());
}

// One step of the loop: file-descriptor events for up to `ms`, then the
// events they queued (socket events reach their handlers that way).
inline void Dispatch(wxEventLoopBase& loop, unsigned long ms)
{
    loop.DispatchTimeout(ms);
    wxAppConsole::GetInstance()->ProcessPendingEvents();
}

} // namespace kxtest
