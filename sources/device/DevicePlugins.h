// The three interfaces that device plug-ins implement (model knowledge a
// device reaches through them), their loaders, and the optional
// manufacturer API plug-in. The plug-in file and the entry symbol come from
// the model's settings; the entry receives the device:
//
//   extern "C" bool GetDeviceInfoPlugin(DeviceInfoPluginPtr&, Devices::Device&);
//
// Each object keeps its plug-in library loaded for as long as it lives.
// Nothing here logs or throws.
#pragma once

#include "device/CommunicationJob.h"
#include "device/DeviceTypes.h"
#include "device/Operator.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/IPluginLoader.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace Devices {

class Device;
typedef Toolkit::smart_ptr<Operator, Toolkit::smart_ptr_policy> OperatorPtr;

// A repeating job that gathers the device's state and publishes it to the
// device (SendInformationToDevice) at the end of each cycle.
class KX_EXPORT DeviceInfoPlugin : public CommunicationJob
{
public:
    // Repeats with the model's "Refresh" period.
    explicit DeviceInfoPlugin(Device& device);
    virtual ~DeviceInfoPlugin() {}

    // Nothing when the device has gone.
    void SendInformationToDevice();
    // The device is going: from now on m_device must not be touched (the
    // job may still be running on the device's channel, or be dropped
    // later by it).
    void DetachDevice();
    bool IsDeviceAttached() const;

    Device& m_device;
    unsigned int m_uBatteryLevel;
    bool m_bChargerConnected;
    unsigned int m_uSignalStrength;
    bool m_bRoaming;
    OperatorPtr m_pOperator;
    NetworkType m_eNetworkType;
    NetworkMode m_eNetworkMode;
    NetworkSelectionMode m_eNetworkSelectionMode;
    unsigned int m_uOperatorSelectionMenu;
    RegistrationStatus m_eRegistrationStatus;

private:
    mutable Toolkit::Mutex m_mtxAttached;
    bool m_bDeviceAttached;
};

typedef Toolkit::smart_ptr<DeviceInfoPlugin, Toolkit::smart_ptr_policy> DeviceInfoPluginPtr;

class NetworkManager;
typedef Toolkit::smart_ptr<NetworkManager, Toolkit::smart_ptr_policy> NetworkManagerPtr;

// Operator and network operations; all but the asynchronous one wait for
// the modem. The non-virtual helpers remember, per device, the IMSI of the
// SIM with which the operator was last chosen by hand.
class KX_EXPORT NetworkManager
{
public:
    enum Error : uint32_t {
        Success = 0,
        Refused = 1,     // nothing sent: not offered, or the job was not taken
        Unsupported = 2, // nothing sent: no command in the model's table
        Failed = 3,      // not reachable, or an error reply
        // A change went out and got no answer in time, and what the modem
        // told once back in step does not show it done: not a refusal.
        Unanswered = 4,
    };

    explicit NetworkManager(Device& device) : m_device(device) {}
    virtual ~NetworkManager() {}

    virtual Error GetOperator(OperatorPtr& op) = 0;
    virtual Error GetOperators(std::vector<OperatorPtr>& operators) = 0;
    virtual Error SetMode(NetworkMode mode) = 0;
    virtual Error GetMode(NetworkMode& mode) = 0;
    virtual Error GetNetworkSelection(NetworkSelectionMode& selection, NetworkAcquisitionMode& acquisition) = 0;
    virtual Error SetNetworkSelection(NetworkSelectionMode selection, NetworkAcquisitionMode acquisition) = 0;
    // 0 when queued, 1 when refused.
    virtual Error SetNetworkSelectionAsync(NetworkSelectionMode selection, NetworkAcquisitionMode acquisition) = 0;
    // Empty pointer: back to automatic selection.
    virtual Error DoSetOperator(OperatorPtr op) = 0;

    // DoSetOperator, then remembers the choice unless nothing was sent.
    Error SetOperator(OperatorPtr op);
    // True: automatic (forgets the SIM); false: manual (remembers its IMSI).
    void RegisterOperatorMode(bool automatic);
    unsigned long long GetLastManualSimCard() const;

    void ForceDeviceOperator(OperatorPtr op);
    void ForceDeviceNetworkMode(NetworkMode mode);
    void ForceDeviceNetworkSelectionMode(NetworkSelectionMode mode);

    // The first object of the model's network plug-in; empty when none.
    static NetworkManagerPtr Create(Device& device);

    static const TString<char> c_strOperatorHive;
    static const TString<char> c_strLastManualSimKey;

protected:
    Device& m_device;
};

class SimAdapter;
typedef Toolkit::smart_ptr<SimAdapter, Toolkit::smart_ptr_policy> SimAdapterPtr;

// The SIM's own number and card identifier; results numbered as
// NetworkManager::Error.
class KX_EXPORT SimAdapter
{
public:
    explicit SimAdapter(Device& device) : m_device(device) {}
    virtual ~SimAdapter() {}

    virtual uint32_t GetMSISDN(TString<wchar_t>& msisdn) = 0;
    virtual uint32_t GetICCID(TString<wchar_t>& iccid) = 0;

    static SimAdapterPtr Create(Device& device);

protected:
    Device& m_device;
};

class KX_EXPORT DeviceInfoPluginLoader : public Toolkit::IPluginLoader<DeviceInfoPlugin, Device>
{
public:
    explicit DeviceInfoPluginLoader(Device& device);
};

class KX_EXPORT NetworkManagerPluginLoader : public Toolkit::IPluginLoader<NetworkManager, Device>
{
public:
    explicit NetworkManagerPluginLoader(Device& device);
};

// An optional manufacturer API; no implementation ships with the system.
class KX_EXPORT DeviceManufacturerAPI
{
public:
    virtual ~DeviceManufacturerAPI() {}
    virtual bool Initialize(Device& device) = 0;
    virtual bool Release(Device& device) = 0;
};

typedef Toolkit::smart_ptr<DeviceManufacturerAPI, Toolkit::smart_ptr_policy> DeviceManufacturerAPIPtr;

class KX_EXPORT DeviceManufacturerAPIPluginLoader : public Toolkit::IPluginLoader<DeviceManufacturerAPI, int>
{
public:
    explicit DeviceManufacturerAPIPluginLoader(Device& device);

    static int s_dummy;
};

// The plug-in folder of the program's folders; empty without them.
KX_EXPORT TString<wchar_t> GetPluginFolder();

} // namespace Devices
