// Plugin: the NetworkManager Wi-Fi plug-in as the Wi-Fi library sees it.
// Initialize checks the installed NetworkManager against this build's
// version and starts the D-Bus worker (the DBusApiWrapper singleton);
// Release stops and drops it. Every object it hands out keeps this file
// loaded while it lives, and reaches the worker through the singleton only,
// so after Release it gets empty results.
//
// Threads: Initialize and Release on the thread that starts and stops the
// library; the getters on the library's threads.
#pragma once

#include "wifi/ConnectionOperation.h"
#include "wifi/WifiPlugin.h"

namespace LinuxNMWifi {

class Plugin : public Wifi::WifiPlugin
{
public:
    Plugin() {}
    ~Plugin() override {}

    bool Initialize() override;
    bool Release() override;
    Wifi::DiscovererPtr GetDiscoverer() const override;
    Wifi::HostNotificationListenerPtr GetHostNotificationListener() const override;
    Wifi::ConnectionOperationPtr GetConnectionOperation(Wifi::Network& network,
                                                        Wifi::ConnectionProfilePtr profile) const override;
};

} // namespace LinuxNMWifi
