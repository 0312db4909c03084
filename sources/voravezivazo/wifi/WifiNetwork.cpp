#include "voravezivazo/wifi/WifiNetwork.h"

#include "voravezivazo/wifi/WifiStatistic.h"
#include "wifi/ConnectionProfilesManager.h"
#include "wifi/MacAddr.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/PluginObject.h"
#include "toolkit/core/Instance.h"

namespace VoravEzivazo {

namespace {

// Keeps this plug-in's library loaded under what it hands out.
const char c_WifiNetworkAnchor = 0;

// The Wi-Fi network's listener list holds this, not the network.
class WifiConnectionEventSink : public Wifi::ConnectionEvent
{
public:
    explicit WifiConnectionEventSink(WifiNetwork& network) : m_network(network) {}
    void OnConnectionProgress(Wifi::ConnectionStatus status, bool& cancel) override
    {
        m_network.OnConnectionProgress(status, cancel);
    }
    void OnUpdateLimitedConnectivity(bool limited) override { m_network.OnUpdateLimitedConnectivity(limited); }
    void OnSmartClientParametersRequested(TString<wchar_t>& user, TString<wchar_t>& password) override
    {
        m_network.OnSmartClientParametersRequested(user, password);
    }

private:
    WifiNetwork& m_network;
};

void Lookup(const TString<wchar_t>& ssid, Wifi::ConnectionProfilesManager::ProfileList& profiles)
{
    profiles.clear();
    if (Wifi::ConnectionProfilesManagerPtr store = Toolkit::Instance<Wifi::ConnectionProfilesManager>())
        store->GetProfiles(ssid, profiles);
}

// The store lists the shipped default profiles before the user's: a
// profile the user saved (with the key or credentials the user typed)
// wins over the default copy of the same SSID.
Wifi::ConnectionProfilePtr Preferred(const Wifi::ConnectionProfilesManager::ProfileList& profiles)
{
    for (const Wifi::ConnectionProfilePtr& profile : profiles)
        if (profile && !profile->IsBuiltIn())
            return profile;
    return profiles.empty() ? Wifi::ConnectionProfilePtr() : profiles.front();
}

} // namespace

WifiNetwork::WifiNetwork(const TString<wchar_t>& key, Wifi::NetworkPtr network, NetworkType type)
    : Network(key, network->GetMacAddress().ToString(Wifi::MacAddr::c_strSeparator), network->GetSSID(), type,
              MapEncryption(network->GetEncryptionMode()), network->GetLinkQuality(), false, network->IsHidden()),
      m_sink(new WifiConnectionEventSink(*this)), m_network(network)
{
    m_network->AddListener(m_sink);
}

WifiNetwork::~WifiNetwork()
{
    Disconnect();
    m_network->RemoveListener(m_sink);
    m_network = Wifi::NetworkPtr();
    m_sink = Toolkit::smart_ptr<Wifi::ConnectionEvent, Toolkit::smart_ptr_policy>();
}

Wifi::ConnectionProfilePtr WifiNetwork::ChooseProfile()
{
    Wifi::ConnectionProfilesManager::ProfileList profiles;
    TString<wchar_t> name;
    GetProfileName(name);
    Lookup(name, profiles);
    if (!profiles.empty()) {
        Wifi::ConnectionProfilePtr chosen = Preferred(profiles);
        if (chosen->IsComplete())
            return chosen;
        // The listeners may complete it in the store, or name another.
        SendConnectionProfileRequested(name);
        Lookup(name, profiles);
        return profiles.empty() ? chosen : Preferred(profiles);
    }
    name = GetName();
    Lookup(name, profiles);
    if (profiles.empty()) {
        name.clear();
        SendConnectionProfileRequested(name);
    } else if (!Preferred(profiles)->IsComplete()) {
        SendConnectionProfileRequested(name);
    }
    if (!name.empty())
        Lookup(name, profiles);
    return Preferred(profiles);
}

ConnectionError WifiNetwork::Connect()
{
    Toolkit::MutexLocker lock(m_connectionMutex);
    if (SendRoamingConnectionRequested())
        return RoamingConnectionError;
    Wifi::ConnectionProfilePtr profile = ChooseProfile();
    if (!profile) {
        KX_LOG_WARNING("No profile for " << GetKey());
        return NoProfile;
    }
    KX_LOG_INFO("Connecting " << GetKey() << (profile->IsBuiltIn() ? " with the default profile"
                                                                     : " with the user's profile"));
    return MapErrorCode(m_network->Connect(profile));
}

ConnectionError WifiNetwork::Disconnect()
{
    Toolkit::MutexLocker lock(m_connectionMutex);
    return MapErrorCode(m_network->Disconnect());
}

NetworkStatisticPtr WifiNetwork::CreateStats()
{
    Wifi::ConnectionStatisticPtr live = m_network->GetStats();
    if (!live)
        return NetworkStatisticPtr();
    return Toolkit::KeepingLibrary(NetworkStatisticPtr(new WifiStatistic(GetKey(), live)), &c_WifiNetworkAnchor);
}

void WifiNetwork::OnConnectionProgress(Wifi::ConnectionStatus status, bool& cancel)
{
    SendConnectionProgress(MapConnectionStatus(status), cancel);
}

void WifiNetwork::OnUpdateLimitedConnectivity(bool limited)
{
    SendUpdateLimitedConnectivity(limited);
}

void WifiNetwork::OnSmartClientParametersRequested(TString<wchar_t>& user, TString<wchar_t>& password)
{
    SendSmartClientParametersRequested(user, password);
}

ConnectionStatus WifiNetwork::MapConnectionStatus(Wifi::ConnectionStatus status)
{
    static const ConnectionStatus c_table[] = {
        Error,               // 0: a re-announcement, never a status to show
        Init,                // 1
        Associating,         // 2
        Associated,          // 3
        Connecting,          // 4
        Authenticating,      // 5
        Connected,           // 6
        SmartClientLogin,    // 7
        SmartClientLogoff,   // 8
        Disconnecting,       // 9
        Dissasociating,      // 10
        Disconnected,        // 11
        Error,               // 12
        ErrorInit,           // 13
        ErrorAssociating,    // 14
        ErrorAssociated,     // 15
        ErrorAuthenticating, // 16
        ErrorDissasociating, // 17
        ErrorDisconnecting,  // 18
    };
    if (status == 0 || status >= sizeof(c_table) / sizeof(c_table[0])) {
        KX_LOG_ERROR("Unsupported status : " << static_cast<uint32_t>(status));
        return Error;
    }
    return c_table[status];
}

ConnectionError WifiNetwork::MapErrorCode(Wifi::ConnectionError error)
{
    switch (static_cast<uint32_t>(error)) {
    case 0:
        return NoError;
    case 1:
    case 3:
        return GeneralFailure;
    case 2:
        return Cancelled;
    case 4:
        return Busy;
    case 5:
        return NotConnected;
    case 6:
        return NoProfile;
    case 7:
        return Interrupted;
    default:
        KX_LOG_ERROR("Unsupported error : " << static_cast<uint32_t>(error));
        return GeneralFailure;
    }
}

NetworkProtection WifiNetwork::MapEncryption(Wifi::EncryptionMode mode)
{
    const uint32_t value = static_cast<uint32_t>(mode);
    return (value >= 1 && value <= 11 && value != 6) ? value : ProtectionNone;
}

} // namespace VoravEzivazo
