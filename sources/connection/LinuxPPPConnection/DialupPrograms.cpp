#include "connection/LinuxPPPConnection/DialupPrograms.h"

#include <sys/stat.h>

namespace Connection {

namespace {

void FromPaths(std::string& value, const ProgramPaths& paths, const char* name)
{
    ProgramPaths::const_iterator it = paths.find(name);
    if (it != paths.end() && !it->second.empty())
        value = it->second;
}

} // namespace

DialupPrograms DialupPrograms::From(const ProgramPaths& paths)
{
    DialupPrograms p;
    FromPaths(p.pppd, paths, "pppd");
    FromPaths(p.wvdial, paths, "wvdial");
    FromPaths(p.sudo, paths, "sudo");
    return p;
}

bool DialupPrograms::SudoPresent() const
{
    struct stat st;
    return !sudo.empty() && ::stat(sudo.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string BuildChatScript(const std::string& dialNumber)
{
    if (!IsAcceptableDialNumber(dialNumber))
        return std::string();
    return std::string("chat -V ABORT BUSY ABORT \"ERROR\" ABORT \"NO CARRIER\" ABORT VOICE ABORT \"NO DIALTONE\" "
                       "ABORT \"NO DIALTONE\" ABORT \"NO ANSWER\" ABORT DELAYED REPORT CONNECT ") +
           "\"\" ATZ \"\" \"AT&F\" OK ATD" + dialNumber + " CONNECT \"\"";
}

std::vector<std::string> BuildPppdArguments(const std::string& chatScript, const std::string& port,
                                            const std::string& user)
{
    return {"pppd",        "connect",    chatScript,   port,     "460800",     "nodetach",
            "crtscts",     "modem",      "noauth",     "novj",   "defaultroute", "noipdefault",
            "usepeerdns",  "user",       user,         "plugin", "passwordfd.so", "passwordfd",
            "0",           "lcp-echo-interval", "30",  "lcp-echo-failure", "4"};
}

namespace {

DialupCommand Through(const DialupPrograms& programs, bool useSudo, const std::string& direct,
                      const std::vector<std::string>& arguments)
{
    DialupCommand c;
    if (useSudo) {
        c.program = programs.sudo;
        c.plainMessages = true;
        c.argv = {"sudo", "-n"};
        c.argv.insert(c.argv.end(), arguments.begin(), arguments.end());
    } else {
        c.program = direct;
        c.argv = arguments;
    }
    return c;
}

} // namespace

DialupCommand PppdCommand(const DialupPrograms& programs, bool useSudo, const std::vector<std::string>& pppdArguments)
{
    return Through(programs, useSudo, programs.pppd, pppdArguments);
}

DialupCommand WvdialCommand(const DialupPrograms& programs, bool useSudo, const std::string& configPath)
{
    return Through(programs, useSudo, programs.wvdial, {"wvdial", "--config", configPath});
}

DialupCommand SudoKillCommand(const DialupPrograms& programs, int signal, const std::vector<int>& pids)
{
    std::vector<std::string> arguments{"kill", "-" + std::to_string(signal)};
    for (int pid : pids)
        arguments.push_back(std::to_string(pid));
    return Through(programs, true, std::string(), arguments);
}

} // namespace Connection
