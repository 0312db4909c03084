// The world the test Wi-Fi plug-in sees, shared between the tests and the
// plug-in (a library both link, so the plug-in loaded through the real
// loader reads what the test set): the adapters and networks in range, how
// each network's connection job behaves, whether a build refuses to
// initialise, and what the plug-in did (passes, rescans, objects alive,
// objects still alive when its library went), and two gates where every
// job waits if a test closed them. Any thread; one lock.
#pragma once

#include "wifi/HostNotificationListener.h"
#include "wifi/WifiTypes.h"

#include "support/Gate.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kxwifitest {

struct WorldNetwork
{
    std::wstring ssid;
    std::string bssid;   // "00:1a:2b:3c:4d:5e", as NetworkManager gives it
    unsigned int quality;
    Wifi::AuthenticationMode authentication;
    Wifi::EncryptionMode encryption;
    std::string adapter;   // the adapter that sees it
};

// How a connection job behaves, modelled on the NetworkManager job: Init,
// then each step (a pause, then a status; a stop asked for at a report
// ends the steps), then, with `watch`, Unchanged every `pollMs` until a
// stop is asked for or the link drops (DropLink); at the end Disconnecting
// unless the link is already down, then Disconnected; then, past the end
// gate, `lateReport` if set.
struct JobScript
{
    struct Step
    {
        Wifi::ConnectionStatus status;
        unsigned int pauseMs;
    };
    std::vector<Step> steps;
    bool watch = false;
    unsigned int pollMs = 5;
    // GetStats answers, one pair a call, the last repeated; none: false.
    std::vector<std::pair<unsigned long long, unsigned long long>> stats;
    // Reported after the end, as NetworkManager's news of an earlier
    // active connection may come late; Unchanged: none.
    Wifi::ConnectionStatus lateReport = Wifi::Unchanged;
    // On its way down, tells that the connectivity is not limited, as the
    // NetworkManager job does.
    bool limitedNewsAtEnd = false;

    // Init, the statuses without pause, then watching: a link that comes up.
    static JobScript Connects(std::vector<Wifi::ConnectionStatus> statuses = {Wifi::Associating,
                                                                              Wifi::Authenticating,
                                                                              Wifi::Connected});
};

class World
{
public:
    static World& Get();
    // Back to an empty world: no adapter, no network, default behaviour.
    void Reset();

    void SetAdapters(const std::vector<std::string>& adapters);
    std::vector<std::string> Adapters();
    // Replaces or adds the network of that SSID (in order of addition).
    void SetNetwork(const WorldNetwork& network);
    void RemoveNetwork(const std::wstring& ssid);
    std::vector<WorldNetwork> Networks();
    void SetAutoRefresh(bool on);
    bool AutoRefresh();
    void SetThirdPartyManaged(bool on);
    bool ThirdPartyManaged();

    // The build of that name (its file name's "LinuxNM??" part) refuses to
    // initialise.
    void SetRefused(const std::string& build, bool refused);
    bool Refused(const std::string& build);
    void SetNoJob(bool on);
    bool NoJob();

    // Jobs wait at the poll gate before each Unchanged while watching (and
    // count a "poll" after it), at the end gate after their last status
    // (and count a "job end" once through). Both open; Reset opens them.
    devtest::Gate& PollGate() { return m_PollGate; }
    devtest::Gate& EndGate() { return m_EndGate; }

    void SetJob(const std::wstring& ssid, const JobScript& script);
    JobScript Job(const std::wstring& ssid);
    void DropLink(const std::wstring& ssid);
    bool TakeLinkDrop(const std::wstring& ssid);

    // The plug-in's host notifiers alive, told as the platform would.
    void AddNotifier(Wifi::HostNotificationListener* notifier);
    void RemoveNotifier(Wifi::HostNotificationListener* notifier);
    size_t NotifierCount();
    void SendRefreshNeeded();
    void SendNetworksDropRequested();
    void SendScanComplete();
    void SendScanFailed();

    // What the plug-in did.
    void CountPass(bool rescan);
    int Passes();
    int Rescans();
    void CountCall(const std::string& what);
    int Calls(const std::string& what);
    void ObjectMade(const std::string& build);
    void ObjectGone(const std::string& build);
    int ObjectsAlive(const std::string& build);
    // Objects of that build alive when its library was unloaded (each
    // unload adds).
    void LibraryUnloaded(const std::string& build, int alive);
    int Unloads(const std::string& build);
    int AliveAtUnload(const std::string& build);

private:
    World() = default;

    std::mutex m_Mutex;
    std::vector<std::string> m_Adapters;
    std::vector<WorldNetwork> m_Networks;
    bool m_bAutoRefresh = true;
    bool m_bThirdParty = false;
    bool m_bNoJob = false;
    std::set<std::string> m_Refused;
    std::map<std::wstring, JobScript> m_Jobs;
    std::set<std::wstring> m_Drops;
    std::vector<Wifi::HostNotificationListener*> m_Notifiers;
    int m_nPasses = 0;
    int m_nRescans = 0;
    std::map<std::string, int> m_Calls;
    std::map<std::string, int> m_Alive;
    std::map<std::string, int> m_Unloads;
    std::map<std::string, int> m_AliveAtUnload;
    devtest::Gate m_PollGate;
    devtest::Gate m_EndGate;
};

} // namespace kxwifitest
