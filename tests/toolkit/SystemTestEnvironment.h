// Isolation for the toolkit's system-service tests: wxWidgets initialised,
// a fresh temporary folder as TMPDIR and as HOME (the program folders
// create the user data folder there), no desktop run-time folder, and both
// D-Bus addresses pointing at nothing, so no test reaches the machine's own
// buses or files. Everything is restored at the end of the scope.
#pragma once

#include "support/TempDir.h"
#include "support/WxInit.h"

#include <cstdlib>
#include <map>
#include <string>

namespace kxtest {

class ScopedEnv
{
public:
    ScopedEnv() {}
    ~ScopedEnv()
    {
        for (const auto& kv : m_Saved) {
            if (kv.second.first)
                setenv(kv.first.c_str(), kv.second.second.c_str(), 1);
            else
                unsetenv(kv.first.c_str());
        }
    }
    // An empty value unsets the variable.
    void Set(const std::string& name, const std::string& value)
    {
        if (!m_Saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            m_Saved[name] = std::make_pair(old != nullptr, std::string(old ? old : ""));
        }
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
    }

    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::map<std::string, std::pair<bool, std::string>> m_Saved;
};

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
