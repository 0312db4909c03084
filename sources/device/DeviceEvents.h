// The event objects of the device manager's queue: one per callback of
// DeviceEvent but OnError. An event about a device looks the device up by
// UID when it is built, on the sender's thread; a device that is not (or no
// longer) in the manager's map makes an event that reaches no listener.
// Events carrying references are only ever sent, never posted: the
// references point at the sender's variables while it waits.
#pragma once

#include "device/Device.h"
#include "device/DeviceEvent.h"
#include "device/DeviceTypes.h"
#include "toolkit/core/EventNotifierEx.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

namespace Devices {

typedef Toolkit::Event<DeviceEvent> DeviceEventBase;
typedef Toolkit::smart_ptr<GhostDevice, Toolkit::smart_ptr_policy> GhostDevicePtr;

class KX_EXPORT DeviceEventEx : public DeviceEventBase
{
public:
    // Looks the device up in the manager's map by its UID.
    explicit DeviceEventEx(Device& device);
    explicit DeviceEventEx(DevicePtr device) : m_pDevice(device) {}

    const DevicePtr& GetDevice() const { return m_pDevice; }

protected:
    DevicePtr m_pDevice;
};

#define KX_DEVICE_EVENT(Name, Call)                                           \
    class KX_EXPORT Name : public DeviceEventEx                                         \
    {                                                                         \
    public:                                                                   \
        explicit Name(Device& device) : DeviceEventEx(device) {}              \
        virtual void DispatchEvent(DeviceEvent& listener)                     \
        {                                                                     \
            if (m_pDevice)                                                    \
                listener.Call(*m_pDevice);                                    \
        }                                                                     \
    };

KX_DEVICE_EVENT(DeviceFoundEventEx, OnDeviceFound)
KX_DEVICE_EVENT(DeviceLostEventEx, OnDeviceLost)
KX_DEVICE_EVENT(DeviceUpdatedEventEx, OnDeviceUpdated)
KX_DEVICE_EVENT(DeviceInitCompletedEventEx, OnDeviceInitCompleted)
KX_DEVICE_EVENT(DevicePinPukRequestCancelledEventEx, OnPinPukCodeRequestCancelled)
KX_DEVICE_EVENT(DeviceInfoUpdatedEventEx, OnDeviceInformationUpdated)
KX_DEVICE_EVENT(DeviceInFlightModeCancelledEventEx, OnDeviceInFlightModeCancelled)

#undef KX_DEVICE_EVENT

class KX_EXPORT DevicePortEventEx : public DeviceEventEx
{
public:
    DevicePortEventEx(Device& device, unsigned short port) : DeviceEventEx(device), m_uPort(port) {}
    DevicePortEventEx(DevicePtr device, unsigned short port) : DeviceEventEx(device), m_uPort(port) {}

protected:
    unsigned short m_uPort;
};

class KX_EXPORT DevicePortAddedEventEx : public DevicePortEventEx
{
public:
    DevicePortAddedEventEx(Device& device, unsigned short port) : DevicePortEventEx(device, port) {}
    DevicePortAddedEventEx(DevicePtr device, unsigned short port) : DevicePortEventEx(device, port) {}
    virtual void DispatchEvent(DeviceEvent& listener)
    {
        if (m_pDevice)
            listener.OnPortAdded(*m_pDevice, m_uPort);
    }
};

class KX_EXPORT DevicePortLostEventEx : public DevicePortEventEx
{
public:
    DevicePortLostEventEx(Device& device, unsigned short port) : DevicePortEventEx(device, port) {}
    DevicePortLostEventEx(DevicePtr device, unsigned short port) : DevicePortEventEx(device, port) {}
    virtual void DispatchEvent(DeviceEvent& listener)
    {
        if (m_pDevice)
            listener.OnPortLost(*m_pDevice, m_uPort);
    }
};

class KX_EXPORT DevicePortInitProgressEventEx : public DevicePortEventEx
{
public:
    DevicePortInitProgressEventEx(Device& device, unsigned short port, InitializationStep step)
        : DevicePortEventEx(device, port), m_eStep(step)
    {
    }
    DevicePortInitProgressEventEx(DevicePtr device, unsigned short port, InitializationStep step)
        : DevicePortEventEx(device, port), m_eStep(step)
    {
    }
    virtual void DispatchEvent(DeviceEvent& listener)
    {
        if (m_pDevice)
            listener.OnPortInitProgress(*m_pDevice, m_uPort, m_eStep);
    }

private:
    InitializationStep m_eStep;
};

class KX_EXPORT DevicePinCodeRequestedEventEx : public DeviceEventEx
{
public:
    DevicePinCodeRequestedEventEx(Device& device, SecurityCode kind, unsigned int attempts, TString<char>& code,
                                  bool& refused, bool& cancelled)
        : DeviceEventEx(device), m_eKind(kind), m_uAttempts(attempts), m_Code(code), m_Refused(refused),
          m_Cancelled(cancelled)
    {
    }
    virtual void DispatchEvent(DeviceEvent& listener)
    {
        if (m_pDevice)
            listener.OnPinCodeRequested(*m_pDevice, m_eKind, m_uAttempts, m_Code, m_Refused, m_Cancelled);
    }

protected:
    SecurityCode m_eKind;
    unsigned int m_uAttempts;
    TString<char>& m_Code;
    bool& m_Refused;
    bool& m_Cancelled;
};

// The inherited code reference carries the new PIN.
class KX_EXPORT DevicePukCodeRequestedEventEx : public DevicePinCodeRequestedEventEx
{
public:
    DevicePukCodeRequestedEventEx(Device& device, SecurityCode kind, unsigned int attempts, TString<char>& puk,
                                  TString<char>& newPin, bool& refused, bool& cancelled)
        : DevicePinCodeRequestedEventEx(device, kind, attempts, newPin, refused, cancelled), m_Puk(puk)
    {
    }
    virtual void DispatchEvent(DeviceEvent& listener)
    {
        if (m_pDevice)
            listener.OnPukCodeRequested(*m_pDevice, m_eKind, m_uAttempts, m_Puk, m_Code, m_Refused, m_Cancelled);
    }

private:
    TString<char>& m_Puk;
};

class KX_EXPORT DeviceInFlightModeEventEx : public DeviceEventEx
{
public:
    DeviceInFlightModeEventEx(Device& device, FlightMode& mode) : DeviceEventEx(device), m_Mode(mode) {}
    DeviceInFlightModeEventEx(DevicePtr device, FlightMode& mode) : DeviceEventEx(device), m_Mode(mode) {}
    virtual void DispatchEvent(DeviceEvent& listener)
    {
        if (m_pDevice)
            listener.OnDeviceInFlightMode(*m_pDevice, m_Mode);
    }

private:
    FlightMode& m_Mode;
};

class KX_EXPORT DeviceUsedFeaturesChangedEventEx : public DeviceEventEx
{
public:
    DeviceUsedFeaturesChangedEventEx(Device& device, Detection::Features features)
        : DeviceEventEx(device), m_Features(features)
    {
    }
    DeviceUsedFeaturesChangedEventEx(DevicePtr device, Detection::Features features)
        : DeviceEventEx(device), m_Features(features)
    {
    }
    virtual void DispatchEvent(DeviceEvent& listener)
    {
        if (m_pDevice)
            listener.OnDeviceUsedFeaturesChanged(*m_pDevice, m_Features);
    }

private:
    Detection::Features m_Features;
};

class KX_EXPORT GhostDeviceEventEx : public DeviceEventBase
{
public:
    explicit GhostDeviceEventEx(GhostDevicePtr ghost) : m_pGhost(ghost) {}

protected:
    GhostDevicePtr m_pGhost;
};

class KX_EXPORT DeviceGhostFoundEventEx : public GhostDeviceEventEx
{
public:
    explicit DeviceGhostFoundEventEx(GhostDevicePtr ghost) : GhostDeviceEventEx(ghost) {}
    virtual void DispatchEvent(DeviceEvent& listener)
    {
        if (m_pGhost)
            listener.OnGhostDeviceFound(*m_pGhost);
    }
};

class KX_EXPORT DeviceGhostLostEventEx : public GhostDeviceEventEx
{
public:
    explicit DeviceGhostLostEventEx(GhostDevicePtr ghost) : GhostDeviceEventEx(ghost) {}
    virtual void DispatchEvent(DeviceEvent& listener)
    {
        if (m_pGhost)
            listener.OnGhostDeviceLost(*m_pGhost);
    }
};

} // namespace Devices
