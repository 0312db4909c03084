#include "wifi/LinuxNMWifi/Plugin.h"

#include "wifi/LinuxNMWifi/ConnectionOperation.h"
#include "wifi/LinuxNMWifi/DBusApiWrapper.h"
#include "wifi/LinuxNMWifi/HostNotificationListener.h"
#include "wifi/LinuxNMWifi/LibraryReference.h"
#include "wifi/LinuxNMWifi/NetworkDiscoverer.h"

namespace LinuxNMWifi {

bool Plugin::Initialize()
{
    DBusApiWrapper::Ptr wrapper = DBusApiWrapper::GetInstance();
    if (!wrapper) {
        wrapper = new DBusApiWrapper;
        DBusApiWrapper::SetInstance(wrapper);
    }
    if (!wrapper->CheckAPI()) {
        wrapper = DBusApiWrapper::Ptr();
        DBusApiWrapper::SetInstance(DBusApiWrapper::Ptr());
        return false;
    }
    wrapper->Start();
    return true;
}

bool Plugin::Release()
{
    if (DBusApiWrapper::Ptr wrapper = DBusApiWrapper::GetInstance())
        wrapper->Stop();
    DBusApiWrapper::SetInstance(DBusApiWrapper::Ptr());
    return true;
}

Wifi::DiscovererPtr Plugin::GetDiscoverer() const
{
    return KeepLoaded(Wifi::DiscovererPtr(new NetworkDiscoverer));
}

Wifi::HostNotificationListenerPtr Plugin::GetHostNotificationListener() const
{
    return KeepLoaded(Wifi::HostNotificationListenerPtr(new HostNotificationListener));
}

Wifi::ConnectionOperationPtr Plugin::GetConnectionOperation(Wifi::Network& network,
                                                            Wifi::ConnectionProfilePtr profile) const
{
    return KeepLoaded(Wifi::ConnectionOperationPtr(new ConnectionOperation(network, profile)));
}

} // namespace LinuxNMWifi
