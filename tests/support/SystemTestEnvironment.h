// Isolation for the toolkit's system-service tests: wxWidgets initialised,
// a fresh temporary folder as TMPDIR and as HOME (the program folders
// create the user data folder there), no desktop run-time folder, and both
// D-Bus addresses pointing at nothing, so no test reaches the machine's own
// buses or files. Everything is restored at the end of the scope.
#pragma once

#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/WxInit.h"

#include <string>

namespace kxtest {

class SystemTestEnvironment
{
public:
    SystemTestEnvironment()
    {
        m_Env.Set("TMPDIR", m_Tmp.Path());
        m_Env.Set("TMP", "");
        m_Env.Set("TEMP", "");
        m_Env.Set("HOME", m_Home.Path());
        m_Env.Set("XDG_RUNTIME_DIR", "");
        m_Env.Set("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + m_Tmp.Path() + "/no-system-bus");
        m_Env.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_Tmp.Path() + "/no-session-bus");
    }

    const TempDir& Tmp() const { return m_Tmp; }
    const TempDir& Home() const { return m_Home; }
    ScopedEnv& Env() { return m_Env; }

private:
    WxScope m_Wx;
    TempDir m_Tmp;
    TempDir m_Home;
    ScopedEnv m_Env;
};

} // namespace kxtest
