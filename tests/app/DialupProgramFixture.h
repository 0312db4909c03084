// The staged program connecting through the scripted modem, as
// scripts/run --scripted-modem lets a user do, but with the test's hands on
// the modem and the line: inside the test's private mount namespace
// (ModemProgramGuiTest::InsideNamespace) a network namespace of its own,
// which the program is started in, and the fake pppd (and sudo, where the
// machine has one) bound over the real programs' fixed paths. Connect then
// runs the real chat against the modem, and ppp0 comes up in the namespace,
// where the test pushes bytes through it. The modem's SIM is of 262-01,
// whose profiles the sample operator database holds; a data peer answers
// its data calls.
#pragma once

#include "app/ModemProgramFixture.h"

#include "support/DataPeer.h"
#include "support/DialupFakes.h"
#include "support/NetNamespace.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <map>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace kxtest {

// The line's far end, as the fake pppd addresses ppp0.
const char* const c_szPppPeer = "10.64.64.2";

// Inside the mount namespace: the sandbox, the network namespace (the
// calling thread enters it, so the program started from it runs there),
// the dial-up fakes over their fixed paths and the modem. Where a part
// cannot be had, the test run inside ends with 77: the outer test skips
// with the reason.
class DialupWorld
{
public:
    explicit DialupWorld(const std::string& tag) : m_Box("cdc-acm-modem"), m_Net(tag), m_Peer(m_Modem)
    {
        if (!m_Net.Available())
            Skip("network namespaces are not available here (ip netns add failed)");
        if (!m_Net.Enter())
            Skip("the network namespace cannot be entered");
        m_Fakes.SetNetns(m_Net.Name());
        if (access("/usr/bin/sudo", F_OK) == 0 && !Sandbox::BindFile(m_Fakes.Bin("sudo"), "/usr/bin/sudo"))
            Skip("the fake sudo cannot be bound over /usr/bin/sudo");
        if (!Sandbox::BindFile(m_Fakes.Bin("pppd"), "/usr/sbin/pppd"))
            Skip("no /usr/sbin/pppd to stand in for (package ppp)");
        m_Modem.WithState([](ModemState& s) {
            s.imsi = "262011234567890";
            s.operatorName = "Telekom.de";
            s.operatorShort = "TDG";
            s.operatorNumeric = "26201";
            s.rssi = 31;
            s.cregStatus = 1;
            s.cgregStatus = 1;
        });
        if (!m_Peer.Ok())
            Skip("no socket pair for the modem's data peer");
        m_Box.SetDevNumber("ttyACM0", m_Modem.Path());
    }
    ~DialupWorld() { m_Net.Leave(); }

    // The modem's node appears (the program finds it by its discovery).
    void Plug() { Sandbox::Plug("ttyACM0", m_Modem.Path()); }
    // The modem pulled out: its class device and node go, its port closes
    // under whoever holds it.
    bool Unplug()
    {
        m_Box.HideClassDevice("ttyACM0");
        Sandbox::Unplug("ttyACM0");
        return m_Modem.Vanish();
    }

    // Datagrams of `bytes` bytes in all (payloads) sent through ppp0 to its
    // peer from inside the namespace; what the socket took.
    static size_t PushThroughPpp(size_t bytes)
    {
        const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (s < 0)
            return 0;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(9);
        ::inet_pton(AF_INET, c_szPppPeer, &to.sin_addr);
        const std::vector<char> payload(1400, 'k');
        size_t sent = 0;
        while (sent < bytes) {
            const size_t n = std::min(payload.size(), bytes - sent);
            const ssize_t put = ::sendto(s, payload.data(), n, 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
            if (put <= 0)
                break;
            sent += static_cast<size_t>(put);
        }
        ::close(s);
        return sent;
    }
    // The bytes ppp0 sent, as the kernel counts them; 0 without ppp0.
    static unsigned long long PppSentBytes()
    {
        const std::string table = ReadFile("/proc/net/dev");
        const size_t at = table.find("ppp0:");
        if (at == std::string::npos)
            return 0;
        unsigned long long fields[9] = {0};
        if (std::sscanf(table.c_str() + at + 5, "%llu %llu %llu %llu %llu %llu %llu %llu %llu", &fields[0],
                        &fields[1], &fields[2], &fields[3], &fields[4], &fields[5], &fields[6], &fields[7],
                        &fields[8]) != 9)
            return 0;
        return fields[8];
    }

    Sandbox& Box() { return m_Box; }
    ScriptedModem& Modem() { return m_Modem; }
    DialupFakes& Fakes() { return m_Fakes; }
    NetNamespace& Net() { return m_Net; }

    // Ends the test run inside with 77: the outer test skips with `why`.
    [[noreturn]] static void Skip(const std::string& why)
    {
        fprintf(stderr, "unshare failed: %s\n", why.c_str());
        fflush(stderr);
        _exit(77);
    }

    DialupWorld(const DialupWorld&) = delete;
    DialupWorld& operator=(const DialupWorld&) = delete;

private:
    Sandbox m_Box;
    NetNamespace m_Net;
    DialupFakes m_Fakes;
    ScriptedModem m_Modem;
    DataPeer m_Peer;
};

// The dial-up scenarios enter their namespaces with InsideDialupNamespace.
class DialupProgramGuiTest : public ModemProgramGuiTest
{
};

} // namespace kxtest
