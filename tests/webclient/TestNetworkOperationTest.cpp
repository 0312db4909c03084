// The network test against a local server: reachable, refused, the address
// a preference may give, and a listener leaving while it is being told.
#include "webclient/TestNetworkOperation.h"

#include "support/Gate.h"
#include "support/HttpServer.h"
#include "support/Wait.h"
#include "support/WxInit.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/Network.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class CountingListener : public WebClient::INetworkTestEvent
{
public:
    void OnNetworkTestEnded(bool available) override
    {
        if (gate)
            gate->Pass();
        (available ? reachable : unreachable)++;
    }
    std::atomic<int> reachable{0};
    std::atomic<int> unreachable{0};
    devtest::Gate* gate = nullptr;
};

TEST(TestNetworkOperationTest, ReachableServerIsToldOnceToEveryListenerAndRunsAgain)
{
    kxtest::WxScope wx;
    kxtest::HttpServer server("webclient/routes.py");
    ASSERT_TRUE(server.Running()) << server.Output();
    WebClient::TestNetworkOperation test(WebClient::Network::c_uMaxRetry, 10);
    ASSERT_TRUE(test.SetTarget(L"127.0.0.1:" + std::to_wstring(server.HttpPort())));
    CountingListener first, second, removed;
    test.AddListener(&first);
    test.AddListener(&first);
    test.AddListener(&second);
    test.AddListener(&removed);
    test.RemoveListener(&removed);

    test.DoOperation();
    test.DoOperation();
    EXPECT_EQ(2, first.reachable);
    EXPECT_EQ(2, second.reachable);
    EXPECT_EQ(0, first.unreachable);
    EXPECT_EQ(0, removed.reachable + removed.unreachable);
}

TEST(TestNetworkOperationTest, ServerDownIsUnreachableAfterTheBoundedRetries)
{
    kxtest::WxScope wx;
    int port = 0;
    {
        kxtest::HttpServer server("webclient/routes.py");
        ASSERT_TRUE(server.Running()) << server.Output();
        port = server.HttpPort();
    }
    WebClient::TestNetworkOperation test(2, 10);
    test.SetTarget(L"127.0.0.1", static_cast<unsigned short>(port));
    CountingListener listener;
    test.AddListener(&listener);
    const auto start = std::chrono::steady_clock::now();
    test.DoOperation();
    EXPECT_EQ(1, listener.unreachable);
    EXPECT_EQ(0, listener.reachable);
    EXPECT_LT(kxtest::ElapsedMs(start), 20000) << "a refused port does not wait for time-outs";
}

TEST(TestNetworkOperationTest, AddressesAPreferenceMayGive)
{
    struct Case
    {
        const wchar_t* address;
        bool taken;
        const wchar_t* host;
        unsigned short port;
    } cases[] = {
        {L"127.0.0.1", true, L"127.0.0.1", 80},
        {L"127.0.0.1:8080", true, L"127.0.0.1", 8080},
        {L"localhost:65535", true, L"localhost", 65535},
        {L"[::1]:81", true, L"::1", 81},
        {L"[::1]", true, L"::1", 80},
        {L"", false, nullptr, 0},
        {L"127.0.0.1:", false, nullptr, 0},
        {L"127.0.0.1:0", false, nullptr, 0},
        {L"127.0.0.1:65536", false, nullptr, 0},
        {L"127.0.0.1:8o", false, nullptr, 0},
        {L":80", false, nullptr, 0},
        {L"evil host:80", false, nullptr, 0},
        {L"host\n:80", false, nullptr, 0},
    };
    for (const Case& c : cases) {
        WebClient::TestNetworkOperation test(0, 0);
        const TString<wchar_t> before = test.GetHost();
        EXPECT_EQ(c.taken, test.SetTarget(c.address)) << Toolkit::UTF8::ToUTF8(c.address);
        EXPECT_EQ(c.taken ? TString<wchar_t>(c.host) : before, test.GetHost()) << Toolkit::UTF8::ToUTF8(c.address);
        EXPECT_EQ(c.taken ? c.port : 80, test.GetPort()) << Toolkit::UTF8::ToUTF8(c.address);
    }
}

// A listener removed while it is being told: the removal returns only once
// the call has ended, so its owner may then go.
TEST(TestNetworkOperationTest, RemovalWaitsForTheCallUnderWay)
{
    kxtest::WxScope wx;
    // Sockets are set up on the main thread first, as a running program has.
    Toolkit::Network::QuickTestNetwork(1, L"127.0.0.1", 1);
    WebClient::TestNetworkOperation test(0, 0);
    test.SetTarget(L"127.0.0.1", 1);
    devtest::Gate gate;
    gate.Close();
    CountingListener listener;
    listener.gate = &gate;
    test.AddListener(&listener);
    std::thread run([&] { test.DoOperation(); });
    ASSERT_TRUE(gate.WaitSomeoneWaits());
    std::atomic<bool> removed{false};
    std::thread remove([&] {
        test.RemoveListener(&listener);
        removed = true;
    });
    EXPECT_FALSE(kxtest::WaitFor([&] { return removed.load(); }, std::chrono::milliseconds(200)));
    gate.Open();
    run.join();
    remove.join();
    EXPECT_TRUE(removed);
    EXPECT_EQ(1, listener.unreachable);
}

} // namespace
