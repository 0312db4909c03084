// What the controls that test the Internet before opening a link share:
// the network test aimed at the address the preferences name, and the hop
// of its result from the pool worker to the GUI thread.
#pragma once

#include "preferences/AppPreferences.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/socket.h>
#include <wx/thread.h>

#include <functional>

namespace UIKit {

// "App" / "LinksTestAddress": the "host" or "host:port" a link's network
// test tries in place of its own.
constexpr const char* c_szLinksTestAddressKey = "LinksTestAddress";

// Before a network test is queued, on the GUI thread: wxWidgets sets its
// sockets up there only (the test's blocking socket on the pool needs
// them), and the test takes the address of the preferences, if any.
template <class NetworkTest>
void PrepareLinkTest(NetworkTest& test)
{
    if (!wxSocketBase::IsInitialized())
        wxSocketBase::Initialize();
    if (Preferences::AppPreferencesPtr preferences = Preferences::AppPreferences::Open("App")) {
        TString<wchar_t> address;
        if (preferences->Get(c_szLinksTestAddressKey, address) && !test.SetTarget(address))
            KX_LOG_WARNING("The network test address '" << address << "' cannot be used.");
    }
}

// Runs a call on the GUI thread: at once when already there, else posted.
// What was posted and has not run yet goes with the object. Any thread.
class GuiHop
{
public:
    void Run(const char* what, std::function<void()> call)
    {
        auto guarded = [what, call] { Toolkit::Guarded(what, [&] { call(); }); };
        if (wxThread::IsMain()) {
            guarded();
            return;
        }
        if (!wxAppConsole::GetInstance()) {
            KX_LOG_WARNING("No GUI to act on " << what << ".");
            return;
        }
        m_Handler.CallAfter(guarded);
    }

private:
    wxEvtHandler m_Handler;
};

} // namespace UIKit
