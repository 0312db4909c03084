// The manager's connection side over the test plug-ins: the walks through
// the candidate lists, forced and user connections, disconnection, drops
// and the check that follows, automatic connection, the roaming question,
// the loss of the active network, the allowed technologies, and stops that
// cut every wait short.
#include "VoravTestSupport.h"

#include "voravezivazo/internal/PendingFlag.h"

#include "support/LogCapture.h"
#include "support/ThreadWait.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace VoravEzivazo;
using namespace kxvoravtest;

namespace {

typedef std::vector<std::string> Lines;
typedef VoravEzivazoStrategy S;

// The manager started over both test monitors and the test strategy, with
// a recorder; the automatic list empty unless a test asks for one.
class ConnectFixture : public ::testing::Test
{
protected:
    // The strategy is configured before the start, with autoFirst at 0, so the manager begins with
    // an empty automatic list and connections come from a test's own calls. The recorder is added
    // only after the start, so it holds nothing the start itself reported.
    explicit ConnectFixture(const ManagerDelays& delays = FastDelays())
        : env({Plugins::ModemMonitor, Plugins::WifiMonitor, Plugins::Strategy}, delays), recorder(new ManagerRecorder)
    {
        StrategyConfig config;
        config.autoFirst = 0;
        World::Get().SetStrategy(config);
        EXPECT_TRUE(env.Manager().Start());
        env.Manager().AddListener(recorder);
    }
    // Taken off here because the destructor's body runs while both members still exist; afterwards
    // recorder, declared after env, is destroyed first.
    ~ConnectFixture() override { env.Manager().RemoveListener(recorder); }

    // Takes a whole StrategyConfig, not a change to the current one: a test that alters one field
    // sets autoFirst to 0 again if the automatic list is to stay empty.
    void SetStrategy(const StrategyConfig& config) { World::Get().SetStrategy(config); }
    TestMonitor& Modems() { return env.Monitor(TechnologyModem); }
    TestMonitor& Wifi() { return env.Monitor(TechnologyWifi); }
    TestStrategy& Strategy() { return env.Strategy(); }
    VoravEzivazoManager& Manager() { return env.Manager(); }
    // The key of the active network, or an empty string when there is none. The local pointer
    // keeps the network alive between the check and the reading of its key.
    std::string Active()
    {
        NetworkPtr active = Manager().GetActiveNetwork();
        return active ? Narrow(active->GetKey()) : "";
    }
    // Counts the log lines that name a connection attempt, whichever network they are about; a
    // walk over two candidates adds two.
    size_t ConnectionLines()
    {
        size_t n = 0;
        for (const std::wstring& line : kxtest::Log().Lines())
            n += line.find(L"Connection on ") != std::wstring::npos;
        return n;
    }
    // Waits up to 20 s for the manager's background operations (checks after a drop, automatic
    // attempts) to end. A false result means that some are still live.
    bool NoOperationLeft()
    {
        return kxtest::WaitFor([&] { return Manager().GetOperationCount() == 0; }, std::chrono::milliseconds(20000));
    }

    // Declared before recorder so that it is built first; the constructor's body needs both.
    VoravEnvironment env;
    ManagerRecorderPtr recorder;
};

// Adds nothing to the fixture: it gives the tests with fast delays a suite name apart from those
// with the default delays.
class VoravEzivazoConnectTest : public ConnectFixture
{
};

// A roaming modem network.
TestNetworkPtr Abroad()
{
    return TestNetworkPtr(new TestNetwork(L"abroad", TechnologyModem | 0x801, 50, true));
}

} // namespace

// The networks are added in another order than the expected one, so the result shows the sorting:
// LTE by its type, then strong (90), then weak (10). LTE fails, strong connects and weak is never
// reached.
TEST_F(VoravEzivazoConnectTest, WalkStopsAtTheFirstNetworkThatConnects)
{
    TestNetworkPtr lte = Modem(L"LTE", 50, TechnologyModem | 0x1000);
    TestNetworkPtr strong = Modem(L"strong", 90);
    TestNetworkPtr weak = Modem(L"weak", 10);
    lte->SetScript(ConnectScript::Fails(NoProfile));
    Modems().Add(weak);
    Modems().Add(lte);
    Modems().Add(strong);
    EXPECT_EQ(NoError, Manager().Connect());
    EXPECT_EQ("strong", Active());
    EXPECT_EQ(1, lte->Connects());
    EXPECT_EQ(0, weak->Connects()) << "no candidate after the one that connected";
    // One line for the failed attempt on LTE and one for strong.
    EXPECT_EQ(2u, ConnectionLines());
    EXPECT_EQ(1u, Strategy().Count(S::EventConnect));
    // An event is recorded as its number and the network's key. The strategy is asked once for the
    // whole walk, not once per candidate, so LTE is named although strong connected.
    EXPECT_EQ("2 LTE", Strategy().Events().back()) << "asked with the first network of the list";
    EXPECT_TRUE(recorder->Has("progress strong 8"));
}

TEST_F(VoravEzivazoConnectTest, WalkWhoseEveryNetworkFailsLeavesNothingActive)
{
    TestNetworkPtr a = Modem(L"a", 90);
    TestNetworkPtr b = Modem(L"b", 10);
    a->SetScript(ConnectScript::Fails(DialingFailed, ErrorDialing));
    b->SetScript(ConnectScript::Fails(AuthenticationFailed, ErrorAuthenticating));
    Modems().Add(a);
    Modems().Add(b);
    // The walk returns the result of the last network tried: a (signal 90) fails first with
    // DialingFailed, then b (10) with AuthenticationFailed, which is what the caller gets.
    EXPECT_EQ(AuthenticationFailed, Manager().Connect());
    EXPECT_EQ("", Active());
    EXPECT_EQ(0u, Strategy().Count(S::EventConnectionDropped)) << "failures during the walk are no drop";
}

TEST_F(VoravEzivazoConnectTest, InterruptedEndsTheWalkAndStaysActive)
{
    TestNetworkPtr a = Modem(L"a", 90);
    TestNetworkPtr b = Modem(L"b", 10);
    // The script returns Interrupted but leaves the network in the state Connected. Unlike other
    // failures this result must not move the walk on to b, as a still counts as the active
    // network.
    a->SetScript(ConnectScript::Fails(Interrupted, Connected));
    Modems().Add(a);
    Modems().Add(b);
    EXPECT_EQ(Interrupted, Manager().Connect());
    EXPECT_EQ("a", Active());
    EXPECT_EQ(0, b->Connects());
}

TEST_F(VoravEzivazoConnectTest, UserConnectBesideAnActiveConnection)
{
    TestNetworkPtr m = Modem(L"m");
    TestNetworkPtr w = WifiNet(L"w");
    Modems().Add(m);
    Wifi().Add(w);
    EXPECT_EQ(NoError, Manager().Connect());
    // Busy is returned before anything is touched: m stays active and is not disconnected.
    EXPECT_EQ(Busy, Manager().Connect()) << "a user connection is active";
    EXPECT_EQ("m", Active());
    EXPECT_EQ(0, m->Disconnects());

    // A forced connection is an automatic one: the next user connect
    // replaces it without telling the strategy of a user disconnection.
    EXPECT_EQ(NoError, Manager().Connect(NetworkPtr(w)));
    EXPECT_EQ("w", Active());
    EXPECT_EQ(1, m->Disconnects());
    // The forced connection passes where the user connect was Busy: it disconnects m and asks the
    // strategy with its own event.
    EXPECT_EQ(1u, Strategy().Count(S::EventForcedConnect));
    EXPECT_EQ(NoError, Manager().Connect());
    EXPECT_EQ("m", Active());
    EXPECT_EQ(1, w->Disconnects());
    EXPECT_EQ(0u, Strategy().Count(S::EventUserDisconnect));
}

TEST_F(VoravEzivazoConnectTest, EmptyListsAndRefusedForcedConnections)
{
    EXPECT_EQ(NoNetwork, Manager().Connect());
    // With both lists empty there is no first network to pass to the strategy, so the walk ends
    // before the question.
    EXPECT_EQ(0u, Strategy().Count(S::EventConnect)) << "no network to ask about";
    EXPECT_EQ(NoNetwork, Manager().Connect(NetworkPtr()));

    TestNetworkPtr m = Modem(L"m");
    TestNetworkPtr w = WifiNet(L"w");
    Modems().Add(m);
    Wifi().Add(w);
    EXPECT_EQ(NoError, Manager().Connect());
    StrategyConfig config;
    config.autoFirst = 0;
    config.allowForced = false;
    SetStrategy(config);
    // The strategy's consent is asked before the current connection is given up; in the other
    // order a refusal would leave the user without any connection.
    EXPECT_EQ(Refused, Manager().Connect(NetworkPtr(w)));
    EXPECT_EQ("m", Active()) << "nothing disconnected";
    EXPECT_EQ(0, m->Disconnects());
}

TEST_F(VoravEzivazoConnectTest, DisconnectTellsTheStrategyFirstAndClearsTheActiveNetwork)
{
    // Without an active network the call returns early and the strategy hears nothing, so
    // automatic connection is not affected by it.
    EXPECT_EQ(NotConnected, Manager().Disconnect());
    EXPECT_EQ(0u, Strategy().Count(S::EventUserDisconnect));
    TestNetworkPtr m = Modem(L"m");
    Modems().Add(m);
    ASSERT_EQ(NoError, Manager().Connect());
    EXPECT_EQ(NoError, Manager().Disconnect());
    EXPECT_EQ("", Active());
    // The user's disconnection is also the last event: nothing the network reports while it goes
    // down reaches the strategy after it.
    EXPECT_EQ("3 m", Strategy().Events().back());
    EXPECT_TRUE(recorder->Has("progress m 13"));
    EXPECT_EQ(0u, Strategy().Count(S::EventConnectionDropped)) << "a requested disconnection is no drop";
}

TEST_F(VoravEzivazoConnectTest, DropThenTheNetworkStaysPresent)
{
    TestNetworkPtr m = Modem(L"m");
    Modems().Add(m);
    ASSERT_EQ(NoError, Manager().Connect());
    // Cleared so that the progress line found below comes from the drop and not from the connect.
    recorder->Clear();
    m->Drop(ErrorDialing);
    // The active network is cleared and the strategy told within the report itself, so these
    // checks need no wait. The search for the network runs in the background and is waited for
    // below.
    EXPECT_EQ("", Active());
    EXPECT_EQ(1u, Strategy().Count(S::EventConnectionDropped));
    EXPECT_TRUE(recorder->Has("progress m 18"));
    // The network is still in the monitor's list, so the check ends with this event and not with
    // EventNetworkGone.
    ASSERT_TRUE(Strategy().WaitFor(S::EventNetworkStillPresent));
    EXPECT_EQ(0u, Strategy().Count(S::EventNetworkGone));
    EXPECT_GE(Modems().Refreshes(), 1) << "the monitors rescanned after the drop";
    EXPECT_TRUE(NoOperationLeft());
}

TEST_F(VoravEzivazoConnectTest, NetworkGoneAtACheck)
{
    ManagerDelays delays = FastDelays();
    // The check pauses before it looks, which leaves time to remove the network after the drop.
    // The delays must be set before the drop starts the check.
    delays.dropCheckPeriod = 50;
    Manager().SetDelays(delays);
    TestNetworkPtr m = Modem(L"m");
    Modems().Add(m);
    ASSERT_EQ(NoError, Manager().Connect());
    // The drop comes before the removal, so m is no longer active when it vanishes. Its absence is
    // then found by the check, not handled as the loss of an active network.
    m->Drop(Disconnected);
    Modems().Remove(L"m");
    ASSERT_TRUE(Strategy().WaitFor(S::EventNetworkGone));
    EXPECT_EQ(0u, Strategy().Count(S::EventNetworkStillPresent));
    EXPECT_TRUE(NoOperationLeft());
}

TEST_F(VoravEzivazoConnectTest, ReportsThatAreNoDrop)
{
    TestNetworkPtr m = Modem(L"m");
    TestNetworkPtr other = Modem(L"other", 10);
    Modems().Add(m);
    Modems().Add(other);
    ASSERT_EQ(NoError, Manager().Connect());
    // Each report lacks something a drop needs: the first and third come from the active network
    // but with states that do not end a connection, the second has an error state but comes from a
    // network that is not active.
    m->Drop(NeedAdminCredentials);
    other->Drop(Error);
    m->Drop(Connecting);
    EXPECT_EQ("m", Active());
    EXPECT_EQ(0u, Strategy().Count(S::EventConnectionDropped));
}

// Two walks overlap: one runs while another waits for it. When the first
// ends, the second's failure reports are not taken for a drop of its
// candidate.
TEST_F(VoravEzivazoConnectTest, OverlappingWalksKeepTheirOwnConnectingFlag)
{
    TestNetworkPtr first = Modem(L"first");
    TestNetworkPtr second = Modem(L"second");
    // With hang set, the connect stays inside the network until Release() and only then returns
    // DialingFailed, so the first walk lasts as long as the test wants.
    ConnectScript hanging = ConnectScript::Fails(DialingFailed, Dialing);
    hanging.hang = true;
    first->SetScript(hanging);
    second->SetScript(ConnectScript::Fails(DialingFailed, ErrorDialing));
    Modems().Add(first);
    Modems().Add(second);

    // This overload walks the list it is given, so each thread has exactly one candidate of its
    // own.
    std::thread one([&] { Manager().Connect(NetworkList{first}, true); });
    // The first walk must be inside its connect before the second thread starts, or the second
    // could go first.
    ASSERT_TRUE(first->WaitHanging());
    // Zero means that the second thread has not run yet; its id is needed to see where it blocks.
    std::atomic<pid_t> tid(0);
    std::atomic<int> result(-1);
    std::thread two([&] {
        tid = kxtest::ThreadId();
        result = Manager().Connect(NetworkList{second}, true);
    });
    ASSERT_TRUE(kxtest::WaitFor([&] { return tid != 0; }));
    // Without this wait the first walk could end before the second had begun, and the test would
    // pass without any overlap.
    ASSERT_TRUE(kxtest::WaitUntilBlockedInLock(tid)) << "the second walk waits for the first";
    first->Release();
    one.join();
    two.join();
    EXPECT_EQ(DialingFailed, result);
    EXPECT_EQ(1, second->Connects());
    EXPECT_EQ(0u, Strategy().Count(S::EventConnectionDropped)) << "the second walk's failure is no drop";
    EXPECT_EQ("", Active());
}

// Disconnections count, so that the first of two to end does not clear the
// flag under the other.
TEST(PendingFlagTest, StaysSetWhileAnyHolderIsInside)
{
    detail::PendingFlag flag;
    EXPECT_FALSE(flag.IsSet());
    {
        // The holders count 1, 2, 1 and 0 through the two scopes; the flag is set while the count
        // is above zero.
        detail::PendingFlag::Scope a(flag);
        {
            detail::PendingFlag::Scope b(flag);
            EXPECT_TRUE(flag.IsSet());
        }
        EXPECT_TRUE(flag.IsSet()) << "one holder left";
    }
    EXPECT_FALSE(flag.IsSet());
    // The count is 0 here and must stay 0. If it fell to -1, the next Enter() would only bring it
    // back to 0 and the flag would read as clear with a holder inside.
    flag.Leave();
    flag.Enter();
    EXPECT_TRUE(flag.IsSet()) << "a stray leave does not go below zero";
}

TEST_F(VoravEzivazoConnectTest, AutomaticConnectionTriesTheAutomaticList)
{
    StrategyConfig config;
    // Puts Wi-Fi networks on the automatic list, so the mere appearance of w starts a connection;
    // the test calls no connect for it.
    config.autoFirst = TechnologyWifi;
    SetStrategy(config);
    TestNetworkPtr w = WifiNet(L"w");
    Wifi().Add(w);
    ASSERT_TRUE(kxtest::WaitFor([&] { return Active() == "w" && w->IsConnected(); }));
    // Lets the automatic attempt end first, so that the user's connect below meets a finished
    // connection and not one under way.
    EXPECT_TRUE(NoOperationLeft());
    // The user's connect replaces an automatic connection.
    TestNetworkPtr m = Modem(L"m");
    Modems().Add(m);
    EXPECT_EQ(NoError, Manager().Connect());
    EXPECT_EQ("m", Active());
    EXPECT_EQ(1, w->Disconnects());

    // Switched off, no attempt is made.
    Manager().EnableAutoConnection(false);
    // Returns NoNetwork although w is still present and on the automatic list: the switch is
    // checked on a direct call too.
    EXPECT_EQ(NoNetwork, Manager().AutoConnect());
}

TEST_F(VoravEzivazoConnectTest, BurstOfRequestsIsBounded)
{
    ManagerDelays delays = FastDelays();
    // Long enough that no request leaves its wait during the test, which keeps the operation count
    // steady.
    delays.autoConnection = 60000;
    Manager().SetDelays(delays);
    // Operations left from the start would count towards the limit, so the burst begins at zero.
    ASSERT_TRUE(NoOperationLeft());
    for (int i = 0; i < 5; ++i)
        Manager().RequestAutoConnect();
    // Requests made with 0, 1, 2 and 3 operations live are accepted, which gives 4; the fifth
    // finds 4 live and is dropped.
    EXPECT_EQ(4u, Manager().GetOperationCount()) << "a request beyond three live operations is dropped";
    // Stop cuts their waits short.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Manager().Stop());
    // Well below the 60000 of the wait, so passing shows that the stop woke the operations.
    EXPECT_LT(kxtest::ElapsedMs(start), 20000);
    EXPECT_EQ(0u, Manager().GetOperationCount());
}

TEST_F(VoravEzivazoConnectTest, RoamingQuestionAnsweredLater)
{
    TestNetworkPtr roaming = Abroad();
    Modems().Add(roaming);
    // The answer comes with the third question; the first two are left open, and the attempt has
    // to go on asking.
    recorder->AnswerRoaming(RoamingAccepted, 3);
    EXPECT_EQ(NoError, Manager().Connect());
    EXPECT_EQ(3, recorder->RoamingQuestions()) << "asked again until answered";
    EXPECT_EQ("abroad", Active());
}

TEST_F(VoravEzivazoConnectTest, RoamingQuestionRefused)
{
    TestNetworkPtr roaming = Abroad();
    Modems().Add(roaming);
    recorder->AnswerRoaming(RoamingRefused);
    // The refusal is the result of the connect itself, and the network never becomes active.
    EXPECT_EQ(RoamingConnectionError, Manager().Connect());
    EXPECT_TRUE(recorder->Has("progress abroad 27"));
    EXPECT_EQ("", Active());
}

// Nobody answers: the attempt does not hold the connect lock for ever.
TEST_F(VoravEzivazoConnectTest, UnansweredRoamingQuestionEndsRefused)
{
    ManagerDelays delays = FastDelays();
    // No answer is set on the recorder, so only this limit can end the question.
    delays.roamingLimit = 200;
    Manager().SetDelays(delays);
    TestNetworkPtr roaming = Abroad();
    Modems().Add(roaming);
    std::atomic<int> result(-1);
    // Without an end of its own the question ends only with the stop.
    ASSERT_TRUE(kxtest::FinishesWithin(
        std::chrono::seconds(10), [&] { result = Manager().Connect(); }, [&] { Manager().Stop(); }))
        << "the question ends by itself";
    EXPECT_EQ(RoamingConnectionError, result);
    EXPECT_TRUE(recorder->Has("progress abroad 27"));
    EXPECT_TRUE(kxtest::Log().Contains(L"unanswered after"));
    // More than one question shows that the manager kept asking until the limit and did not give
    // up after the first.
    EXPECT_GT(recorder->RoamingQuestions(), 1);
}

TEST_F(VoravEzivazoConnectTest, StopEndsAPendingRoamingQuestionAtOnce)
{
    TestNetworkPtr roaming = Abroad();
    Modems().Add(roaming);
    std::atomic<int> result(-1);
    std::thread attempt([&] { result = Manager().Connect(); });
    // The second question proves that the attempt is in its repeated asking when the stop comes.
    ASSERT_TRUE(recorder->WaitFor("roaming abroad", 2));
    const auto start = std::chrono::steady_clock::now();
    Manager().Stop();
    attempt.join();
    EXPECT_LT(kxtest::ElapsedMs(start), 20000);
    // A stop during the question ends like a refusal, with the same result and progress line, and
    // not as Cancelled.
    EXPECT_EQ(RoamingConnectionError, result);
    EXPECT_TRUE(recorder->Has("progress abroad 27"));
}

TEST_F(VoravEzivazoConnectTest, TechnologyNoLongerAllowedIsDisconnected)
{
    TestNetworkPtr m = Modem(L"m");
    Modems().Add(m);
    ASSERT_EQ(NoError, Manager().Connect());
    // The counter-check: a mask that still includes modems must leave the connection alone.
    Manager().SetAllowedNetworks(TechnologyAll);
    EXPECT_EQ("m", Active());
    // Modems fall out of the mask, so m is disconnected before the call returns. The strategy is
    // not told, since this is not the user's disconnection.
    Manager().SetAllowedNetworks(TechnologyWifi);
    EXPECT_EQ("", Active());
    EXPECT_EQ(1, m->Disconnects());
    EXPECT_TRUE(kxtest::Log().Contains(L"Network m no longer managed"));
    EXPECT_EQ(0u, Strategy().Count(S::EventUserDisconnect));
}

// The monitor reports the active network lost on its own thread (for a
// modem, the device manager's event thread): it is not held up by the
// network's disconnection, which runs in the background.
TEST_F(VoravEzivazoConnectTest, LossOfTheActiveNetworkDoesNotHoldTheMonitor)
{
    TestNetworkPtr m = Modem(L"m");
    Modems().Add(m);
    ASSERT_EQ(NoError, Manager().Connect());
    // Set before the removal, so that the disconnection it causes blocks until Release(). If it
    // ran on the monitor's thread, Remove() would not return.
    m->HangDisconnect(true);
    recorder->Clear();
    ASSERT_TRUE(kxtest::FinishesWithin(
        std::chrono::seconds(10), [&] { Modems().Remove(L"m"); }, [&] { m->Release(); }))
        << "the monitor's report returns while the disconnection hangs";
    ASSERT_TRUE(m->WaitHanging()) << "the disconnection runs meanwhile";
    m->Release();
    // The disconnection's own reports come from the pool meanwhile.
    Lines told = recorder->Lines();
    // Progress lines may fall anywhere between the others, so they are taken out before the order
    // is compared.
    told.erase(std::remove_if(told.begin(), told.end(),
                              [](const std::string& l) { return l.compare(0, 9, "progress ") == 0; }),
               told.end());
    // The lists are rebuilt before the listeners hear of the loss, and the loss of the connection
    // is told before that of the network.
    EXPECT_EQ((Lines{"lists", "connected-lost m", "lost m"}), told);
    // The background disconnection clears the active network, so this has to be waited for after
    // the release.
    ASSERT_TRUE(kxtest::WaitFor([&] { return Active().empty(); }));
    EXPECT_EQ(1, m->Disconnects());
    EXPECT_EQ(0u, Strategy().Count(S::EventConnectionDropped));
    EXPECT_TRUE(NoOperationLeft());
}

namespace {

class VoravEzivazoDefaultDelaysTest : public ConnectFixture
{
protected:
    // Passes default-constructed delays in place of FastDelays(); the rest of the set-up is the
    // same.
    VoravEzivazoDefaultDelaysTest() : ConnectFixture(ManagerDelays()) {}
};

} // namespace

// With the program's own delays (3 s before an automatic attempt, 5 s
// pauses of the check after a drop), a stop right after a drop does not
// wait for them.
TEST_F(VoravEzivazoDefaultDelaysTest, StopCutsTheWaitsAfterADrop)
{
    StrategyConfig config;
    // With modems on the automatic list the drop queues an automatic attempt besides the check, so
    // both kinds of wait are pending at the stop.
    config.autoFirst = TechnologyModem;
    SetStrategy(config);
    TestNetworkPtr m = Modem(L"m");
    Modems().Add(m);
    ASSERT_EQ(NoError, Manager().Connect());
    m->Drop(Disconnected);
    // At least two and not exactly two: an attempt queued when m appeared may still be in its 3 s
    // wait.
    ASSERT_GE(Manager().GetOperationCount(), 2u) << "the check and an automatic attempt";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Manager().Stop());
    // 2500 ms is below both the 3 s and the 5 s wait, so neither can have run its full length.
    EXPECT_LT(kxtest::ElapsedMs(start), 2500) << "the first pause alone is 5 s";
    EXPECT_EQ(0u, Manager().GetOperationCount());
}
