// The connection module on a real device: the sample device parameters
// database, a scripted modem on a pseudo-terminal as the device's one port,
// the test connection plug-in loaded through the real loader from the
// tests' own plug-ins folder (the real plug-ins from the build's), and a
// statistics store in a temporary folder.
// The plug-in's job plays the statuses and byte totals of the profile
// (tests/connection/plugin/TestConnectionPlugin.cpp).
#pragma once

#include "support/ConnectionTestSupport.h"

#include "connection/ConnectionEvent.h"
#include "connection/ConnectionModule.h"
#include "connection/ConnectionStatisticsManager.h"
#include "device/Device.h"
#include "support/ChannelFixtures.h"
#include "support/Recorder.h"
#include "support/ScriptedModem.h"
#include "support/SingletonScope.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace kxtest {

// Records every status a module reports (Distinct() folds the polls while
// connected); can ask for a stop at one status.
class StatusRecorder : public Connection::ConnectionEvent, public Recorder<Connection::ConnectionStatus>
{
public:
    void OnConnectionProgress(Connection::ConnectionStatus status, bool& cancel) override;

    std::atomic<Connection::ConnectionStatus> m_uCancelAt{0};
};

typedef Toolkit::smart_ptr<StatusRecorder, Toolkit::smart_ptr_policy> StatusRecorderPtr;

// A profile whose APN is the job's status script and whose user is its
// byte totals; with `countersFile` the job reads its totals from that file
// at each call instead (a FIFO keeps it waiting).
Connection::ConnectionProfilePtr ScriptProfile(const std::string& statuses, const std::string& totals = "",
                                               bool readOnly = false, const std::string& countersFile = "");

class ConnectionDeviceEnvironment
{
public:
    // A device of `model` (manufacturer KXTEST) with the scripted modem as
    // port 1, offering `features`. With `otaChannel` the device is
    // multiplexed: port 1 in group 1, and a second modem as port 2 in group
    // 2 that serves SIM OTA operations only (0x10800), on its own channel.
    explicit ConnectionDeviceEnvironment(const std::wstring& model = L"KX-CONNTEST",
                                         Detection::Features features = 0x10001, bool otaChannel = false);
    ~ConnectionDeviceEnvironment();

    // A device whose data path is the network interface `ifname`: port 1,
    // the scripted modem, serves AT (group 1); port 2, the interface, NDIS
    // (0x100001, group 2, a channel of its own).
    // Without `multiplex`, both ports are on the device's one channel.
    static std::unique_ptr<ConnectionDeviceEnvironment> Ndis(const std::wstring& model, const std::string& ifname,
                                                             bool multiplex = true);

    Devices::Device& Device() { return *m_pDevice; }
    Devices::DevicePtr DevicePtr() { return m_pDevice; }
    devtest::PortTable& Ports() { return m_Ports; }
    ScriptedModem& Modem() { return m_Modem; }
    Connection::ConnectionStatisticsManager& Statistics() { return **m_Statistics; }
    ConnectionFolders& Folders() { return m_Folders; }

private:
    ConnectionDeviceEnvironment(const std::string& ifname, const std::wstring& model, bool multiplex);
    void Build(const std::wstring& model, Detection::Features features, bool otaChannel);

    ConnectionFolders m_Folders;
    devtest::PortTable m_Ports;
    ScriptedModem m_Modem;
    ScriptedModem m_OtaModem;
    std::string m_NdisInterface;
    bool m_bNdisMultiplex = true;
    std::unique_ptr<SingletonScope<Connection::ConnectionStatisticsManager>> m_Statistics;
    Devices::DevicePtr m_pDevice;
};

} // namespace kxtest
