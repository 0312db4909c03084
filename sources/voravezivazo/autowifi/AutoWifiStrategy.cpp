/*
 * Splits the networks it is given into a list to try first and a list for later. The order rests
 * on m_networks, which maps a network name to a saved-profile flag and a forced priority: the
 * constructor fills it from the profile store, the store's events keep the flag current and
 * AllowForcedNetwork stamps the time of the user's choice. That priority also goes to the
 * settings, from where a later run reads it back. Settings are read and written with m_mutex
 * released.
 */
#include "voravezivazo/autowifi/AutoWifiStrategy.h"

#include "voravezivazo/VoravEzivazoManager.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/core/Instance.h"

#include <algorithm>

namespace VoravEzivazo {

const TString<char> AutoWifiStrategy::c_strForcedPriorityKey("awpk");

namespace {

Wifi::ConnectionProfilesManagerPtr Store()
{
    return Toolkit::Instance<Wifi::ConnectionProfilesManager>();
}

// What the sort compares, read once per network.
struct SortEntry
{
    NetworkPtr network;
    unsigned int priority;
    NetworkType type;
    unsigned int quality;
};

} // namespace

AutoWifiStrategy::AutoWifiStrategy()
    : m_forcedPriorityKey(c_strForcedPriorityKey), m_profilesSink(new Wifi::ConnectionProfilesManagerEventSink(*this)),
      m_mutex(false)
{
    Wifi::ConnectionProfilesManagerPtr store = Store();
    if (!store)
        return;
    // Listening starts before the profiles are read, so one saved in between is not missed; if its
    // event comes first, the insert below leaves that entry as it is.
    store->AddListener(m_profilesSink);
    Wifi::ConnectionProfilesManager::ProfileList profiles;
    store->GetProfiles(profiles, true);
    for (const Wifi::ConnectionProfilePtr& profile : profiles) {
        const unsigned int priority = GetForcedNetworkPriority(profile->GetSSID());
        Toolkit::MutexLocker lock(m_mutex);
        m_networks.insert(std::make_pair(profile->GetSSID(), NetworkData{true, priority}));
    }
}

AutoWifiStrategy::~AutoWifiStrategy()
{
    if (Wifi::ConnectionProfilesManagerPtr store = Store())
        store->RemoveListener(m_profilesSink);
}

unsigned int AutoWifiStrategy::PriorityOf(const Toolkit::DateTime& when)
{
    // Each step moves the number two decimal digits left: year 25, month 3, day 14 at 9:05 gives
    // 25, 2503, 250314, 25031409 and 2503140905. Two choices within one minute are equal and fall
    // to the next sort keys.
    unsigned int priority = static_cast<unsigned int>(when.GetYear() % 100);
    priority = priority * 100 + when.GetMonth();
    priority = priority * 100 + when.GetDay();
    priority = priority * 100 + when.GetHour();
    priority = priority * 100 + when.GetMinute();
    return priority;
}

void AutoWifiStrategy::SortNetworks(NetworkList& networks) const
{
    std::vector<SortEntry> entries;
    entries.reserve(networks.size());
    {
        Toolkit::MutexLocker lock(m_mutex);
        for (const NetworkPtr& network : networks) {
            auto it = m_networks.find(network->GetName());
            // The lookup is by name alone; a name absent from the map gets 0 and sorts behind the
            // networks the user has chosen.
            entries.push_back(SortEntry{network, it == m_networks.end() ? 0u : it->second.m_forcedPriority,
                                        network->GetType(), network->GetLinkQuality()});
        }
    }
    // Full ties keep the order they came in. A chosen network with quality 20 goes before an
    // unchosen one with 90, because quality counts only when priority and type are equal.
    std::stable_sort(entries.begin(), entries.end(), [](const SortEntry& a, const SortEntry& b) {
        if (a.priority != b.priority)
            return a.priority > b.priority;
        if (a.type != b.type)
            return a.type > b.type;
        return a.quality > b.quality;
    });
    for (size_t i = 0; i < entries.size(); ++i)
        networks[i] = entries[i].network;
}

void AutoWifiStrategy::BuildNetworkList(const NetworkList& all, NetworkList& first, NetworkList& second) const
{
    first.clear();
    second.clear();
    for (const NetworkPtr& network : all)
        (IsModemNetwork(network->GetType()) ? first : second).push_back(network);
    // The second list is left in the order of the input.
    SortNetworks(first);
}

void AutoWifiStrategy::BuildAutoNetworkList(const NetworkList& all, NetworkList& first, NetworkList& second) const
{
    first.clear();
    second.clear();
    {
        Toolkit::MutexLocker lock(m_mutex);
        for (const NetworkPtr& network : all) {
            bool candidate = false;
            if (IsWifiNetwork(network->GetType()) && !network->IsHidden()) {
                auto it = m_networks.find(network->GetName());
                // Being in the map is not enough: a network the user forced can be there without a
                // profile.
                candidate = it != m_networks.end() && it->second.m_hasProfile;
            }
            (candidate ? first : second).push_back(network);
        }
    }
    SortNetworks(first);
}

bool AutoWifiStrategy::AllowForcedNetwork(const Network& network)
{
    if (!IsWifiNetwork(network.GetType()))
        return false;
    RegisterForcedNetwork(network.GetName());
    return true;
}

bool AutoWifiStrategy::EnableAutoConnectionOnEvent(const Network& network, AutoConnectionEvent event)
{
    switch (event) {
    case EventStart:
    case EventConnectionDropped:
    case EventNetworkStillPresent:
        return false;
    case EventUserDisconnect:
        return !IsWifiNetwork(network.GetType());
    default:
        return true;
    }
}

void AutoWifiStrategy::RegisterForcedNetwork(const TString<wchar_t>& name)
{
    const unsigned int priority = PriorityOf(Toolkit::DateTime());
    {
        Toolkit::MutexLocker lock(m_mutex);
        auto it = m_networks.find(name);
        // A name known only through the user's choice has no profile yet; OnProfileCreated later
        // sets the flag and keeps this priority.
        if (it == m_networks.end())
            m_networks.insert(std::make_pair(name, NetworkData{false, priority}));
        else
            it->second.m_forcedPriority = priority;
    }
    // From year 22 on the number exceeds a signed 32-bit int: 2503140905 is stored as -1791826391,
    // and the cast in GetForcedNetworkPriority brings it back. Without a hive the priority lasts
    // only in memory.
    if (Preferences::DictionaryPtr hive = VoravEzivazoManager::GetPreferences(Toolkit::UTF8::ToUTF8(name)))
        hive->Set(m_forcedPriorityKey, static_cast<int>(priority));
}

unsigned int AutoWifiStrategy::GetForcedNetworkPriority(const TString<wchar_t>& name)
{
    int stored = 0;
    Preferences::DictionaryPtr hive = VoravEzivazoManager::GetPreferences(Toolkit::UTF8::ToUTF8(name));
    if (!hive || !hive->Get(m_forcedPriorityKey, stored))
        return 0;
    return static_cast<unsigned int>(stored);
}

unsigned int AutoWifiStrategy::GetForcedNetworkPriorityFast(const TString<wchar_t>& name) const
{
    Toolkit::MutexLocker lock(m_mutex);
    auto it = m_networks.find(name);
    return it == m_networks.end() ? 0 : it->second.m_forcedPriority;
}

void AutoWifiStrategy::OnProfileCreated(const Wifi::ConnectionProfile& profile)
{
    const TString<wchar_t> ssid = profile.GetSSID();
    const unsigned int priority = GetForcedNetworkPriority(ssid);
    {
        Toolkit::MutexLocker lock(m_mutex);
        auto it = m_networks.find(ssid);
        // The stored priority serves new names only; a known entry keeps the one in memory, which
        // may be newer than the settings.
        if (it == m_networks.end())
            m_networks.insert(std::make_pair(ssid, NetworkData{true, priority}));
        else
            it->second.m_hasProfile = true;
    }
    RebuildNetworksList();
}

void AutoWifiStrategy::OnProfileDeleted(const TString<wchar_t>& ssid)
{
    {
        Toolkit::MutexLocker lock(m_mutex);
        auto it = m_networks.find(ssid);
        // The entry stays, so its priority is still there if a profile is saved again.
        if (it != m_networks.end())
            it->second.m_hasProfile = false;
    }
    RebuildNetworksList();
}

} // namespace VoravEzivazo
