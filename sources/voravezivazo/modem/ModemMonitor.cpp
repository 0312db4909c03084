/*
 * Turns the device manager's events into networks that are found, updated and lost.
 * DeviceEventSink passes the events to the monitor; OnDeviceUpdated treats one as a find or a loss
 * by the device's readiness, and a find goes through AddNetwork, which keeps one ModemNetwork per
 * key in m_networks. Information updates refresh that network and test readiness again, so a modem
 * that loses service is withdrawn. DoFirstDispatching reports what is already known and then sends
 * the present devices down the same path.
 */
#include "voravezivazo/modem/ModemMonitor.h"

#include "voravezivazo/modem/ModemNetwork.h"
#include "voravezivazo/modem/ModemStatistic.h"
#include "device/DeviceManager.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/PluginObject.h"

namespace VoravEzivazo {

namespace {

// Keeps this plug-in's library loaded under what it hands out.
const char c_ModemMonitorAnchor = 0;

// The device manager's listener list holds this, not the monitor.
class DeviceEventSink : public Devices::DeviceEvent
{
public:
    explicit DeviceEventSink(ModemMonitor& monitor) : m_monitor(monitor) {}
    void OnDeviceFound(Devices::Device& d) override { m_monitor.OnDeviceFound(d); }
    void OnDeviceLost(Devices::Device& d) override { m_monitor.OnDeviceLost(d); }
    void OnDeviceUpdated(Devices::Device& d) override { m_monitor.OnDeviceUpdated(d); }
    void OnDeviceInformationUpdated(Devices::Device& d) override { m_monitor.OnDeviceInformationUpdated(d); }

private:
    // A plain reference: the monitor's destructor has to take the sink off the list before the
    // monitor goes.
    ModemMonitor& m_monitor;
};

Toolkit::smart_ptr<Devices::DeviceManager, Toolkit::smart_ptr_policy> DeviceManager()
{
    return Toolkit::Instance<Devices::DeviceManager>();
}

} // namespace

ModemMonitor::ModemMonitor() : m_sink(new DeviceEventSink(*this))
{
    // Without a device manager the monitor is built all the same, but no device events reach it.
    if (auto devices = DeviceManager())
        devices->AddListener(m_sink);
}

ModemMonitor::~ModemMonitor()
{
    // Waits for a device event being delivered to the sink.
    if (auto devices = DeviceManager())
        devices->RemoveListener(m_sink);
    m_sink = Toolkit::smart_ptr<Devices::DeviceEvent, Toolkit::smart_ptr_policy>();
}

NetworkStatisticsManagerStubPtr ModemMonitor::GetStatisticsManagerStub() const
{
    return Toolkit::KeepingLibrary(NetworkStatisticsManagerStubPtr(new ModemStatisticsManagerStub()), &c_ModemMonitorAnchor);
}

bool ModemMonitor::IsDeviceReady(const Devices::Device& device) const
{
    if (!Devices::IsRegistered(device.GetRegistrationStatus()))
        return false;
    if (device.GetNetworkType() == Devices::NetworkTypeNoService)
        return false;
    // ModemNetwork takes its name from the operator, so a device whose operator is not known yet
    // has to wait.
    Devices::OperatorPtr op = device.GetOperator();
    if (!op || op->GetName().empty())
        return false;
    return device.HasDataPort();
}

NetworkType ModemMonitor::GetNetworkType(Devices::NetworkType type) const
{
    switch (type) {
    case Devices::NetworkTypeGsmGroup:
    case Devices::NetworkTypeGsm:
    case Devices::NetworkTypePacketGroup:
    case Devices::NetworkTypeGprs:
    case Devices::NetworkTypeEdge:
    case Devices::NetworkType3G:
    case Devices::NetworkTypeWcdma:
    case Devices::NetworkTypeHsupa:
    case Devices::NetworkTypeHsdpa:
    case Devices::NetworkTypeUmts:
    case Devices::NetworkTypeLte:
        // A listed type with the number 5, say, would become 0x01000005; the types not listed get
        // the bare 0x01000000, still a modem but with subtype 0, the lowest rank.
        return TechnologyModem | static_cast<NetworkType>(type);
    default:
        return TechnologyModem;
    }
}

void ModemMonitor::GetNetworkKey(const Devices::Device& device, TString<wchar_t>& key)
{
    const unsigned long long imei = device.GetUid();
    key = imei == 0 ? TString<wchar_t>() : TString<wchar_t>(imei);
}

NetworkPtr ModemMonitor::AddNetwork(Devices::Device& device)
{
    if (!IsDeviceReady(device))
        return NetworkPtr();
    TString<wchar_t> key;
    GetNetworkKey(device, key);
    if (key.empty())
        return NetworkPtr();
    // The network holds its device: the connection module works on it.
    Devices::DevicePtr managed = Devices::FindManagedDevice(device.GetUid());
    // The event gives only a reference, while the network needs a pointer it can hold; a device
    // the lookup does not find gets no network.
    if (!managed)
        return NetworkPtr();
    Toolkit::MutexLocker lock(m_networksMutex);
    // Finds repeat, from updates and from the first dispatching; the empty result for a known key
    // keeps the caller from reporting the network twice.
    if (m_networks.count(key) != 0)
        return NetworkPtr();
    NetworkPtr network =
        Toolkit::KeepingLibrary(NetworkPtr(new ModemNetwork(key, managed, GetNetworkType(device.GetNetworkType()))), &c_ModemMonitorAnchor);
    m_networks[key] = network;
    return network;
}

void ModemMonitor::OnDeviceFound(Devices::Device& device)
{
    NetworkPtr added;
    {
        // DoFirstDispatching calls this with the lock already held, so the mutex has to let the
        // same thread in again.
        Toolkit::MutexLocker dispatch(m_dispatchMutex);
        added = AddNetwork(device);
    }
    if (added)
        SendNetworkFound(*added);
}

void ModemMonitor::OnDeviceLost(Devices::Device& device)
{
    TString<wchar_t> key;
    GetNetworkKey(device, key);
    if (!key.empty())
        ForgetNetwork(key);
}

void ModemMonitor::OnDeviceUpdated(Devices::Device& device)
{
    if (IsDeviceReady(device))
        OnDeviceFound(device);
    else
        OnDeviceLost(device);
}

void ModemMonitor::OnDeviceInformationUpdated(Devices::Device& device)
{
    TString<wchar_t> key;
    GetNetworkKey(device, key);
    if (key.empty())
        return;
    NetworkPtr network;
    {
        // Behind a batch of found reports in progress (the first
        // dispatching): an update never reaches a listener before the
        // network's found report.
        Toolkit::MutexLocker dispatch(m_dispatchMutex);
        network = GetNetwork(key);
    }
    // Information alone can make a device ready, for instance when the operator's name arrives;
    // the new network is built from the current values, so no update follows.
    if (!network) {
        if (IsDeviceReady(device))
            OnDeviceFound(device);
        return;
    }
    Devices::OperatorPtr op;
    bool roaming = false;
    unsigned int signal = 0;
    Devices::NetworkType type = Devices::NetworkTypeUnknown;
    {
        // The four values are copied under one lock so that they belong to the same moment; it is
        // released before UpdateNetwork runs.
        Toolkit::MutexLocker lock(device.GetInformationLock());
        op = device.GetOperator();
        roaming = device.IsRoaming();
        signal = device.GetSignalStrength();
        type = device.GetNetworkType();
    }
    const TString<wchar_t> name = op ? Toolkit::UTF8::ToUNICODE(op->GetName()) : TString<wchar_t>();
    UpdateNetwork(*network, name, GetNetworkType(type), signal, roaming, false);
    // Tested after the refresh: a modem that has just lost service gets its last values first,
    // then its network is withdrawn.
    if (!IsDeviceReady(device))
        OnDeviceLost(device);
}

void ModemMonitor::DoFirstDispatching()
{
    // A device that turns up after this copy is not missed: its own event adds it.
    Devices::DeviceManager::DevicesMap devices;
    if (auto manager = DeviceManager())
        manager->GetDevicesMap(devices);
    Toolkit::MutexLocker dispatch(m_dispatchMutex);
    // Networks made from device events since the monitor was built: their
    // found events reached no listener yet.
    NetworkList known;
    GetNetworks(known);
    for (const NetworkPtr& network : known)
        SendNetworkFound(*network);
    for (const auto& entry : devices)
        OnDeviceFound(*entry.second);
}

} // namespace VoravEzivazo
