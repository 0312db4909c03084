// The world the test plug-ins of the network choice play, shared between
// the tests and the plug-ins (a library both link, so the plug-ins loaded
// through the real loaders hand their objects to the test): networks whose
// connection procedure is a script, a monitor the test fills, a strategy
// whose answers the test sets and which records every question, and the
// registry of the monitors and strategies alive. Any thread; one lock each.
#pragma once

#include "voravezivazo/Network.h"
#include "voravezivazo/NetworkMonitor.h"
#include "voravezivazo/VoravEzivazoStrategy.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace kxvoravtest {

// How a TestNetwork's Connect goes: the roaming question (the base's), then
// each status reported in order, then, with `hang`, a wait until Release or
// a cancel asked by a listener, then the result.
struct ConnectScript
{
    std::vector<VoravEzivazo::ConnectionStatus> statuses{VoravEzivazo::Init, VoravEzivazo::Connecting,
                                                         VoravEzivazo::Connected};
    VoravEzivazo::ConnectionError result = VoravEzivazo::NoError;
    bool hang = false;

    static ConnectScript Fails(VoravEzivazo::ConnectionError result,
                               VoravEzivazo::ConnectionStatus last = VoravEzivazo::Error);
};

class TestNetwork : public VoravEzivazo::Network
{
public:
    TestNetwork(const std::wstring& key, VoravEzivazo::NetworkType type, unsigned int quality = 50,
                bool roaming = false, bool hidden = false, const std::wstring& name = std::wstring(),
                VoravEzivazo::NetworkProtection protection = VoravEzivazo::ProtectionNone);
    ~TestNetwork() override;

    VoravEzivazo::ConnectionError Connect() override;
    // Reports 11 and 13 when connected (NoError), else NotConnected.
    VoravEzivazo::ConnectionError Disconnect() override;
    VoravEzivazo::NetworkStatisticPtr CreateStats() override;

    void SetScript(const ConnectScript& script);
    // The next Disconnect waits until Release.
    void HangDisconnect(bool hang);
    // Ends a hanging Connect or Disconnect.
    void Release();
    // The link goes down by itself: `status` reported, not connected.
    void Drop(VoravEzivazo::ConnectionStatus status = VoravEzivazo::Disconnected);

    int Connects();
    int Disconnects();
    bool IsConnected();
    // True once a Connect (or Disconnect) is running and waits in its hang.
    bool WaitHanging(int count = 1);
    // "c" per Connect and "d" per Disconnect, in order.
    std::string Calls();

private:
    // Waits until Release.
    void Hang();

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    ConnectScript m_Script;
    bool m_bHangDisconnect = false;
    bool m_bReleased = false;
    bool m_bConnected = false;
    int m_nConnects = 0;
    int m_nDisconnects = 0;
    int m_nHanging = 0;
    std::string m_Calls;
};

typedef Toolkit::smart_ptr<TestNetwork, Toolkit::smart_ptr_policy> TestNetworkPtr;

// A statistics record of fixed values.
class TestStatistic : public VoravEzivazo::NetworkStatistic
{
public:
    TestStatistic(const std::wstring& key, const std::wstring& name, unsigned long long base);
    const TString<wchar_t>& GetNetworkName() const override { return m_name; }
    const Toolkit::DateTime& GetDate() const override { return m_date; }
    unsigned long long GetDuration() const override { return m_base; }
    unsigned long long GetReceivedBytes() const override { return m_base + 1; }
    unsigned long long GetEmittedBytes() const override { return m_base + 2; }
    unsigned long long GetVolume() const override { return 2 * m_base + 3; }
    unsigned long long GetReceptionSpeed() const override { return m_base + 3; }
    unsigned long long GetEmittionSpeed() const override { return m_base + 4; }
    unsigned long long GetReceptionSpeedMax() const override { return m_base + 5; }
    unsigned long long GetEmittionSpeedMax() const override { return m_base + 6; }
    bool IsRoaming() const override { return false; }

private:
    TString<wchar_t> m_name;
    Toolkit::DateTime m_date;
    unsigned long long m_base;
};

// A provider of `technology` with one record of `name` (values from
// `base`), first dates 1 March (modem) or 1 February (others) and last
// dates 20 March or 1 May; nothing at all when `empty`.
class TestStatisticsStub : public VoravEzivazo::NetworkStatisticsManagerStub
{
public:
    TestStatisticsStub(VoravEzivazo::NetworkTechnology technology, const std::wstring& name,
                       unsigned long long base = 1, bool empty = false);
    VoravEzivazo::NetworkTechnology GetTechnology() const override { return m_Technology; }
    void GetNetworks(VoravEzivazo::StatisticNetworkList& networks) const override;
    void GetDateRange(VoravEzivazo::DateTimePtr& first, VoravEzivazo::DateTimePtr& last) const override;
    void GetStatistics(VoravEzivazo::NetworkStatisticList& out, const TString<wchar_t>&) const override { Add(out); }
    void GetStatistics(VoravEzivazo::NetworkStatisticList& out, const TString<wchar_t>&, const Toolkit::DateTime&,
                       const Toolkit::DateTime&) const override
    {
        Add(out);
    }
    void GetStatistics(VoravEzivazo::NetworkStatisticList& out) const override { Add(out); }
    void GetStatistics(VoravEzivazo::NetworkStatisticList& out, const Toolkit::DateTime&,
                       const Toolkit::DateTime&) const override
    {
        Add(out);
    }
    void GetStatistic(VoravEzivazo::NetworkStatisticPtr& total, const Toolkit::DateTime&,
                      const Toolkit::DateTime&) const override;

private:
    void Add(VoravEzivazo::NetworkStatisticList& out) const;
    VoravEzivazo::NetworkTechnology m_Technology;
    std::wstring m_Name;
    unsigned long long m_Base;
    bool m_bEmpty;
};

class TestMonitor : public VoravEzivazo::NetworkMonitor
{
public:
    explicit TestMonitor(VoravEzivazo::NetworkTechnology technology);
    ~TestMonitor() override;

    void DoFirstDispatching() override;
    void Refresh() override;
    VoravEzivazo::NetworkStatisticsManagerStubPtr GetStatisticsManagerStub() const override;

    VoravEzivazo::NetworkTechnology Technology() const { return m_Technology; }
    // Known and reported found.
    void Add(VoravEzivazo::NetworkPtr network);
    // Known but not reported (a network the source had before the first
    // dispatching).
    void Know(VoravEzivazo::NetworkPtr network);
    void Remove(const std::wstring& key);
    void Update(const std::wstring& key, unsigned int quality);
    int Refreshes();

private:
    const VoravEzivazo::NetworkTechnology m_Technology;
    std::mutex m_Mutex;
    int m_nRefreshes = 0;
};

// The answers of the test strategy.
struct StrategyConfig
{
    // The technologies of the first list of each build; the rest goes to
    // the second list. First lists are sorted by type, then quality.
    VoravEzivazo::NetworkTechnology userFirst = VoravEzivazo::TechnologyModem;
    VoravEzivazo::NetworkTechnology autoFirst = VoravEzivazo::TechnologyAll;
    bool allowForced = true;
    // The answer to each AutoConnectionEvent (0 to 8).
    bool answers[9] = {true, true, true, true, true, true, true, true, true};
    // Offers OptionAutoConnection, with this default.
    bool option = false;
    bool optionDefault = true;
};

class TestStrategy : public VoravEzivazo::VoravEzivazoStrategy
{
public:
    TestStrategy();
    ~TestStrategy() override;

    void BuildNetworkList(const VoravEzivazo::NetworkList& all, VoravEzivazo::NetworkList& first,
                          VoravEzivazo::NetworkList& second) const override;
    void BuildAutoNetworkList(const VoravEzivazo::NetworkList& all, VoravEzivazo::NetworkList& first,
                              VoravEzivazo::NetworkList& second) const override;
    bool AllowForcedNetwork(const VoravEzivazo::Network& network) override;
    bool EnableAutoConnectionOnEvent(const VoravEzivazo::Network& network, AutoConnectionEvent event) override;
    void OnOptionUpdated(Option option, bool value) override;
    bool GetOptionDefaultValue(Option option, bool& value) const override;

    // "<event> <network key>" per question, in order.
    std::vector<std::string> Events();
    size_t Count(AutoConnectionEvent event);
    bool WaitFor(AutoConnectionEvent event, size_t times = 1);
    std::vector<std::string> OptionUpdates();

private:
    StrategyConfig Config() const;
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Events;
    std::vector<std::string> m_OptionUpdates;
};

class World
{
public:
    static World& Get();
    // No monitor or strategy registered, default strategy answers.
    void Reset();

    void SetStrategy(const StrategyConfig& config);
    StrategyConfig Strategy();

    // Registry of the plug-ins' objects alive, in order of creation.
    void Add(TestMonitor* monitor);
    void Remove(TestMonitor* monitor);
    void Add(TestStrategy* strategy);
    void Remove(TestStrategy* strategy);
    TestMonitor* Monitor(VoravEzivazo::NetworkTechnology technology);
    size_t MonitorCount();
    TestStrategy* TheStrategy();
    int StrategiesMade();

private:
    World() = default;
    std::mutex m_Mutex;
    StrategyConfig m_Config;
    std::vector<TestMonitor*> m_Monitors;
    std::vector<TestStrategy*> m_Strategies;
    int m_nStrategiesMade = 0;
};

} // namespace kxvoravtest
