// The dial-up programs of tests: fake pppd, sudo and wvdial (Python, in
// tests/support/dialup) installed for one test. A private bin folder holds
// them under their real names ("pppd", "sudo", "wvdial"); PATH starts with
// it (so the sudo stub finds "pppd" there and the real kill and chat after
// it), and Programs() gives their paths by name, for the connection
// module's program paths (SetProgramPaths) or the dial-up programs of a
// job a test builds. Each fake records what it was given in this test's
// folder.
//
// fake_pppd runs the connect script with `sh -c` on the port, so the real
// chat talks to the scripted modem; like pppd it never touches the port's
// flow control; it prints pppd's lines ("Using interface ppp0",
// "Connection terminated.") and ends on SIGTERM, or with "Modem hangup"
// when the port goes away. With SetNetns it makes ppp0 (a veth) with
// 10.64.64.1 in that network namespace. fake_sudo forks the command and
// passes signals on, as sudo 1.9 does: a SIGKILL to it leaves the command
// running.
#pragma once

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <map>
#include <string>
#include <vector>

namespace kxtest {

class DialupFakes
{
public:
    DialupFakes();

    // A fake by its real name ("pppd", "sudo", "wvdial") in the bin folder.
    std::string Bin(const std::string& name) const { return m_Dir.File("bin/" + name); }
    // A path where no program is.
    std::string Missing() const { return m_Dir.File("bin/none"); }
    // The fakes' paths by program name: "pppd", "sudo" and "wvdial".
    std::map<std::string, std::string> Programs() const
    {
        return {{"pppd", Bin("pppd")}, {"sudo", Bin("sudo")}, {"wvdial", Bin("wvdial")}};
    }

    // A pppd stand-in apart from the fakes (its own folder, not on PATH):
    // it writes `line` on its standard error and exits with `status`, as
    // pppd ends on each of its failures. Each call replaces it under the
    // same path. NotExecutable: a file there without the right to run.
    std::string PppdStandIn(const std::string& line, int status);
    std::string NotExecutable();

    void SetNetns(const std::string& name) { m_Env.Set("KX_FAKE_PPPD_NETNS", name); }
    // "" normal, "noaddress", "hangup", "stubborn" (see fake_pppd).
    void SetPppdMode(const std::string& mode) { m_Env.Set("KX_FAKE_PPPD_MODE", mode); }
    // Commands sudo refuses to run ("kill": the job cannot signal pppd), as
    // without a rule for them ("not allowed"), or wants a password for ("a
    // password is required"); names separated by blanks.
    void SetSudoRefuses(const std::string& commands) { m_Env.Set("KX_FAKE_SUDO_REFUSE", commands); }
    void SetSudoAsks(const std::string& commands) { m_Env.Set("KX_FAKE_SUDO_ASK", commands); }
    // "connect", "badinit", "noresponse", "peer" (see fake_wvdial).
    void SetWvdialScenario(const std::string& s) { m_Env.Set("KX_FAKE_WVDIAL_SCENARIO", s); }

    // What the fakes recorded; empty when they never ran.
    bool PppdRan() const;
    std::vector<std::string> PppdArgs() const;
    // The password pppd read from its passwordfd; `read` false when it read none.
    std::string PppdPassword(bool& read) const;
    std::vector<std::string> PppdCmdline() const;
    // The fake pppd's process id once it ran; 0 before.
    int PppdPid() const;
    // One entry per sudo call, its arguments ("-n" first).
    std::vector<std::vector<std::string>> SudoCalls() const;
    std::vector<std::string> WvdialArgs() const;
    std::string WvdialConfig() const;
    std::string WvdialMode() const;

    ScopedEnv& Env() { return m_Env; }

private:
    TempDir m_Dir;
    ScopedEnv m_Env;
};

// A text of NUL-ended items as its items.
std::vector<std::string> SplitNul(const std::string& text);
// The arguments of a running process as /proc shows them.
std::vector<std::string> ProcessCmdline(int pid);

} // namespace kxtest
