// The tty discoverers of the generic discovery plug-in: the ports of the
// sysfs class "tty" whose device has a given driver and a /dev node, with a
// USB-style instance path.
#pragma once

#include "detection/DiscoveryPlugin.h"
#include "detection/TtyDiscoverer.h"

namespace Detection {

class DeviceDiscoverer : public TtyDiscoverer
{
public:
    DeviceDiscoverer(DiscoveryControl::Configuration mask, const TString<char>& className,
                     const TString<char>& driverName, PortKind kind)
        : TtyDiscoverer(mask, className, driverName, kind)
    {
    }

protected:
    void MakeInstancePath(sysfs_device* device, const TString<wchar_t>& nodePath, unsigned int key,
                          TString<wchar_t>& instancePath) override
    {
        GetDeviceInstancePath(device, nodePath, key, instancePath);
    }
};

class ModemDiscoverer : public DeviceDiscoverer
{
public:
    ModemDiscoverer() : DeviceDiscoverer(DiscoveryControl::ModemPorts, "tty", "cdc_acm", PortKindModem) {}
};

class ComPortDiscoverer : public DeviceDiscoverer
{
public:
    ComPortDiscoverer() : DeviceDiscoverer(DiscoveryControl::SerialPorts, "tty", "serial8250", PortKindSerial) {}
};

class HsoPortDiscoverer : public DeviceDiscoverer
{
public:
    HsoPortDiscoverer() : DeviceDiscoverer(DiscoveryControl::SerialPorts, "tty", "hso", PortKindSerial) {}
};

class DiscoveryGenericPlugin : public DiscoveryPlugin
{
public:
    virtual ~DiscoveryGenericPlugin() {}
    virtual void GetHostNotificationListeners(std::vector<HostOSNotificationListenerPtr>& listeners) const {}
    virtual void GetDiscoverers(std::vector<IDiscovererPtr>& discoverers) const;
    virtual void GetCheckers(std::vector<ICheckerPtr>& checkers) const;
};

} // namespace Detection
