// The statistics facade's record types: NetworkStatistic, one connection (or
// one total) of any technology, as a monitor presents its store's record;
// StatisticsSummary, the seven summed values; and the provider interface a
// monitor implements over its technology's store.
//
// Records are owned through smart pointers and outlive the provider that
// made them; a record over a live connection reads its values under that
// connection's own lock. Units are the technology store's.
#pragma once

#include "voravezivazo/VoravEzivazoTypes.h"
#include "toolkit/core/Export.h"
#include "toolkit/data/DateTime.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <list>
#include <utility>
#include <vector>

namespace VoravEzivazo {

class KX_EXPORT NetworkStatistic
{
public:
    explicit NetworkStatistic(const TString<wchar_t>& key) : m_key(key) {}
    virtual ~NetworkStatistic() {}

    virtual const TString<wchar_t>& GetNetworkName() const = 0;
    virtual const Toolkit::DateTime& GetDate() const = 0;
    virtual unsigned long long GetDuration() const = 0;
    virtual unsigned long long GetReceivedBytes() const = 0;
    virtual unsigned long long GetEmittedBytes() const = 0;
    // Received plus emitted.
    virtual unsigned long long GetVolume() const = 0;
    virtual unsigned long long GetReceptionSpeed() const = 0;
    virtual unsigned long long GetEmittionSpeed() const = 0;
    virtual unsigned long long GetReceptionSpeedMax() const = 0;
    virtual unsigned long long GetEmittionSpeedMax() const = 0;
    virtual bool IsRoaming() const = 0;

    // The key of the network it belongs to; empty for stored records.
    const TString<wchar_t>& GetNetworkKey() const { return m_key; }

protected:
    TString<wchar_t> m_key;
};

typedef Toolkit::smart_ptr<NetworkStatistic, Toolkit::smart_ptr_policy> NetworkStatisticPtr;
typedef std::vector<NetworkStatisticPtr> NetworkStatisticList;

struct KX_EXPORT StatisticsSummary
{
    StatisticsSummary();
    // The seven values of `statistic`, read in field order.
    explicit StatisticsSummary(const NetworkStatistic& statistic);

    unsigned long long m_duration;
    unsigned long long m_receivedBytes;
    unsigned long long m_emittedBytes;
    unsigned long long m_receptionSpeed;
    unsigned long long m_emittionSpeed;
    unsigned long long m_receptionSpeedMax;
    unsigned long long m_emittionSpeedMax;
};

typedef Toolkit::smart_ptr<StatisticsSummary, Toolkit::smart_ptr_policy> StatisticsSummaryPtr;
typedef Toolkit::smart_ptr<Toolkit::DateTime, Toolkit::smart_ptr_policy> DateTimePtr;
// (network name, technology) of the networks that have statistics.
typedef std::list<std::pair<TString<wchar_t>, NetworkTechnology> > StatisticNetworkList;

// One technology's provider. Every operation appends to its output (none
// clears it first); a store that cannot be read contributes nothing.
class KX_EXPORT NetworkStatisticsManagerStub
{
public:
    virtual ~NetworkStatisticsManagerStub() {}
    virtual NetworkTechnology GetTechnology() const = 0;
    virtual void GetNetworks(StatisticNetworkList& networks) const = 0;
    // Empty pointers when the store holds nothing.
    virtual void GetDateRange(DateTimePtr& first, DateTimePtr& last) const = 0;
    virtual void GetStatistics(NetworkStatisticList& statistics, const TString<wchar_t>& name) const = 0;
    virtual void GetStatistics(NetworkStatisticList& statistics, const TString<wchar_t>& name,
                               const Toolkit::DateTime& from, const Toolkit::DateTime& to) const = 0;
    virtual void GetStatistics(NetworkStatisticList& statistics) const = 0;
    virtual void GetStatistics(NetworkStatisticList& statistics, const Toolkit::DateTime& from,
                               const Toolkit::DateTime& to) const = 0;
    // One record totalling the period, or an empty pointer.
    virtual void GetStatistic(NetworkStatisticPtr& total, const Toolkit::DateTime& from,
                              const Toolkit::DateTime& to) const = 0;
};

typedef Toolkit::smart_ptr<NetworkStatisticsManagerStub, Toolkit::smart_ptr_policy> NetworkStatisticsManagerStubPtr;

} // namespace VoravEzivazo
