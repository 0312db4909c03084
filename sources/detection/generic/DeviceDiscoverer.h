// The tty discoverers of the generic discovery plug-in: the ports of the
// sysfs class "tty" whose device has a given driver and a /dev node, with a
// USB-style instance path.
#pragma once

#include "detection/DiscoveryPlugin.h"
#include "detection/IDiscoverer.h"
#include "detection/SysfsClass.h"

struct dirent;

namespace Detection {

class DeviceDiscoverer : public IDiscoverer
{
public:
    DeviceDiscoverer(DiscoveryControl::Configuration mask, const TString<char>& className,
                     const TString<char>& driverName, PortKind kind);
    virtual ~DeviceDiscoverer() {}

    virtual bool Begin();
    virtual bool FindNext(unsigned short* port, PortStatus* status);
    virtual bool End();

    // Non-zero when the entry's name begins with s_strClassName.
    static int FileSelector(const dirent* entry);
    static TString<char> s_strClassName;

protected:
    TString<char> m_strClassName;
    TString<char> m_strDriverName;
    PortKind m_Kind;
    SysfsClass m_Class;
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
