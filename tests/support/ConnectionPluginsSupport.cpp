/*
 * Sets up and inspects PPP connection tests. PppRoad joins a device environment, a data peer
 * behind its modem and a connection module that reports to a recorder. AtAnswers pushes a small
 * job through the device's own channel to see whether the port still serves AT commands. PppdGone
 * tells the end of a dial-up from the fakes' record, the process table and the descriptors listed
 * under /proc.
 */
#include "support/ConnectionPluginsSupport.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include "device/configuration/Parameters.h"

#include <algorithm>
#include <atomic>
#include <dirent.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kxtest {

std::vector<int> OwnChildren()
{
    std::vector<int> children;
    for (const auto& p : ProcessParents())
        if (p.second == getpid())
            children.push_back(p.first);
    return children;
}

namespace {

// Sends the model's "AT" once on the port the channel gives it.
class AtProbe : public Devices::ATCommunicationJob
{
public:
    explicit AtProbe(const Devices::Parameters& parameters)
        : Devices::ATCommunicationJob(parameters.GetCommunicationSettings(), 0),
          m_pCommand(parameters.GetATCmdSettings().GetCommand(Devices::ATCmdId::AT))
    {
    }
    // Leaves answered false when the model has no such command or the port does not open, so both
    // look like a silent modem to the caller.
    void DoOperation() override
    {
        if (!m_pCommand || !m_pATProtocol->Open())
            return;
        answered = m_pATProtocol->SendCommand(*m_pCommand);
        m_pATProtocol->Close();
    }
    std::atomic<bool> answered{false};

private:
    Devices::ATCommandPtr m_pCommand;
};

// The processes other than this one with `node` open (chat left behind by
// its pppd would be one).
std::vector<int> OtherHolders(const std::string& node)
{
    std::vector<int> holders;
    DIR* proc = opendir("/proc");
    if (!proc)
        return holders;
    while (dirent* entry = readdir(proc)) {
        // atoi gives 0 for entries such as "self" or "meminfo", so the test below keeps numbered
        // process folders only.
        const int pid = std::atoi(entry->d_name);
        if (pid <= 0 || pid == getpid())
            continue;
        const std::string fds = std::string("/proc/") + entry->d_name + "/fd";
        DIR* dir = opendir(fds.c_str());
        // A process that has ended since readdir, or whose descriptors may not be listed, is
        // passed over.
        if (!dir)
            continue;
        while (dirent* fd = readdir(dir)) {
            char target[256];
            // readlink writes no terminator, so the length n bounds the string. It fails on "."
            // and "..", which are not links.
            const ssize_t n = readlink((fds + "/" + fd->d_name).c_str(), target, sizeof target - 1);
            if (n > 0 && std::string(target, static_cast<size_t>(n)) == node) {
                holders.push_back(pid);
                break;
            }
        }
        closedir(dir);
    }
    closedir(proc);
    return holders;
}

} // namespace

bool PppRoad::AtAnswers()
{
    return kxtest::AtAnswers(m_pEnv->Device());
}

bool AtAnswers(Devices::Device& device)
{
    Toolkit::smart_ptr<AtProbe, Toolkit::smart_ptr_policy> probe(new AtProbe(*device.GetParameters()));
    if (!device.AddOperation(probe, true)) {
        ADD_FAILURE() << "the device refused the AT job";
        return false;
    }
    if (!probe->WaitEnded(20000)) {
        ADD_FAILURE() << "the AT job did not run";
        return false;
    }
    return probe->answered;
}

bool SendToPppPeer()
{
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(9);
    ::inet_pton(AF_INET, "10.64.64.2", &to.sin_addr);
    // The counters are what the tests read, not the send's result.
    ::sendto(s, "x", 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
    ::close(s);
    return true;
}

Connection::ConnectionProfilePtr DialProfile(const std::wstring& apn, const std::wstring& user,
                                             const std::wstring& password)
{
    Connection::ConnectionProfilePtr profile(new Connection::ConnectionProfile(L"dial"));
    profile->SetAPN(apn);
    profile->SetUser(user);
    profile->SetPassword(password);
    return profile;
}

PppRoad::PppRoad(const std::wstring& model) : m_pRecorder(new StatusRecorder)
{
    // The environment comes first: the peer takes its modem and the module takes its device.
    m_pEnv.reset(new ConnectionDeviceEnvironment(model, 0x10001));
    m_pPeer.reset(new DataPeer(m_pEnv->Modem()));
    m_pEnv->Modem().SetEcho(false);
    m_pModule.reset(new Connection::ConnectionModule(m_pEnv->Device()));
    m_pModule->SetProgramPaths(m_Fakes.Programs());
    m_pModule->AddListener(m_pRecorder);
}

PppRoad::~PppRoad()
{
    // Reverse order of building: the module refers to the environment's device, and the peer's
    // destructor still calls the modem.
    m_pModule.reset();
    m_pPeer.reset();
    m_pEnv.reset();
}

bool PppRoad::Received(const std::string& command)
{
    // Compares whole commands: looking for "ATD" does not find "ATD1".
    const std::vector<std::string> c = m_pEnv->Modem().Commands();
    return std::find(c.begin(), c.end(), command) != c.end();
}

bool PppRoad::PppdGone()
{
    // PppdRan comes first because before any dial-up there are no children either, and that must
    // not count as gone.
    return m_Fakes.PppdRan() && OwnChildren().empty() && OtherHolders(m_pEnv->Modem().Path()).empty();
}

} // namespace kxtest
