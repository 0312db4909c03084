// The discoverer of the virtual-port discovery plug-in: tty ports of the
// "sierra" driver, with the instance path ROOT\TTY\SIERRA\<key>_<NODE>, so
// they are decorated by driver rather than by USB identifiers.
#pragma once

#include "detection/DiscoveryPlugin.h"
#include "detection/IDiscoverer.h"
#include "detection/SysfsClass.h"

struct dirent;

namespace Detection {

class DeviceVPortsDiscoverer : public IDiscoverer
{
public:
    DeviceVPortsDiscoverer(DiscoveryControl::Configuration mask, const TString<char>& className,
                           const TString<char>& driverName, PortKind kind);
    virtual ~DeviceVPortsDiscoverer() {}

    virtual bool Begin();
    virtual bool FindNext(unsigned short* port, PortStatus* status);
    virtual bool End();

    // ROOT\<CLASS>\<DRIVER>\<key>_<NODE>, upper case.
    static TString<wchar_t> MakeInstancePath(const TString<char>& className, const TString<char>& driverName,
                                             unsigned int key, const TString<wchar_t>& nodePath);

    static int FileSelector(const dirent* entry);
    static TString<char> s_strClassName;

protected:
    TString<char> m_strClassName;
    TString<char> m_strDriverName;
    PortKind m_Kind;
    SysfsClass m_Class;
};

class SierraModemDiscoverer : public DeviceVPortsDiscoverer
{
public:
    SierraModemDiscoverer() : DeviceVPortsDiscoverer(DiscoveryControl::SerialPorts, "tty", "sierra", PortKindSerial) {}
};

class DiscoveryVPortsPlugin : public DiscoveryPlugin
{
public:
    virtual ~DiscoveryVPortsPlugin() {}
    virtual void GetHostNotificationListeners(std::vector<HostOSNotificationListenerPtr>&) const {}
    virtual void GetDiscoverers(std::vector<IDiscovererPtr>& discoverers) const
    {
        discoverers.push_back(IDiscovererPtr(new SierraModemDiscoverer()));
    }
    virtual void GetCheckers(std::vector<ICheckerPtr>&) const {}
};

} // namespace Detection
