// The discoverer of the network-interface discovery plug-in: every
// interface of the sysfs class "net" that has a device, as a port of kind 5
// for the NDIS transport. Decoration decides what the interface is worth.
#pragma once

#include "detection/DiscoveryPlugin.h"
#include "detection/IDiscoverer.h"
#include "detection/SysfsClass.h"

namespace Detection {

class LinuxNdisDeviceDiscoverer : public IDiscoverer
{
public:
    LinuxNdisDeviceDiscoverer();
    virtual ~LinuxNdisDeviceDiscoverer() {}

    virtual bool Begin();
    virtual bool FindNext(unsigned short* port, PortStatus* status);
    virtual bool End();

    static const TString<char> c_strClassName;

private:
    SysfsClass m_Class;
};

class DiscoveryNdisPlugin : public DiscoveryPlugin
{
public:
    virtual ~DiscoveryNdisPlugin() {}
    virtual void GetHostNotificationListeners(std::vector<HostOSNotificationListenerPtr>&) const {}
    virtual void GetDiscoverers(std::vector<IDiscovererPtr>& discoverers) const
    {
        discoverers.push_back(IDiscovererPtr(new LinuxNdisDeviceDiscoverer()));
    }
    virtual void GetCheckers(std::vector<ICheckerPtr>&) const {}
};

} // namespace Detection
