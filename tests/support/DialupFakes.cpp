/*
 * Puts the fake programs in front of the real ones for one test and reads back what they were
 * given. The constructor links them into a private bin folder, sets PATH and tells each fake
 * through the environment where to record, so the object must exist before the code under test
 * starts a program. The setters change only environment variables, which reach just the processes
 * started afterwards. The readers open the record files again on every call, so an answer shows
 * the state at that moment.
 */
#include "support/DialupFakes.h"

#include "support/SourceTree.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace kxtest {

namespace {

std::string FakesFolder()
{
    return SourceTreeFile("tests/support/dialup/");
}

} // namespace

DialupFakes::DialupFakes()
{
    const std::string bin = m_Dir.File("bin");
    mkdir(bin.c_str(), 0755);
    for (const char* name : {"pppd", "sudo", "wvdial"})
        symlink((FakesFolder() + "fake_" + name).c_str(), Bin(name).c_str());
    const char* path = std::getenv("PATH");
    // The bin folder comes first so that the fakes win the lookup. With PATH "/usr/bin" the result
    // is "<dir>/bin:/usr/bin:/usr/sbin:/sbin".
    m_Env.Set("PATH", bin + ":" + (path ? path : "/usr/bin:/bin") + ":/usr/sbin:/sbin");
    m_Env.Set("KX_FAKE_PPPD_RECORD", m_Dir.File("pppd"));
    m_Env.Set("KX_FAKE_SUDO_RECORD", m_Dir.File("sudo"));
    m_Env.Set("KX_FAKE_WVDIAL_RECORD", m_Dir.File("wvdial"));
    // Values inherited from the shell that runs the tests would change how the fakes behave, so
    // each test starts without them.
    m_Env.Unset("KX_FAKE_PPPD_NETNS");
    m_Env.Unset("KX_FAKE_PPPD_MODE");
    m_Env.Unset("KX_FAKE_PPPD_IFNAME");
    m_Env.Unset("KX_FAKE_WVDIAL_SCENARIO");
    m_Env.Unset("KX_FAKE_SUDO_REFUSE");
    m_Env.Unset("KX_FAKE_SUDO_ASK");
}

std::string DialupFakes::PppdStandIn(const std::string& line, int status)
{
    mkdir(m_Dir.File("standin").c_str(), 0755);
    const std::string path = m_Dir.File("standin/pppd");
    // Nothing can be escaped inside single quotes in sh, so a quote in the text closes the string,
    // adds an escaped quote and opens it again: it's becomes it'\''s.
    std::string quoted;
    for (char c : line)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    // Renamed into place: a job may still exec the one before.
    WriteFile(path + ".new", "#!/bin/sh\necho '" + quoted + "' >&2\nexit " + std::to_string(status) + "\n");
    // The right to run is given before the rename, so the final path never names a script that
    // cannot be started.
    chmod((path + ".new").c_str(), 0755);
    rename((path + ".new").c_str(), path.c_str());
    return path;
}

std::string DialupFakes::NotExecutable()
{
    mkdir(m_Dir.File("standin").c_str(), 0755);
    const std::string path = m_Dir.File("standin/plain");
    WriteFile(path, "#!/bin/sh\nexit 0\n");
    chmod(path.c_str(), 0644);
    return path;
}

bool DialupFakes::PppdRan() const
{
    return access(m_Dir.File("pppd.args").c_str(), F_OK) == 0;
}

std::vector<std::string> DialupFakes::PppdArgs() const
{
    return SplitNul(ReadFile(m_Dir.File("pppd.args")));
}

std::string DialupFakes::PppdPassword(bool& read) const
{
    // The file's presence decides, not its content, so an empty password that was read differs
    // from none read.
    read = access(m_Dir.File("pppd.password").c_str(), F_OK) == 0;
    return ReadFile(m_Dir.File("pppd.password"));
}

std::vector<std::string> DialupFakes::PppdCmdline() const
{
    return SplitNul(ReadFile(m_Dir.File("pppd.cmdline")));
}

int DialupFakes::PppdPid() const
{
    // atoi turns an empty text into 0.
    return std::atoi(ReadFile(m_Dir.File("pppd.pid")).c_str());
}

std::vector<std::vector<std::string>> DialupFakes::SudoCalls() const
{
    std::vector<std::vector<std::string>> calls;
    const std::string text = ReadFile(m_Dir.File("sudo"));
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // One line is one call with NUL-ended arguments: "-n\0kill\0" becomes {"-n", "kill"}. A
        // last line without a newline still counts.
        calls.push_back(SplitNul(text.substr(start, end - start)));
        start = end + 1;
    }
    return calls;
}

std::vector<std::string> DialupFakes::WvdialArgs() const
{
    return SplitNul(ReadFile(m_Dir.File("wvdial.args")));
}

std::string DialupFakes::WvdialConfig() const
{
    return ReadFile(m_Dir.File("wvdial.config"));
}

std::string DialupFakes::WvdialMode() const
{
    return ReadFile(m_Dir.File("wvdial.mode"));
}

std::vector<std::string> SplitNul(const std::string& text)
{
    std::vector<std::string> items;
    size_t start = 0;
    // For "a\0b\0" the items start at 0 and 2, and start then equals the size 4, so the final NUL
    // adds no empty item. An empty item between two NULs is kept.
    while (start < text.size()) {
        size_t end = text.find('\0', start);
        if (end == std::string::npos)
            end = text.size();
        items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

std::vector<std::string> ProcessCmdline(int pid)
{
    return SplitNul(ReadFile("/proc/" + std::to_string(pid) + "/cmdline"));
}

} // namespace kxtest
