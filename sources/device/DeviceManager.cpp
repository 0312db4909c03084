#include "device/DeviceManager.h"

namespace Devices {

Toolkit::smart_ptr<DeviceManager, Toolkit::smart_ptr_policy>* DeviceManager::s_pInstance = nullptr;

DevicePtr FindManagedDevice(unsigned long long uid)
{
    if (!DeviceManager::s_pInstance)
        return DevicePtr();
    Toolkit::smart_ptr<DeviceManager, Toolkit::smart_ptr_policy> manager(*DeviceManager::s_pInstance);
    if (!manager)
        return DevicePtr();
    return manager->GetDevice(uid);
}

DeviceEventEx::DeviceEventEx(Device& device) : m_pDevice(FindManagedDevice(device.GetUid())) {}

DeviceManager::DeviceManager() : m_mtxDevices(false), m_mtxDropping(false), m_uDroppingDeviceUid(0) {}

DeviceManager::~DeviceManager()
{
    // No listener may run (and call GetDevice) while the map goes.
    Shutdown();
}

void DeviceManager::AddListener(DeviceEventPtr listener)
{
    Toolkit::EventNotifierEx<DeviceEvent>::AddListener(listener);
}

void DeviceManager::RemoveListener(DeviceEventPtr listener)
{
    Toolkit::EventNotifierEx<DeviceEvent>::RemoveListener(listener);
}

DevicePtr DeviceManager::GetDevice(unsigned long long uid)
{
    Toolkit::MutexLocker lock(m_mtxDevices);
    DevicesMap::const_iterator it = m_mapDevices.find(uid);
    return it == m_mapDevices.end() ? DevicePtr() : it->second;
}

void DeviceManager::GetDevicesMap(DevicesMap& devices)
{
    devices.clear();
    Toolkit::MutexLocker lock(m_mtxDevices);
    devices = m_mapDevices;
}

void DeviceManager::NotifyError(DeviceCriticalErrors error, const TString<wchar_t>& message)
{
    ForEachListener([&](ListenerPtr& l) { l->OnError(error, message); });
}

void DeviceManager::SendDeviceEventDeviceFound(Device& device)
{
    Post(EventPtr(new DeviceFoundEventEx(device)));
}

void DeviceManager::SendDeviceEventDeviceLost(Device& device)
{
    Send(EventPtr(new DeviceLostEventEx(device)));
}

void DeviceManager::SendDeviceEventDeviceUpdated(Device& device)
{
    Post(EventPtr(new DeviceUpdatedEventEx(device)));
}

void DeviceManager::SendDeviceEventPortAdded(Device& device, unsigned short port)
{
    Post(EventPtr(new DevicePortAddedEventEx(device, port)));
}

void DeviceManager::SendDeviceEventPortLost(Device& device, unsigned short port)
{
    Post(EventPtr(new DevicePortLostEventEx(device, port)));
}

void DeviceManager::SendDeviceEventPortInitProgress(Device& device, unsigned short port, InitializationStep step)
{
    Post(EventPtr(new DevicePortInitProgressEventEx(device, port, step)));
}

void DeviceManager::SendDeviceEventDeviceInitCompleted(Device& device)
{
    Post(EventPtr(new DeviceInitCompletedEventEx(device)));
}

void DeviceManager::SendDeviceEventPinCodeRequested(Device& device, SecurityCode kind, unsigned int attempts,
                                                    TString<char>& code, bool& refused, bool& cancelled)
{
    Send(EventPtr(new DevicePinCodeRequestedEventEx(device, kind, attempts, code, refused, cancelled)));
}

void DeviceManager::SendDeviceEventPukCodeRequested(Device& device, SecurityCode kind, unsigned int attempts,
                                                    TString<char>& puk, TString<char>& newPin, bool& refused,
                                                    bool& cancelled)
{
    Send(EventPtr(new DevicePukCodeRequestedEventEx(device, kind, attempts, puk, newPin, refused, cancelled)));
}

void DeviceManager::SendDeviceEventPinPukCodeRequestCancelled(Device& device)
{
    Post(EventPtr(new DevicePinPukRequestCancelledEventEx(device)));
}

void DeviceManager::SendDeviceEventDeviceInformationUpdated(Device& device)
{
    {
        Toolkit::MutexLocker lock(m_mtxDropping);
        if (m_uDroppingDeviceUid == device.GetUid())
            return;
    }
    Post(EventPtr(new DeviceInfoUpdatedEventEx(device)));
}

void DeviceManager::SendDeviceEventGhostDeviceFound(GhostDevicePtr ghost)
{
    Post(EventPtr(new DeviceGhostFoundEventEx(ghost)));
}

void DeviceManager::SendDeviceEventGhostDeviceLost(GhostDevicePtr ghost)
{
    Post(EventPtr(new DeviceGhostLostEventEx(ghost)));
}

void DeviceManager::SendDeviceEventDeviceInFlightMode(Device& device, FlightMode& mode)
{
    Send(EventPtr(new DeviceInFlightModeEventEx(device, mode)));
}

void DeviceManager::SendDeviceEventDeviceInFlightModeCancelled(Device& device)
{
    Post(EventPtr(new DeviceInFlightModeCancelledEventEx(device)));
}

void DeviceManager::SendDeviceEventDeviceUsedFeaturesChanged(Device& device, Detection::Features features)
{
    Post(EventPtr(new DeviceUsedFeaturesChangedEventEx(device, features)));
}

} // namespace Devices
