// wxWidgets for a test, as the program initialises it before its modules
// (standard paths, IPC and sockets need the console application object):
// initialised for the life of a WxScope and shut down after it, so tests
// that run later in the same process find it as they expect.
#pragma once

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <memory>

namespace kxtest {

class WxScope
{
public:
    WxScope() : m_bInitialised(wxInitialize()) {}
    ~WxScope()
    {
        if (m_bInitialised)
            wxUninitialize();
    }
    WxScope(const WxScope&) = delete;
    WxScope& operator=(const WxScope&) = delete;

private:
    bool m_bInitialised;
};

// A console event loop (no display), as the server side of wxWidgets' IPC
// needs on the main thread. Run it in steps with Dispatch while waiting for
// a condition. Needs a WxScope.
inline std::unique_ptr<wxEventLoopBase> NewConsoleLoop()
{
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
