// ModemNetwork: a registered modem as a network of the network choice,
// keyed by its IMEI. It owns the modem's connection module: it asks before
// a roaming connection, chooses a connection profile (the one stored for
// the network, the user's default for the modem and SIM, the operator's,
// or one the listeners name), connects and disconnects through the module
// and maps the connection library's statuses and results onto the network
// choice's (a failure by the cause its job told, when there is one).
//
// Threads: Connect and Disconnect on the manager's callers, each under the
// network's connection lock for its whole run; progress on the connection
// job's thread, through the module's listener list. The network keeps its
// device alive: the module works on it until the network is gone.
#pragma once

#include "voravezivazo/Network.h"
#include "connection/ConnectionEvent.h"
#include "connection/ConnectionModule.h"
#include "connection/ConnectionProfile.h"
#include "device/Device.h"

namespace VoravEzivazo {

class ModemNetwork : public Network, public Connection::ConnectionEvent
{
public:
    ModemNetwork(const TString<wchar_t>& key, Devices::DevicePtr device, NetworkType type);
    // Disconnects a connection still up.
    virtual ~ModemNetwork();

    ConnectionError Connect() override;
    ConnectionError Disconnect() override;
    NetworkStatisticPtr CreateStats() override;
    void OnConnectionProgress(Connection::ConnectionStatus status, bool& cancel) override;

    // A number outside the tables is logged and mapped to Error or
    // GeneralFailure.
    static ConnectionStatus MapConnectionStatus(Connection::ConnectionStatus status);
    // A failure's cause, when the job told one, decides over its status.
    static ConnectionError MapErrorCode(Connection::ConnectionError error,
                                        Connection::ConnectionCause cause = Connection::c_uCauseNone);

    Devices::Device& GetDevice() const { return *m_device; }

private:
    // Signal quality and roaming flag, read under one lock.
    struct Radio
    {
        unsigned int signal;
        bool roaming;
    };
    static Radio ReadRadio(Devices::Device& device);
    ModemNetwork(const TString<wchar_t>& key, Devices::DevicePtr device, NetworkType type, Radio radio);

    // Empty when nothing is found, not even through the listeners.
    Connection::ConnectionProfilePtr ChooseProfile();

    Devices::DevicePtr m_device;
    Toolkit::smart_ptr<Connection::ConnectionEvent, Toolkit::smart_ptr_policy> m_sink;
    Connection::ConnectionModulePtr m_connectionModule;
};

} // namespace VoravEzivazo
