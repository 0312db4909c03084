/*
 * Holds what a test sets for the Wi-Fi plug-in and what the plug-in reports back, in one
 * process-wide object behind one mutex. A test sets adapters, networks, flags and job scripts; the
 * plug-in's side reads them as copies and answers through counters keyed by build or call name.
 * The same lock covers both directions, so a reader sees each setting whole, but two successive
 * calls may see different states. A test that needs a fresh start calls Reset before it sets
 * anything, since the object outlives it.
 */
#include "WifiWorld.h"

#include <algorithm>

namespace kxwifitest {

JobScript JobScript::Connects(std::vector<Wifi::ConnectionStatus> statuses)
{
    JobScript script;
    for (Wifi::ConnectionStatus status : statuses)
        script.steps.push_back(Step{status, 0});
    // With watch set the job stays up after its last status, until a stop is asked for or DropLink
    // is called for its network.
    script.watch = true;
    return script;
}

World& World::Get()
{
    // Allocated once and never deleted, so a plug-in object destroyed late in the program's exit
    // can still report here. The language makes this first initialisation thread-safe.
    static World* world = new World();
    return *world;
}

void World::Reset()
{
    // The gates open before the lock is taken, so a job let through can call World without finding
    // the mutex held by the opening itself.
    m_PollGate.Open();
    m_EndGate.Open();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Adapters.clear();
    m_Networks.clear();
    m_bAutoRefresh = true;
    m_bThirdParty = false;
    m_bNoJob = false;
    m_Refused.clear();
    m_Jobs.clear();
    m_Drops.clear();
    m_nPasses = 0;
    m_nRescans = 0;
    m_Calls.clear();
    m_Unloads.clear();
    // m_Alive and m_Notifiers are left as they are, because their entries follow objects that may
    // outlive a Reset. Were a count of 1 cleared here, the later ObjectGone would bring it to -1.
    m_AliveAtUnload.clear();
}

void World::SetAdapters(const std::vector<std::string>& adapters)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Adapters = adapters;
}

std::vector<std::string> World::Adapters()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Adapters;
}

void World::SetNetwork(const WorldNetwork& network)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The SSID alone is the key: a second network of the same SSID replaces the first even with
    // another bssid or adapter, and keeps its place in the list.
    for (WorldNetwork& n : m_Networks)
        if (n.ssid == network.ssid) {
            n = network;
            return;
        }
    m_Networks.push_back(network);
}

void World::RemoveNetwork(const std::wstring& ssid)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Networks.erase(std::remove_if(m_Networks.begin(), m_Networks.end(),
                                    [&](const WorldNetwork& n) { return n.ssid == ssid; }),
                     m_Networks.end());
}

std::vector<WorldNetwork> World::Networks()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Networks;
}

#define KX_WORLD_FLAG(Set, Get, member)                 \
    void World::Set(bool on)                            \
    {                                                   \
        std::lock_guard<std::mutex> lock(m_Mutex);      \
        member = on;                                    \
    }                                                   \
    bool World::Get()                                   \
    {                                                   \
        std::lock_guard<std::mutex> lock(m_Mutex);      \
        return member;                                  \
    }

KX_WORLD_FLAG(SetAutoRefresh, AutoRefresh, m_bAutoRefresh)
KX_WORLD_FLAG(SetThirdPartyManaged, ThirdPartyManaged, m_bThirdParty)
KX_WORLD_FLAG(SetNoJob, NoJob, m_bNoJob)

#undef KX_WORLD_FLAG

void World::SetRefused(const std::string& build, bool refused)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (refused)
        m_Refused.insert(build);
    else
        m_Refused.erase(build);
}

bool World::Refused(const std::string& build)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Refused.count(build) != 0;
}

void World::SetJob(const std::wstring& ssid, const JobScript& script)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Jobs[ssid] = script;
    // A drop still pending for this network is forgotten, or it would end the new script's job at
    // once.
    m_Drops.erase(ssid);
}

JobScript World::Job(const std::wstring& ssid)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A network without a script gets the default job: Associating, Authenticating, Connected,
    // then watching. Using find leaves the map unchanged.
    auto it = m_Jobs.find(ssid);
    return it == m_Jobs.end() ? JobScript::Connects() : it->second;
}

void World::DropLink(const std::wstring& ssid)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Drops are a set, so two calls before the job looks count as one.
    m_Drops.insert(ssid);
}

bool World::TakeLinkDrop(const std::wstring& ssid)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Taking the drop consumes it: erase returns 1 the first time and 0 after that, so one
    // DropLink ends one job.
    return m_Drops.erase(ssid) != 0;
}

void World::AddNotifier(Wifi::HostNotificationListener* notifier)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Notifiers.push_back(notifier);
}

void World::RemoveNotifier(Wifi::HostNotificationListener* notifier)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Notifiers.erase(std::remove(m_Notifiers.begin(), m_Notifiers.end(), notifier), m_Notifiers.end());
}

size_t World::NotifierCount()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Notifiers.size();
}

// The lock is held while the notifiers run, so none goes meanwhile; their
// listeners only signal events.
#define KX_WORLD_SEND(Name, Send)                                  \
    void World::Name()                                             \
    {                                                              \
        std::lock_guard<std::mutex> lock(m_Mutex);                 \
        for (Wifi::HostNotificationListener* n : m_Notifiers)      \
            n->Send();                                             \
    }

// The mutex is not recursive, so a notifier that called back into World on this thread would
// deadlock.
KX_WORLD_SEND(SendRefreshNeeded, SendRefreshNeeded)
KX_WORLD_SEND(SendNetworksDropRequested, SendNetworksDropRequested)
KX_WORLD_SEND(SendScanComplete, SendOnScanComplete)
KX_WORLD_SEND(SendScanFailed, SendOnScanFailed)

#undef KX_WORLD_SEND

void World::CountPass(bool rescan)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_nPasses;
    // A rescan counts as a pass too: one plain pass and one rescan give 2 passes and 1 rescan.
    if (rescan)
        ++m_nRescans;
}

int World::Passes()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nPasses;
}

int World::Rescans()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nRescans;
}

void World::CountCall(const std::string& what)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_Calls[what];
}

int World::Calls(const std::string& what)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // An unknown name reads 0, but operator[] inserts it, so even this read needs the lock.
    return m_Calls[what];
}

void World::ObjectMade(const std::string& build)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_Alive[build];
}

void World::ObjectGone(const std::string& build)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    --m_Alive[build];
}

int World::ObjectsAlive(const std::string& build)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Alive[build];
}

void World::LibraryUnloaded(const std::string& build, int alive)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_Unloads[build];
    // The sum runs over all unloads of the build: 2 alive at one and 1 at the next give 3, with
    // Unloads at 2. The caller passes the number; m_Alive is not consulted.
    m_AliveAtUnload[build] += alive;
}

int World::Unloads(const std::string& build)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Unloads[build];
}

int World::AliveAtUnload(const std::string& build)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_AliveAtUnload[build];
}

} // namespace kxwifitest
