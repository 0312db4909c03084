// A network namespace of a test's own (`ip netns add`, root), deleted with
// everything in it at the end. A thread enters it with Enter (namespaces
// belong to threads); interfaces made there are invisible to the host.
#pragma once

#include "support/TempDir.h"

#include <fcntl.h>
#include <sched.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace kxtest {

class NetNamespace
{
public:
    // The name is "kx", the tag and the process id. Available() is false
    // when namespaces cannot be made here: skip the test then.
    explicit NetNamespace(const std::string& tag) : m_Name("kx" + tag + std::to_string(getpid()))
    {
        std::string out;
        m_bCreated = RunCommand({"ip", "netns", "add", m_Name}, &out) == 0;
        if (m_bCreated) {
            // No IPv6: its autoconfiguration would add addresses of its own.
            RunCommand({"ip", "netns", "exec", m_Name, "sysctl", "-q", "-w", "net.ipv6.conf.all.disable_ipv6=1",
                        "net.ipv6.conf.default.disable_ipv6=1"});
        }
    }
    ~NetNamespace()
    {
        Leave();
        if (m_bCreated)
            RunCommand({"ip", "netns", "del", m_Name});
    }

    bool Available() const { return m_bCreated; }
    const std::string& Name() const { return m_Name; }

    // The calling thread enters the namespace (until Leave).
    bool Enter()
    {
        if (!m_bCreated || m_nOwn >= 0)
            return false;
        m_nOwn = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        const int target = open(("/run/netns/" + m_Name).c_str(), O_RDONLY | O_CLOEXEC);
        const bool ok = m_nOwn >= 0 && target >= 0 && setns(target, CLONE_NEWNET) == 0;
        if (target >= 0)
            close(target);
        if (!ok)
            Leave();
        return ok;
    }
    void Leave()
    {
        if (m_nOwn >= 0) {
            setns(m_nOwn, CLONE_NEWNET);
            close(m_nOwn);
            m_nOwn = -1;
        }
    }

    // `ip -n <name> args...`; its exit status.
    int Ip(std::vector<std::string> args) const
    {
        args.insert(args.begin(), {"ip", "-n", m_Name});
        return RunCommand(args);
    }

    NetNamespace(const NetNamespace&) = delete;
    NetNamespace& operator=(const NetNamespace&) = delete;

private:
    std::string m_Name;
    bool m_bCreated = false;
    int m_nOwn = -1;
};

} // namespace kxtest
