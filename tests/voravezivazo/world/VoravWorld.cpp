/*
 * Plays scripted networks, monitors and a strategy, and lets a test steer them while other threads
 * use them. Monitors and strategies enter the World registry in their constructors and leave it in
 * their destructors, which is how a test reaches the objects a plug-in made. Answers flow the
 * other way: the test stores a StrategyConfig in World, and the strategy reads a copy at each
 * question. Connect and Disconnect hold the connection mutex for their whole run, while a
 * network's m_Mutex is held for its fields only and never while listeners are called, since
 * std::mutex cannot be locked twice by one thread.
 */
#include "world/VoravWorld.h"

#include "support/Wait.h"

#include <algorithm>

namespace kxvoravtest {

using namespace VoravEzivazo;

ConnectScript ConnectScript::Fails(ConnectionError result, ConnectionStatus last)
{
    // Starts from the default script and replaces the whole status list, so neither Connecting nor
    // Connected is reported unless given as `last`. With the default `last`, listeners get Init,
    // then Error.
    ConnectScript script;
    script.statuses = {Init, last};
    script.result = result;
    return script;
}

TestNetwork::TestNetwork(const std::wstring& key, NetworkType type, unsigned int quality, bool roaming, bool hidden,
                         const std::wstring& name, NetworkProtection protection)
    : Network(key, L"test device", name.empty() ? key : name, type, protection, quality, roaming, hidden)
{
}

TestNetwork::~TestNetwork() {}

// The attempt is counted and logged before the roaming question, so a refused one still shows in
// Connects and Calls. A refusal or a cancel returns without touching m_bConnected.
ConnectionError TestNetwork::Connect()
{
    Toolkit::MutexLocker lock(m_connectionMutex);
    // Copied under the lock, so a SetScript made during the run takes effect at the next Connect.
    ConnectScript script;
    {
        std::lock_guard<std::mutex> l(m_Mutex);
        ++m_nConnects;
        m_Calls += "c";
        script = m_Script;
    }
    if (SendRoamingConnectionRequested())
        return RoamingConnectionError;
    bool cancel = false;
    for (ConnectionStatus status : script.statuses) {
        SendConnectionProgress(status, cancel);
        if (cancel)
            break;
    }
    // Only a cancel given during the status loop skips the wait; once waiting, it takes a Release
    // to go on.
    if (script.hang && !cancel)
        Hang();
    if (cancel) {
        bool ignored = false;
        SendConnectionProgress(Disconnected, ignored);
        return Cancelled;
    }
    std::lock_guard<std::mutex> l(m_Mutex);
    // Interrupted counts as connected too, so a later Disconnect runs its full course instead of
    // returning NotConnected. The flag is set after the statuses, so a listener being told
    // Connected can still read false from IsConnected.
    m_bConnected = script.result == NoError || script.result == Interrupted;
    return script.result;
}

void TestNetwork::Hang()
{
    std::unique_lock<std::mutex> l(m_Mutex);
    ++m_nHanging;
    m_Changed.notify_all();
    // The wait gives up m_Mutex, which lets Release and WaitHanging in. A Release that came
    // earlier is kept in m_bReleased and ends this wait at once.
    m_Changed.wait(l, [&] { return m_bReleased; });
    // Uses up the release, so the next hang needs a new one.
    m_bReleased = false;
    --m_nHanging;
}

ConnectionError TestNetwork::Disconnect()
{
    Toolkit::MutexLocker lock(m_connectionMutex);
    bool connected = false;
    bool hang = false;
    {
        std::lock_guard<std::mutex> l(m_Mutex);
        ++m_nDisconnects;
        m_Calls += "d";
        connected = m_bConnected;
        hang = m_bHangDisconnect;
    }
    if (!connected)
        return NotConnected;
    // Filled by the listeners but not looked at: a disconnect cannot be cancelled.
    bool cancel = false;
    SendConnectionProgress(Disconnecting, cancel);
    if (hang)
        Hang();
    {
        // Cleared before Disconnected is reported, so a listener of that status reads false from
        // IsConnected. During the hang above it still reads true.
        std::lock_guard<std::mutex> l(m_Mutex);
        m_bConnected = false;
    }
    SendConnectionProgress(Disconnected, cancel);
    return NoError;
}

NetworkStatisticPtr TestNetwork::CreateStats()
{
    // Base 10 gives duration 10, received 11, emitted 12 and volume 2 * 10 + 3 = 23, the sum of
    // the two byte counts.
    return NetworkStatisticPtr(new TestStatistic(GetKey(), GetName(), 10));
}

void TestNetwork::SetScript(const ConnectScript& script)
{
    std::lock_guard<std::mutex> l(m_Mutex);
    m_Script = script;
}

void TestNetwork::HangDisconnect(bool hang)
{
    std::lock_guard<std::mutex> l(m_Mutex);
    m_bHangDisconnect = hang;
}

void TestNetwork::Release()
{
    std::lock_guard<std::mutex> l(m_Mutex);
    m_bReleased = true;
    m_Changed.notify_all();
}

void TestNetwork::Drop(ConnectionStatus status)
{
    {
        std::lock_guard<std::mutex> l(m_Mutex);
        m_bConnected = false;
    }
    // The status is reported even if the network was not connected, and a listener's cancel has no
    // effect.
    bool cancel = false;
    SendConnectionProgress(status, cancel);
}

int TestNetwork::Connects()
{
    std::lock_guard<std::mutex> l(m_Mutex);
    return m_nConnects;
}

int TestNetwork::Disconnects()
{
    std::lock_guard<std::mutex> l(m_Mutex);
    return m_nDisconnects;
}

bool TestNetwork::IsConnected()
{
    std::lock_guard<std::mutex> l(m_Mutex);
    return m_bConnected;
}

bool TestNetwork::WaitHanging(int count)
{
    std::unique_lock<std::mutex> l(m_Mutex);
    // Gives false after 20 seconds, so a test fails rather than blocks when no hang begins.
    return m_Changed.wait_for(l, std::chrono::seconds(20), [&] { return m_nHanging >= count; });
}

std::string TestNetwork::Calls()
{
    std::lock_guard<std::mutex> l(m_Mutex);
    return m_Calls;
}

TestStatistic::TestStatistic(const std::wstring& key, const std::wstring& name, unsigned long long base)
    : NetworkStatistic(key), m_name(name), m_date(2026, 3, 1, 12, 0, 0), m_base(base)
{
}

TestStatisticsStub::TestStatisticsStub(NetworkTechnology technology, const std::wstring& name,
                                       unsigned long long base, bool empty)
    : m_Technology(technology), m_Name(name), m_Base(base), m_bEmpty(empty)
{
}

void TestStatisticsStub::GetNetworks(StatisticNetworkList& networks) const
{
    networks.push_back(std::make_pair(m_Name, m_Technology));
}

void TestStatisticsStub::GetDateRange(DateTimePtr& first, DateTimePtr& last) const
{
    // Both pointers stay as the caller passed them.
    if (m_bEmpty)
        return;
    const bool modem = m_Technology == TechnologyModem;
    // The modem range (within month 3) lies inside the other one (months 2 to 5), so a range
    // spanning both kinds takes its two ends from the other stub.
    first = DateTimePtr(new Toolkit::DateTime(2026, modem ? 3 : 2, 1, 0, 0, 0));
    last = DateTimePtr(new Toolkit::DateTime(2026, modem ? 3 : 5, modem ? 20 : 1, 0, 0, 0));
}

void TestStatisticsStub::GetStatistic(NetworkStatisticPtr& total, const Toolkit::DateTime&,
                                      const Toolkit::DateTime&) const
{
    // The asked range is ignored; an empty stub resets `total` to null.
    total = m_bEmpty ? NetworkStatisticPtr() : NetworkStatisticPtr(new TestStatistic(L"", m_Name, m_Base));
}

void TestStatisticsStub::Add(NetworkStatisticList& out) const
{
    if (!m_bEmpty)
        out.push_back(NetworkStatisticPtr(new TestStatistic(L"", m_Name, m_Base)));
}

TestMonitor::TestMonitor(NetworkTechnology technology) : m_Technology(technology)
{
    World::Get().Add(this);
}

TestMonitor::~TestMonitor()
{
    World::Get().Remove(this);
}

void TestMonitor::DoFirstDispatching()
{
    NetworkList known;
    // Listed before the dispatch mutex is taken; a network that Add brings in after this point is
    // not in `known` and is reported by Add itself.
    GetNetworks(known);
    Toolkit::MutexLocker dispatch(m_dispatchMutex);
    for (const NetworkPtr& network : known)
        SendNetworkFound(*network);
}

void TestMonitor::Refresh()
{
    std::lock_guard<std::mutex> l(m_Mutex);
    ++m_nRefreshes;
}

int TestMonitor::Refreshes()
{
    std::lock_guard<std::mutex> l(m_Mutex);
    return m_nRefreshes;
}

NetworkStatisticsManagerStubPtr TestMonitor::GetStatisticsManagerStub() const
{
    // The bases are far enough apart to tell the sources in a sum: volume is 203 for the modem and
    // 2003 for the others, 2206 together.
    return NetworkStatisticsManagerStubPtr(
        new TestStatisticsStub(m_Technology, m_Technology == TechnologyModem ? L"modem profile" : L"wifi ssid",
                               m_Technology == TechnologyModem ? 100 : 1000));
}

void TestMonitor::Know(NetworkPtr network)
{
    Toolkit::MutexLocker lock(m_networksMutex);
    // A network already known under the same key is replaced.
    m_networks[network->GetKey()] = network;
}

void TestMonitor::Add(NetworkPtr network)
{
    {
        // The lock order is m_dispatchMutex, then m_networksMutex inside Know. The dispatch mutex
        // is released before the network is reported.
        Toolkit::MutexLocker dispatch(m_dispatchMutex);
        Know(network);
    }
    SendNetworkFound(*network);
}

void TestMonitor::Remove(const std::wstring& key)
{
    ForgetNetwork(key);
}

void TestMonitor::Update(const std::wstring& key, unsigned int quality)
{
    // An unknown key is ignored. For a known one the name, roaming and hidden values are passed
    // back as read, so the quality is what changes.
    NetworkPtr network = GetNetwork(key);
    if (network)
        UpdateNetwork(*network, network->GetName(), 0, quality, network->IsRoaming(), network->IsHidden());
}

namespace {

// Higher type values come first, then higher quality: within one type, 70 goes before 40.
bool BySubtypeThenQuality(const NetworkPtr& a, const NetworkPtr& b)
{
    if (a->GetType() != b->GetType())
        return a->GetType() > b->GetType();
    return a->GetLinkQuality() > b->GetLinkQuality();
}

void Split(const NetworkList& all, NetworkTechnology technologies, NetworkList& first, NetworkList& second)
{
    first.clear();
    second.clear();
    for (const NetworkPtr& network : all)
        ((network->GetType() & technologies) != 0 ? first : second).push_back(network);
    // Stable, so networks equal in type and quality keep their order from `all`. The second list
    // is not sorted and keeps that order throughout.
    std::stable_sort(first.begin(), first.end(), BySubtypeThenQuality);
}

std::string Narrow(const TString<wchar_t>& text)
{
    // Converts character by character, which keeps the text only for ASCII keys.
    return std::string(text.begin(), text.end());
}

} // namespace

TestStrategy::TestStrategy()
{
    // Read once, here: the test must set `option` before the strategy is created. The other
    // answers are read at each call and can change later.
    if (World::Get().Strategy().option)
        m_options.push_back(OptionAutoConnection);
    World::Get().Add(this);
}

TestStrategy::~TestStrategy()
{
    World::Get().Remove(this);
}

StrategyConfig TestStrategy::Config() const
{
    return World::Get().Strategy();
}

void TestStrategy::BuildNetworkList(const NetworkList& all, NetworkList& first, NetworkList& second) const
{
    Split(all, Config().userFirst, first, second);
}

void TestStrategy::BuildAutoNetworkList(const NetworkList& all, NetworkList& first, NetworkList& second) const
{
    Split(all, Config().autoFirst, first, second);
}

bool TestStrategy::AllowForcedNetwork(const Network&)
{
    return Config().allowForced;
}

bool TestStrategy::EnableAutoConnectionOnEvent(const Network& network, AutoConnectionEvent event)
{
    {
        std::lock_guard<std::mutex> l(m_Mutex);
        m_Events.push_back(std::to_string(event) + " " + Narrow(network.GetKey()));
    }
    // Events after EventResume have no configured answer and are allowed; the bound also keeps the
    // index inside `answers`.
    return event <= EventResume ? Config().answers[event] : true;
}

void TestStrategy::OnOptionUpdated(Option option, bool value)
{
    std::lock_guard<std::mutex> l(m_Mutex);
    m_OptionUpdates.push_back(std::to_string(option) + "=" + (value ? "1" : "0"));
}

bool TestStrategy::GetOptionDefaultValue(Option option, bool& value) const
{
    if (option != OptionAutoConnection)
        return false;
    value = Config().optionDefault;
    return true;
}

std::vector<std::string> TestStrategy::Events()
{
    std::lock_guard<std::mutex> l(m_Mutex);
    return m_Events;
}

size_t TestStrategy::Count(AutoConnectionEvent event)
{
    // The blank ends the number, so event 1 does not count an entry beginning with "10 ". Events
    // takes the lock, so it must not be held here.
    const std::string prefix = std::to_string(event) + " ";
    size_t n = 0;
    for (const std::string& e : Events())
        n += e.compare(0, prefix.size(), prefix) == 0;
    return n;
}

bool TestStrategy::WaitFor(AutoConnectionEvent event, size_t times)
{
    return kxtest::WaitFor([&] { return Count(event) >= times; }, std::chrono::milliseconds(20000));
}

std::vector<std::string> TestStrategy::OptionUpdates()
{
    std::lock_guard<std::mutex> l(m_Mutex);
    return m_OptionUpdates;
}

World& World::Get()
{
    static World world;
    return world;
}

// Restores the default answers and the creation count. Registered pointers stay until their
// objects' destructors remove them.
void World::Reset()
{
    std::lock_guard<std::mutex> l(m_Mutex);
    m_Config = StrategyConfig();
    m_nStrategiesMade = 0;
}

void World::SetStrategy(const StrategyConfig& config)
{
    std::lock_guard<std::mutex> l(m_Mutex);
    m_Config = config;
}

StrategyConfig World::Strategy()
{
    std::lock_guard<std::mutex> l(m_Mutex);
    return m_Config;
}

void World::Add(TestMonitor* monitor)
{
    std::lock_guard<std::mutex> l(m_Mutex);
    m_Monitors.push_back(monitor);
}

void World::Remove(TestMonitor* monitor)
{
    std::lock_guard<std::mutex> l(m_Mutex);
    m_Monitors.erase(std::remove(m_Monitors.begin(), m_Monitors.end(), monitor), m_Monitors.end());
}

void World::Add(TestStrategy* strategy)
{
    std::lock_guard<std::mutex> l(m_Mutex);
    m_Strategies.push_back(strategy);
    ++m_nStrategiesMade;
}

void World::Remove(TestStrategy* strategy)
{
    std::lock_guard<std::mutex> l(m_Mutex);
    m_Strategies.erase(std::remove(m_Strategies.begin(), m_Strategies.end(), strategy), m_Strategies.end());
}

// The first match in order of creation, or null. The registry does not own the monitor: the
// pointer is good only while the plug-in's object lives.
TestMonitor* World::Monitor(NetworkTechnology technology)
{
    std::lock_guard<std::mutex> l(m_Mutex);
    for (TestMonitor* monitor : m_Monitors)
        if (monitor->Technology() == technology)
            return monitor;
    return nullptr;
}

size_t World::MonitorCount()
{
    std::lock_guard<std::mutex> l(m_Mutex);
    return m_Monitors.size();
}

// The oldest strategy still alive, or null when there is none.
TestStrategy* World::TheStrategy()
{
    std::lock_guard<std::mutex> l(m_Mutex);
    return m_Strategies.empty() ? nullptr : m_Strategies.front();
}

// Counts creations since the last Reset; destroying a strategy does not lower it.
int World::StrategiesMade()
{
    std::lock_guard<std::mutex> l(m_Mutex);
    return m_nStrategiesMade;
}

} // namespace kxvoravtest
