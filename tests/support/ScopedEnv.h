// Environment variables changed for a scope: each variable's first value
// (or its absence) is noted when it is first changed and put back when the
// scope ends, also when an assertion ended the test early. Changing TZ
// re-reads the time zone. Test thread only (the environment is global).
#pragma once

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

namespace kxtest {

class ScopedEnv
{
public:
    ScopedEnv() {}
    // One variable at once; a null value unsets it.
    ScopedEnv(const std::string& name, const char* value)
    {
        if (value)
            Set(name, value);
        else
            Unset(name);
    }
    ~ScopedEnv()
    {
        for (const auto& kv : m_Saved) {
            if (kv.second.first)
                setenv(kv.first.c_str(), kv.second.second.c_str(), 1);
            else
                unsetenv(kv.first.c_str());
            Changed(kv.first);
        }
    }

    // An empty value unsets the variable.
    void Set(const std::string& name, const std::string& value)
    {
        Save(name);
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
        Changed(name);
    }
    void Unset(const std::string& name) { Set(name, std::string()); }

    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Save(const std::string& name)
    {
        if (m_Saved.count(name))
            return;
        const char* old = std::getenv(name.c_str());
        m_Saved[name] = std::make_pair(old != nullptr, std::string(old ? old : ""));
    }
    static void Changed(const std::string& name)
    {
        if (name == "TZ")
            tzset();
    }

    std::map<std::string, std::pair<bool, std::string>> m_Saved;
};

} // namespace kxtest
