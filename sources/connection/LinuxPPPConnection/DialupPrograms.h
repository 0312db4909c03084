// The outside programs of the dial-up jobs (pppd with chat, wvdial, sudo and
// kill) and what each is given. Everything a program receives is an
// argument vector: no profile value ever passes through a shell, and the
// one shell text there is (pppd's connect script) holds only a checked dial
// number.
#pragma once

#include "connection/ConnectionEvent.h"
#include "connection/ProfileValues.h"

#include <string>
#include <vector>

namespace Connection {

struct DialupPrograms
{
    std::string pppd = "/usr/sbin/pppd";
    std::string wvdial = "/usr/bin/wvdial";
    std::string sudo = "/usr/bin/sudo";

    // The fixed places, each replaced by the entry of `paths` named "pppd",
    // "wvdial" or "sudo" when it has a non-empty one (the connection
    // module's program paths, which only tests set).
    static DialupPrograms From(const ProgramPaths& paths);

    // True when the sudo program exists; the jobs test it once, when built.
    bool SudoPresent() const;
};

// A program and its argument vector (argv[0] first).
struct DialupCommand
{
    std::string program;
    std::vector<std::string> argv;
    // Run with its messages in the C locale (sudo: its refusal is then
    // told apart whatever the user's language).
    bool plainMessages = false;
};

// chat's script for pppd's "connect" option; empty when the number is not
// acceptable.
std::string BuildChatScript(const std::string& dialNumber);

// pppd's arguments from its name on. The password is not among them: the
// passwordfd plug-in reads it from standard input (descriptor 0, which sudo
// keeps, unlike descriptors above 2).
std::vector<std::string> BuildPppdArguments(const std::string& chatScript, const std::string& port,
                                            const std::string& user);

// pppd started directly, or through "sudo -n" (never a password prompt) by
// the name sudo looks up in its own search path, with plain messages.
DialupCommand PppdCommand(const DialupPrograms& programs, bool useSudo, const std::vector<std::string>& pppdArguments);
DialupCommand WvdialCommand(const DialupPrograms& programs, bool useSudo, const std::string& configPath);
// "sudo -n kill -<signal> <pid>...", for a program started through sudo.
DialupCommand SudoKillCommand(const DialupPrograms& programs, int signal, const std::vector<int>& pids);

} // namespace Connection
