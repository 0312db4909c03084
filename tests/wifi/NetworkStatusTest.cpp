// A network's status rules, reported straight to a network without any
// job: the order of statuses, what a stop request turns an end into, the
// listeners' say, a listener that throws.
#include "wifi/Network.h"

#include "support/WifiTestSupport.h"

#include "support/ListenerListCheck.h"
#include "support/SingletonScope.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace Wifi;

NetworkPtr Bare()
{
    return NetworkPtr(new Network(L"Net", MacAddr(), Network::Infrastructure, Network::Dot11g, NetworkAdapterPtr(),
                                  true, Wpa2Psk, Ccmp, 50, false));
}

// A network whose connection has begun (status Init) but got no job: no
// network manager gives one.
NetworkPtr Begun()
{
    kxtest::SingletonScope<NetworkManager> noManager(nullptr);
    NetworkPtr network = Bare();
    EXPECT_EQ(ConnectionFailed, network->Connect(kxwifitest::Profile(L"Net")));
    return network;
}

struct Row
{
    const char* name;
    std::vector<ConnectionStatus> reported;
    // A listener asks to stop when it hears this status (Unchanged: never).
    ConnectionStatus cancelAt;
    std::vector<ConnectionStatus> heard;
};

TEST(NetworkStatusTest, StatusesAsReportedAndAsHeard)
{
    const Row rows[] = {
        {"ordinary life", {Init, Associating, Authenticating, Connected, Disconnecting, Disconnected}, Unchanged,
         {Init, Associating, Authenticating, Connected, Disconnecting, Disconnected}},
        {"Unchanged re-announces", {Associating, Unchanged}, Unchanged, {Associating, Associating}},
        {"a finishing connection never goes back", {Disconnecting, Connected, Init, Disconnected}, Unchanged,
         {Disconnecting, Disconnecting, Disconnecting, Disconnected}},
        {"an error after the end is stored", {Disconnected, Error}, Unchanged, {Disconnected, Error}},
        {"below Disconnecting any order", {Connected, Associating}, Unchanged, {Connected, Associating}},
        {"stopped while initialising", {Init, Disconnected}, Init, {Init, ErrorInit}},
        {"stopped while associating", {Associating, Disconnected}, Associating, {Associating, ErrorAssociating}},
        {"stopped when associated", {Associated, Disconnected}, Associated, {Associated, ErrorAssociated}},
        {"stopped while authenticating", {Authenticating, Disconnected}, Authenticating,
         {Authenticating, ErrorAuthenticating}},
        {"stopped while dissociating", {Dissasociating, Disconnected}, Dissasociating,
         {Dissasociating, ErrorDissasociating}},
        {"stopped when connected ends as Disconnected", {Connected, Disconnected}, Connected,
         {Connected, Disconnected}},
    };
    for (const Row& row : rows) {
        NetworkPtr network = Begun();
        kxwifitest::ConnectionRecorder* recorder = new kxwifitest::ConnectionRecorder;
        network->AddListener(ConnectionEventPtr(recorder));
        if (row.cancelAt != Unchanged)
            recorder->CancelAt(row.cancelAt);
        bool stop = false;
        for (ConnectionStatus status : row.reported)
            stop = network->UpdateStatus(status);
        EXPECT_EQ(row.heard, recorder->Statuses()) << row.name;
        EXPECT_EQ(row.cancelAt != Unchanged, stop) << row.name;
    }
}

TEST(NetworkStatusTest, NeverConnectedIsDisconnectedAndStaysSo)
{
    NetworkPtr network = Bare();
    kxwifitest::ConnectionRecorder* recorder = new kxwifitest::ConnectionRecorder;
    network->AddListener(ConnectionEventPtr(recorder));
    network->UpdateStatus(Connected);
    network->UpdateStatus(Error);
    EXPECT_EQ((std::vector<ConnectionStatus>{Disconnected, Error}), recorder->Statuses());
    EXPECT_EQ(NotConnected, network->Disconnect());
    EXPECT_FALSE(network->GetStats());
}

TEST(NetworkStatusTest, AThrowingListenerStopsNothing)
{
    NetworkPtr network = Begun();
    class Throwing : public ConnectionEvent
    {
    public:
        void OnConnectionProgress(ConnectionStatus, bool&) override { throw std::runtime_error("listener fault"); }
    };
    network->AddListener(ConnectionEventPtr(new Throwing));
    kxwifitest::ConnectionRecorder* recorder = new kxwifitest::ConnectionRecorder;
    network->AddListener(ConnectionEventPtr(recorder));
    EXPECT_FALSE(network->UpdateStatus(Associating));
    EXPECT_EQ(std::vector<ConnectionStatus>{Associating}, recorder->Statuses());
    EXPECT_TRUE(kxtest::Log().Contains(L"listener fault"));
}

TEST(NetworkListenersTest, TheConnectionListenersAreSafeToChangeDuringAPass)
{
    class Listener : public ConnectionEvent
    {
    public:
        explicit Listener(std::function<void()> f) : m_f(f) {}
        void OnUpdateLimitedConnectivity(bool) override { m_f(); }

    private:
        std::function<void()> m_f;
    };
    kxtest::ListenerListCheck<Network, ConnectionEvent> check;
    check.makeSender = [] {
        return std::make_unique<Network>(L"Net", MacAddr(), Network::Infrastructure, Network::Dot11g,
                                         NetworkAdapterPtr(), true, Wpa2Psk, Ccmp, 50, false);
    };
    check.makeListener = [](std::function<void()> onCall) { return ConnectionEventPtr(new Listener(onCall)); };
    check.send = [](Network& n) { n.UpdateLimitedConnectivity(true); };
    check.Run();
}

} // namespace
