// The discoverer of the virtual-port discovery plug-in: tty ports of the
// "sierra" driver, with the instance path ROOT\TTY\SIERRA\<key>_<NODE>, so
// they are decorated by driver rather than by USB identifiers.
#pragma once

#include "detection/DiscoveryPlugin.h"
#include "detection/TtyDiscoverer.h"

namespace Detection {

class DeviceVPortsDiscoverer : public TtyDiscoverer
{
public:
    DeviceVPortsDiscoverer(DiscoveryControl::Configuration mask, const TString<char>& className,
                           const TString<char>& driverName, PortKind kind)
        : TtyDiscoverer(mask, className, driverName, kind)
    {
    }

    // ROOT\<CLASS>\<DRIVER>\<key>_<NODE>, upper case.
    static TString<wchar_t> MakeRootInstancePath(const TString<char>& className, const TString<char>& driverName,
                                                 unsigned int key, const TString<wchar_t>& nodePath);

protected:
    void MakeInstancePath(sysfs_device*, const TString<wchar_t>& nodePath, unsigned int key,
                          TString<wchar_t>& instancePath) override
    {
        instancePath = MakeRootInstancePath(m_strClassName, m_strDriverName, key, nodePath);
    }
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
