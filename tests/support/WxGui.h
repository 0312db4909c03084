// wxWidgets with its GUI for a test (windows, fonts): a private Xvfb on a
// free display number and the GTK application, started once per process on
// first use and kept until the process ends (GTK cannot be brought up
// twice); the server ends with the process's connection. Ask for it before any WxScope of the test. Tests that get no
// display skip with the reason. Only for test executables that link the
// GUI libraries of wxWidgets.
#pragma once

#include "support/ChildProcess.h"
#include "support/Wait.h"

#include <wx/app.h>
#include <wx/init.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kxtest {

class GuiSession
{
public:
    // The process's session; Ok() false (with Why()) when no display could
    // be had.
    static GuiSession& Get()
    {
        static GuiSession session;
        return session;
    }
    bool Ok() const { return m_bOk; }
    const std::string& Why() const { return m_Why; }
    const std::string& Display() const { return m_Display; }

private:
    GuiSession()
    {
        if (::access("/usr/bin/Xvfb", X_OK) != 0) {
            m_Why = "Xvfb is not installed (run scripts/setup)";
            return;
        }
        const int first = 100 + static_cast<int>(::getpid() % 400);
        for (int n = first; n < first + 40 && m_Display.empty(); ++n) {
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            struct stat st;
            if (::stat(lock.c_str(), &st) == 0 || ::stat(socket.c_str(), &st) == 0)
                continue;
            std::unique_ptr<ChildProcess> x(new ChildProcess);
            if (!x->Start({"/usr/bin/Xvfb", ":" + std::to_string(n), "-nolisten", "tcp", "-terminate",
                           "-screen", "0", "1024x768x24"}))
                continue;
            // Up when its socket appears; gone when the number was taken.
            if (WaitFor([&] { return ::stat(socket.c_str(), &st) == 0 || !x->Running(); }) && x->Running()) {
                m_Display = ":" + std::to_string(n);
                m_Server = std::move(x);
            }
        }
        if (m_Display.empty()) {
            m_Why = "no Xvfb display could be started";
            return;
        }
        ::setenv("DISPLAY", m_Display.c_str(), 1);
        // No accessibility bridge and no session bus started on the display:
        // they would outlive the test and keep the server alive.
        ::setenv("NO_AT_BRIDGE", "1", 1);
        ::setenv("GTK_A11Y", "none", 1);
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kxtest-no-session-bus", 1);
        wxApp::SetInstance(new wxApp);
        static char name[] = "tests";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        m_bOk = wxInitialize(argc, argv);
        // A GUI assertion would open a modal dialog no one answers.
        wxSetAssertHandler(&GuiSession::OnAssert);
        if (!m_bOk) {
            m_Why = "wxWidgets could not open the display " + m_Display;
            m_Server->Kill();
            return;
        }
        // The windowing toolkit keeps its connection until the process ends;
        // the server (-terminate) ends when that connection closes. Killing
        // it earlier would make the toolkit abort the process at exit.
        m_pServer = m_Server.release();
    }
    ~GuiSession()
    {
        // wxWidgets' image and animation handlers go with it, not as leaks.
        if (m_bOk)
            wxUninitialize();
    }

    static void OnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
    {
        ADD_FAILURE_AT(file.utf8_str(), line) << "wxWidgets assertion in " << func.utf8_str() << ": "
                                              << cond.utf8_str() << " " << msg.utf8_str();
    }

    bool m_bOk = false;
    std::string m_Why;
    std::string m_Display;
    std::unique_ptr<ChildProcess> m_Server;
    ChildProcess* m_pServer = nullptr; // left running on purpose, see above
};

} // namespace kxtest

// Skips the test when there is no display.
#define KX_REQUIRE_GUI()                                                 \
    do {                                                                 \
        if (!::kxtest::GuiSession::Get().Ok())                           \
            GTEST_SKIP() << ::kxtest::GuiSession::Get().Why();           \
    } while (0)
