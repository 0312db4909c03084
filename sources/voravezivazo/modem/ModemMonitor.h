// ModemMonitor: the modems of the device core as networks of the network
// choice. It follows the device manager's events: a modem registered on a
// network with a named operator and a data port becomes a ModemNetwork
// keyed by its IMEI in decimal, refreshed by the information updates, and
// is lost when the device goes or is no longer ready. It also gives the
// modem statistics provider.
//
// Threads: device events on the device manager's event thread (a loss is
// waited for by the thread that reported it); DoFirstDispatching and the
// stub on the VoravEzivazo manager's callers. The dispatch lock is taken
// first and held while the map is read or changed (the networks lock
// inside it); found and lost events go out after both are released, except
// within DoFirstDispatching, which holds the dispatch lock for its batch.
#pragma once

#include "voravezivazo/NetworkMonitor.h"
#include "device/Device.h"
#include "device/DeviceEvent.h"

namespace VoravEzivazo {

class ModemMonitor : public NetworkMonitor, public Devices::DeviceEvent
{
public:
    // Listens to the device manager from here on.
    ModemMonitor();
    virtual ~ModemMonitor();

    void DoFirstDispatching() override;
    NetworkStatisticsManagerStubPtr GetStatisticsManagerStub() const override;

    void OnDeviceFound(Devices::Device& device) override;
    void OnDeviceLost(Devices::Device& device) override;
    void OnDeviceUpdated(Devices::Device& device) override;
    void OnDeviceInformationUpdated(Devices::Device& device) override;

    // Registered (home or roaming), in service, with a named operator and a
    // data port.
    bool IsDeviceReady(const Devices::Device& device) const;
    NetworkType GetNetworkType(Devices::NetworkType type) const;
    // The IMEI in decimal; empty for IMEI 0.
    void GetNetworkKey(const Devices::Device& device, TString<wchar_t>& key);

private:
    // Adds the device's network when it is ready and not known yet; the
    // network made, or empty. The caller holds the dispatch lock.
    NetworkPtr AddNetwork(Devices::Device& device);

    Toolkit::smart_ptr<Devices::DeviceEvent, Toolkit::smart_ptr_policy> m_sink;
};

} // namespace VoravEzivazo
