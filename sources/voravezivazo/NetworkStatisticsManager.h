// NetworkStatisticsManager: the one way the user interface asks for
// connection statistics, whatever the technology. It keeps one provider per
// technology (the monitors' stubs, registered by the VoravEzivazo manager)
// and answers for one technology (its exact value) or for all of them (0),
// modem before Wi-Fi.
//
// Any thread; every operation holds the manager's lock for its whole run,
// the calls into the providers included, so a provider is never
// unregistered while it answers.
//
// The singleton (s_pInstance) is created before the VoravEzivazo manager
// and dropped after it by the library's module.
#pragma once

#include "voravezivazo/NetworkStatistic.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"

#include <map>

namespace VoravEzivazo {

class KX_EXPORT NetworkStatisticsManager
{
public:
    NetworkStatisticsManager();
    virtual ~NetworkStatisticsManager();

    // A later stub of the same technology replaces the earlier one; an
    // empty pointer is ignored.
    void Register(NetworkStatisticsManagerStubPtr stub);
    // Removes the entry of the stub's technology, whichever object it holds.
    void Unregister(NetworkStatisticsManagerStubPtr stub);

    // Each clears its output first; a technology without provider gives
    // nothing.
    void GetNetworks(StatisticNetworkList& networks, NetworkTechnology technology) const;
    // Over all technologies: the earliest first date and the latest last
    // date.
    void GetDateRange(DateTimePtr& first, DateTimePtr& last, NetworkTechnology technology) const;
    void GetStatistics(NetworkStatisticList& statistics, const TString<wchar_t>& name,
                       NetworkTechnology technology) const;
    void GetStatistics(NetworkStatisticList& statistics, const TString<wchar_t>& name, const Toolkit::DateTime& from,
                       const Toolkit::DateTime& to, NetworkTechnology technology) const;
    void GetStatistics(NetworkStatisticList& statistics, NetworkTechnology technology) const;
    void GetStatistics(NetworkStatisticList& statistics, const Toolkit::DateTime& from, const Toolkit::DateTime& to,
                       NetworkTechnology technology) const;
    // Over all technologies durations, bytes and current speeds add up;
    // each highest speed is the highest of the providers'. Empty when no
    // provider has anything.
    void GetStatistic(StatisticsSummaryPtr& summary, const Toolkit::DateTime& from, const Toolkit::DateTime& to,
                      NetworkTechnology technology) const;

    static Toolkit::smart_ptr<NetworkStatisticsManager, Toolkit::smart_ptr_policy>* s_pInstance;

    NetworkStatisticsManager(const NetworkStatisticsManager&) = delete;
    NetworkStatisticsManager& operator=(const NetworkStatisticsManager&) = delete;

private:
    typedef std::map<NetworkTechnology, NetworkStatisticsManagerStubPtr> StubMap;

    // Calls `f(stub)` on the provider of `technology`, or on every provider
    // in technology order for 0; the caller holds the lock.
    template <class F>
    void ForSelected(NetworkTechnology technology, F f) const;

    mutable Toolkit::Mutex m_mutex;
    StubMap m_stubs;
};

typedef Toolkit::smart_ptr<NetworkStatisticsManager, Toolkit::smart_ptr_policy> NetworkStatisticsManagerPtr;

} // namespace VoravEzivazo
