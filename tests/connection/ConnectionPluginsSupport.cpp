/*
 * Sets up a dial-up connection on a scripted modem and checks what it leaves behind. PppRoad hands
 * the modem one end of a socket pair as its data peer and attaches a status recorder to the
 * module. AtAnswers sends an AT through a job queued on the device, so it also shows that a
 * channel still runs jobs on the port. PppdGone looks in the process table for leftovers.
 */
#include "ConnectionPluginsSupport.h"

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
    void DoOperation() override
    {
        // On a missing command or a port that does not open, answered stays false, which the
        // caller reads as no answer.
        if (!m_pCommand || !m_pATProtocol->Open())
            return;
        answered = m_pATProtocol->SendCommand(*m_pCommand);
        m_pATProtocol->Close();
    }
    // Atomic because the job sets it while another thread may read it.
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
        // atoi gives 0 for entries such as "self" or "..", so only process folders pass.
        const int pid = std::atoi(entry->d_name);
        if (pid <= 0 || pid == getpid())
            continue;
        const std::string fds = std::string("/proc/") + entry->d_name + "/fd";
        DIR* dir = opendir(fds.c_str());
        // The process may have ended since it was listed, or its descriptors may not be readable
        // by this user.
        if (!dir)
            continue;
        while (dirent* fd = readdir(dir)) {
            char target[256];
            const ssize_t n = readlink((fds + "/" + fd->d_name).c_str(), target, sizeof target - 1);
            // readlink adds no terminating zero, so the string is built from the returned length.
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

PppRoad::PppRoad(const std::wstring& model) : m_pRecorder(new StatusRecorder)
{
    m_pEnv.reset(new ConnectionDeviceEnvironment(model, 0x10001));
    EXPECT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_Peer));
    m_pEnv->Modem().SetDataPeer(m_Peer[0]);
    m_pEnv->Modem().SetEcho(false);
    m_pModule.reset(new Connection::ConnectionModule(m_pEnv->Device()));
    m_pModule->AddListener(m_pRecorder);
}

PppRoad::~PppRoad()
{
    // The module was built on the environment's device, so it goes first; the modem lets go of the
    // peer before the descriptors are closed.
    m_pModule.reset();
    m_pEnv->Modem().SetDataPeer(-1);
    m_pEnv.reset();
    for (int fd : m_Peer)
        if (fd >= 0)
            ::close(fd);
}

bool PppRoad::Received(const std::string& command)
{
    const std::vector<std::string> c = m_pEnv->Modem().Commands();
    return std::find(c.begin(), c.end(), command) != c.end();
}

bool PppRoad::PppdGone()
{
    // Without PppdRan this would already hold before any pppd had started.
    return m_Fakes.PppdRan() && OwnChildren().empty() && OtherHolders(m_pEnv->Modem().Path()).empty();
}

} // namespace kxtest
