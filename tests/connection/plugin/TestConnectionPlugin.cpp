// The connection plug-in of the connection tests: its job plays the script
// that the profile carries instead of dialling.
//
//   APN   the statuses to report, in order, comma-separated ("2,3,5,6").
//         After a final 6 the job polls every 10 ms until it is asked to
//         stop; a stop request at any report makes it report 7 and 8 and
//         end. Without a final 6 the job ends after the last status. An
//         item "+N" instead of a status: after its last report the job
//         takes N ms more to return, as a real plug-in's teardown does.
//   User  the byte totals GetStats gives, one "received:sent" pair per call
//         ("1000:100,5000:400"); the last pair repeats; none gives 0:0.
//   Password  when set, a file GetStats reads its "received:sent" from at
//         each call, as the real plug-ins read the kernel's table (a FIFO
//         keeps GetStats waiting until the test writes).
#include "connection/ConnectionJob.h"
#include "toolkit/core/Thread.h"
#include "toolkit/core/UTF8.h"

#include <fcntl.h>
#include <sstream>
#include <unistd.h>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

const unsigned int c_uPollPeriod = 10;

class ScriptedConnectionJob : public Connection::ConnectionJob
{
public:
    ScriptedConnectionJob(Connection::ConnectionModule& module, Connection::ConnectionProfilePtr profile)
        : Connection::ConnectionJob(module, profile), m_uStatsCalls(0)
    {
        std::stringstream statuses(Toolkit::UTF8::ToUTF8(profile->GetAPN()));
        for (std::string item; std::getline(statuses, item, ',');) {
            if (!item.empty() && item[0] == '+')
                m_uLinger = std::stoul(item.substr(1));
            else if (!item.empty())
                m_Statuses.push_back(std::stoul(item));
        }
        m_CountersFile = Toolkit::UTF8::ToUTF8(profile->GetPassword());
        std::stringstream totals(Toolkit::UTF8::ToUTF8(profile->GetUser()));
        for (std::string item; std::getline(totals, item, ',');) {
            const size_t colon = item.find(':');
            if (colon != std::string::npos)
                m_Totals.emplace_back(std::stoull(item.substr(0, colon)), std::stoull(item.substr(colon + 1)));
        }
    }

    virtual void DoOperation()
    {
        Play();
        if (m_uLinger != 0)
            Toolkit::Thread::Sleep(m_uLinger);
    }

    virtual Detection::Features GetFeatures() const { return 0x1; }

    virtual void GetStats(unsigned long long& received, unsigned long long& sent)
    {
        received = sent = 0;
        if (!m_CountersFile.empty()) {
            ReadCounters(received, sent);
            return;
        }
        if (m_Totals.empty())
            return;
        const std::pair<unsigned long long, unsigned long long>& t =
            m_Totals[m_uStatsCalls < m_Totals.size() ? m_uStatsCalls : m_Totals.size() - 1];
        ++m_uStatsCalls;
        received = t.first;
        sent = t.second;
    }

private:
    void Play()
    {
        if (UpdateStatus(Connection::c_uStatusStarted, true))
            return Stop();
        for (Connection::ConnectionStatus status : m_Statuses)
            if (UpdateStatus(status, true))
                return Stop();
        if (m_Statuses.empty() || m_Statuses.back() != Connection::c_uStatusConnected)
            return;
        while (!UpdateStatus(Connection::c_uStatusNone, true))
            Toolkit::Thread::Sleep(c_uPollPeriod);
        Stop();
    }

    void ReadCounters(unsigned long long& received, unsigned long long& sent)
    {
        const int fd = ::open(m_CountersFile.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        char text[64] = {};
        const ssize_t n = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        if (n > 0)
            std::sscanf(text, "%llu:%llu", &received, &sent);
    }

    void Stop()
    {
        UpdateStatus(Connection::c_uStatusDisconnecting, true);
        UpdateStatus(Connection::c_uStatusEnded, true);
    }

    std::vector<Connection::ConnectionStatus> m_Statuses;
    std::vector<std::pair<unsigned long long, unsigned long long>> m_Totals;
    size_t m_uStatsCalls;
    std::string m_CountersFile;
    unsigned long m_uLinger = 0;
};

} // namespace

extern "C" __attribute__((visibility("default"))) bool
GetConnectionPlugin(Connection::ConnectionJobPtr& job, Connection::ConnectionPluginParameters& parameters)
{
    job = Connection::ConnectionJobPtr(new ScriptedConnectionJob(*parameters.m_pModule, parameters.m_Profile));
    return true;
}
