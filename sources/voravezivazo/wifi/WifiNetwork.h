// WifiNetwork: a Wi-Fi network of the Wi-Fi library as a network of the
// network choice, keyed by its SSID. It connects by choosing a saved Wi-Fi
// profile (the one stored for the network, else the SSID's, completed or
// named by the listeners when needed; a profile the user saved comes
// before the shipped default of the same SSID) and running the Wi-Fi
// network's connection, and maps the Wi-Fi library's statuses, results and
// encryption modes onto the network choice's.
//
// Threads: Connect and Disconnect on the manager's callers, each under the
// network's connection lock for its whole run; progress, limited
// connectivity and hotspot credentials on the Wi-Fi network's connection
// thread, forwarded synchronously.
#pragma once

#include "voravezivazo/Network.h"
#include "wifi/ConnectionProfile.h"
#include "wifi/Network.h"
#include "wifi/WifiEvents.h"

namespace VoravEzivazo {

class WifiNetwork : public Network, public Wifi::ConnectionEvent
{
public:
    // `network` is the Wi-Fi manager's own object for the SSID (not empty).
    WifiNetwork(const TString<wchar_t>& key, Wifi::NetworkPtr network, NetworkType type);
    // Disconnects a connection still up.
    virtual ~WifiNetwork();

    ConnectionError Connect() override;
    ConnectionError Disconnect() override;
    NetworkStatisticPtr CreateStats() override;
    void OnConnectionProgress(Wifi::ConnectionStatus status, bool& cancel) override;
    void OnUpdateLimitedConnectivity(bool limited) override;
    void OnSmartClientParametersRequested(TString<wchar_t>& user, TString<wchar_t>& password) override;

    // A number outside the tables is logged and mapped to Error or
    // GeneralFailure.
    static ConnectionStatus MapConnectionStatus(Wifi::ConnectionStatus status);
    static ConnectionError MapErrorCode(Wifi::ConnectionError error);
    static NetworkProtection MapEncryption(Wifi::EncryptionMode mode);

    Wifi::Network& GetWifiNetwork() const { return *m_network; }

private:
    // The profile to connect with; empty when none was found.
    Wifi::ConnectionProfilePtr ChooseProfile();

    Toolkit::smart_ptr<Wifi::ConnectionEvent, Toolkit::smart_ptr_policy> m_sink;
    Wifi::NetworkPtr m_network;
};

} // namespace VoravEzivazo
