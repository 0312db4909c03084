// Helpers shared by the families of the scripted modem's standard commands
// (ModemIdentityCommands.cpp, ModemSimCommands.cpp, ModemNetworkCommands.cpp,
// ModemSmsCommands.cpp, ModemPhonebookCommands.cpp).
#pragma once

#include "support/ScriptedModem.h"

#include <string>

namespace kxtest {
namespace modemcmd {

inline ModemReply Ok()
{
    return ModemReply().Ok();
}

// A value line and OK.
inline ModemReply Value(const std::string& line)
{
    return ModemReply().Line(line).Ok();
}

inline int ToInt(const std::string& s, int fallback = 0)
{
    try {
        return s.empty() ? fallback : std::stoi(s);
    } catch (...) {
        return fallback;
    }
}

inline std::string Quote(const std::string& s)
{
    return "\"" + s + "\"";
}

// A quoted parameter without its quotes ("SM" -> SM, 1 -> 1).
inline std::string Unquote(const std::string& s)
{
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        return s.substr(1, s.size() - 2);
    return s;
}

inline bool Registered(int status)
{
    return status == 1 || status == 5;
}

} // namespace modemcmd
} // namespace kxtest
