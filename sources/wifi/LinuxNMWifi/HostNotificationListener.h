// HostNotificationListener: passes the D-Bus worker's refresh and drop
// requests on to the library's discovery thread (its listener). Registered
// with the worker of its time, through a forwarder, from construction to
// destruction (it keeps that worker's wrapper, so it leaves the same list
// even after the plug-in was released). The senders run on the D-Bus
// worker.
#pragma once

#include "wifi/LinuxNMWifi/DBusApiEvent.h"
#include "wifi/LinuxNMWifi/DBusApiWrapper.h"

#include "wifi/HostNotificationListener.h"

namespace LinuxNMWifi {

class HostNotificationListener : public Wifi::HostNotificationListener, public DBusApiEvent
{
public:
    HostNotificationListener();
    ~HostNotificationListener() override;

    void OnRefreshNeeded() override;
    void OnNetworksDropRequested() override;

private:
    DBusApiEventPtr m_pForwarder;
    DBusApiWrapper::Ptr m_pWrapper;
};

} // namespace LinuxNMWifi
