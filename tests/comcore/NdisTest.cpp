// The network-interface transport and the NDIS protocol on real interfaces:
// lo, and a virtual interface in a network namespace made by the test.
#include "comcore/NdisProtocol.h"
#include "comcore/NdisTransport.h"
#include "comcore/NullTransport.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

using ComCore::NdisProtocol;
using ComCore::NdisTransport;

namespace {

struct Record
{
    unsigned char up;
    uint32_t received;
    uint32_t sent;
};

Record Decode(const unsigned char* b)
{
    Record r;
    r.up = b[0];
    std::memcpy(&r.received, b + 4, 4);
    std::memcpy(&r.sent, b + 8, 4);
    return r;
}

TEST(NdisTransport, LoopbackReadsUpWithCountersWhateverTheCase)
{
    Toolkit::smart_ptr<NdisTransport> t = NdisTransport::CreateInstance(L"LO");
    ASSERT_TRUE(t->Open());
    unsigned char buf[16];
    std::memset(buf, 0xAA, sizeof buf);
    unsigned int count = 77;
    ASSERT_TRUE(t->Read(buf, sizeof buf, count, 0));
    EXPECT_EQ(77u, count);
    EXPECT_EQ(ComCore::ComErrorNone, t->error.code);
    EXPECT_EQ(1, Decode(buf).up);
    EXPECT_EQ(0xAA, buf[1]); // not written
    for (int i = 12; i < 16; ++i)
        EXPECT_EQ(0xAA, buf[i]);
    EXPECT_TRUE(t->Close());
}

TEST(NdisTransport, Failures)
{
    Toolkit::smart_ptr<NdisTransport> t = NdisTransport::CreateInstance(L"lo");
    ASSERT_TRUE(t->Open());
    unsigned char buf[12];
    unsigned int count = 0;
    EXPECT_FALSE(t->Read(buf, 11, count, 0));
    EXPECT_EQ(ComCore::ComErrorBufferTooSmall, t->error.code);
    EXPECT_FALSE(t->Write(buf, 12, 0));
    EXPECT_EQ(ComCore::ComErrorNotSupported, t->error.code);

    // Missing interface: down, counters 0, and the read succeeds.
    Toolkit::smart_ptr<NdisTransport> none = NdisTransport::CreateInstance(L"kxnone0");
    std::memset(buf, 0x55, sizeof buf);
    ASSERT_TRUE(none->Read(buf, sizeof buf, count, 0));
    Record r = Decode(buf);
    EXPECT_EQ(0, r.up);
    EXPECT_EQ(0u, r.received);
    EXPECT_EQ(0u, r.sent);

    // A cancel holds until the transport is opened again from 0.
    ASSERT_TRUE(t->Open());
    t->CancelIO();
    EXPECT_FALSE(t->Read(buf, sizeof buf, count, 0));
    EXPECT_EQ(ComCore::ComErrorCancelled, t->error.code);
    EXPECT_TRUE(t->Close());
    EXPECT_TRUE(t->Open());
    EXPECT_FALSE(t->Read(buf, sizeof buf, count, 0));
    EXPECT_TRUE(t->Close());
    EXPECT_TRUE(t->Close());
    EXPECT_EQ(0u, t->openCount);
    EXPECT_TRUE(t->Open());
    EXPECT_TRUE(t->Read(buf, sizeof buf, count, 0));
}

TEST(NullTransport, OpensAndDoesNothingElse)
{
    ComCore::NullTransport t(L"/dev/none");
    t.error.SetError(ComCore::ComErrorTimeout);
    unsigned char b[4];
    unsigned int count = 0;
    EXPECT_TRUE(t.Open());
    EXPECT_FALSE(t.Write(b, 4, 0));
    EXPECT_FALSE(t.Read(b, 4, count, 0));
    EXPECT_TRUE(t.Close());
    EXPECT_EQ(ComCore::ComErrorTimeout, t.error.code);
    EXPECT_EQ(0u, t.openCount);
    EXPECT_EQ(L"/dev/none", t.GetPortPath());
}

// A network namespace of the test's own with one virtual interface, kx0,
// whose traffic is only what the test sends. The test thread enters it.
class NdisNamespaceRootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Name = "kxcomcore" + std::to_string(getpid());
        std::string out;
        if (kxtest::RunCommand({"ip", "netns", "add", m_Name}, &out) != 0)
            GTEST_SKIP() << "network namespaces are not available here (ip netns add failed; needs root)";
        m_Created = true;
        // No IPv6: its autoconfiguration would send packets of its own.
        kxtest::RunCommand({"ip", "netns", "exec", m_Name, "sysctl", "-q", "-w", "net.ipv6.conf.all.disable_ipv6=1",
                            "net.ipv6.conf.default.disable_ipv6=1"});
        if (!MakeInterface())
            GTEST_SKIP() << "neither a dummy nor a veth interface can be created in a namespace here";
        m_OwnNs = open("/proc/thread-self/ns/net", O_RDONLY);
        int target = open(("/run/netns/" + m_Name).c_str(), O_RDONLY);
        ASSERT_GE(target, 0);
        ASSERT_EQ(0, setns(target, CLONE_NEWNET));
        close(target);
        m_Entered = true;
    }

    void TearDown() override
    {
        if (m_Entered)
            setns(m_OwnNs, CLONE_NEWNET);
        if (m_OwnNs >= 0)
            close(m_OwnNs);
        if (m_Created)
            kxtest::RunCommand({"ip", "netns", "del", m_Name});
    }

    int Ip(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"ip", "-n", m_Name});
        return kxtest::RunCommand(args);
    }

    // kx0 up with 10.201.0.1/24 and a fixed neighbour, so that datagrams to
    // 10.201.0.2 leave at once without address resolution.
    bool MakeInterface()
    {
        if (Ip({"link", "add", "kx0", "type", "dummy"}) != 0 &&
            Ip({"link", "add", "kx0", "type", "veth", "peer", "name", "kx1"}) != 0)
            return false;
        Ip({"link", "set", "kx1", "up"});
        Ip({"addr", "add", "10.201.0.1/24", "dev", "kx0"});
        Ip({"link", "set", "kx0", "up"});
        Ip({"neigh", "replace", "10.201.0.2", "lladdr", "02:00:00:00:00:02", "dev", "kx0", "nud", "permanent"});
        return true;
    }

    // The sent-bytes counter of kx0 as ip reports it.
    unsigned long long IpSentBytes()
    {
        std::string out;
        kxtest::RunCommand({"ip", "-n", m_Name, "-s", "-j", "link", "show", "dev", "kx0"}, &out);
        size_t tx = out.find("\"tx\":{\"bytes\":");
        if (tx == std::string::npos)
            return 0;
        return std::stoull(out.substr(tx + 14));
    }

    void SendDatagrams(int count, size_t size)
    {
        int s = socket(AF_INET, SOCK_DGRAM, 0);
        ASSERT_GE(s, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(9);
        inet_pton(AF_INET, "10.201.0.2", &to.sin_addr);
        std::string payload(size, 'x');
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(static_cast<ssize_t>(size),
                      sendto(s, payload.data(), size, 0, reinterpret_cast<sockaddr*>(&to), sizeof to));
        close(s);
    }

    std::string m_Name;
    bool m_Created = false;
    bool m_Entered = false;
    int m_OwnNs = -1;
};

TEST_F(NdisNamespaceRootTest, StatsCountFromOpenAndRestartWhenTheCounterDrops)
{
    NdisProtocol ndis;
    ndis.lowerChannel = NdisTransport::CreateInstance(L"kx0");
    const unsigned long long atOpen = IpSentBytes();
    ASSERT_TRUE(ndis.Open());
    unsigned long long received = 9, sent = 9;
    ASSERT_TRUE(ndis.GetStats(received, sent));
    EXPECT_EQ(0u, received);
    EXPECT_EQ(0u, sent);

    SendDatagrams(10, 100);
    ASSERT_TRUE(ndis.GetStats(received, sent));
    EXPECT_EQ(IpSentBytes() - atOpen, sent);
    EXPECT_GE(sent, 10u * 100u);

    // The interface made anew: its counters start again below the base.
    Ip({"link", "del", "kx0"});
    ASSERT_TRUE(MakeInterface());
    ASSERT_TRUE(ndis.GetStats(received, sent));
    EXPECT_EQ(0u, sent);
    const unsigned long long fresh = IpSentBytes();
    SendDatagrams(3, 50);
    ASSERT_TRUE(ndis.GetStats(received, sent));
    EXPECT_EQ(IpSentBytes() - fresh, sent);
    EXPECT_GE(sent, 3u * 50u);
    EXPECT_TRUE(ndis.Close());
}

TEST_F(NdisNamespaceRootTest, ConnectedState)
{
    NdisProtocol ndis;
    Toolkit::smart_ptr<NdisTransport> transport = NdisTransport::CreateInstance(L"kx0");
    ndis.lowerChannel = transport;
    ASSERT_TRUE(ndis.Open());
    ComCore::NdisConnectedState state = static_cast<ComCore::NdisConnectedState>(0);
    EXPECT_FALSE(ndis.GetConnectedState(state)); // up
    EXPECT_EQ(0, static_cast<int>(state));

    Ip({"link", "set", "kx0", "down"});
    EXPECT_TRUE(ndis.GetConnectedState(state));
    EXPECT_EQ(ComCore::NdisDisconnected, state);

    Ip({"link", "del", "kx0"});
    state = static_cast<ComCore::NdisConnectedState>(0);
    EXPECT_TRUE(ndis.GetConnectedState(state)); // gone reads as down
    EXPECT_EQ(ComCore::NdisDisconnected, state);

    state = static_cast<ComCore::NdisConnectedState>(0);
    transport->CancelIO();
    EXPECT_FALSE(ndis.GetConnectedState(state));
    EXPECT_EQ(0, static_cast<int>(state));
    EXPECT_EQ(ComCore::ComErrorCancelled, ndis.error.code);
    unsigned long long r, s;
    EXPECT_FALSE(ndis.GetStats(r, s));
}

TEST(NdisProtocol, OpenNeedsALowerChannel)
{
    NdisProtocol ndis;
    EXPECT_FALSE(ndis.Open());
    EXPECT_EQ(ComCore::ComErrorOpen, ndis.error.code);
    ndis.lowerChannel = Toolkit::smart_ptr<ComCore::IChannel>(new ComCore::NullTransport(L"x"));
    unsigned long long r = 5, s = 5;
    EXPECT_FALSE(ndis.GetStats(r, s)); // the null transport reads nothing
    EXPECT_EQ(0u, r);
    EXPECT_EQ(0u, s);
}

} // namespace
