// DBusApiEvent: what the D-Bus worker tells the rest of the plug-in (a
// rescan is due, every network should be dropped, a device's connection
// status, an active connection's state). Called on the worker thread,
// under the wrapper's listener lock; a listener returns without waiting
// for the worker.
//
// DBusApiEventForwarder: the wrapper's list owns its entries; an object
// owned elsewhere (the host notifier, a connection job) registers a
// forwarder to itself instead, for as long as it wants events, and removes
// it before it goes.
#pragma once

#include "wifi/WifiTypes.h"

#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace LinuxNMWifi {

// NetworkManager's state of an active connection.
enum ActiveConnectionStatus : unsigned int
{
    ActiveConnectionUnknown = 0,   // also: it left NetworkManager's list
    ActiveConnectionActivating = 1,
    ActiveConnectionActivated = 2
};

class DBusApiEvent
{
public:
    virtual ~DBusApiEvent() {}
    virtual void OnRefreshNeeded() {}
    virtual void OnNetworksDropRequested() {}
    virtual void OnConnectionStatusChanged(const TString<char>& devicePath, Wifi::ConnectionStatus status) {}
    virtual void OnActiveConnectionStateChanged(const TString<char>& activeConnectionPath,
                                                ActiveConnectionStatus state)
    {
    }
};

typedef Toolkit::smart_ptr<DBusApiEvent, Toolkit::smart_ptr_policy> DBusApiEventPtr;

class DBusApiEventForwarder : public DBusApiEvent
{
public:
    explicit DBusApiEventForwarder(DBusApiEvent& target) : m_target(target) {}

    void OnRefreshNeeded() override { m_target.OnRefreshNeeded(); }
    void OnNetworksDropRequested() override { m_target.OnNetworksDropRequested(); }
    void OnConnectionStatusChanged(const TString<char>& devicePath, Wifi::ConnectionStatus status) override
    {
        m_target.OnConnectionStatusChanged(devicePath, status);
    }
    void OnActiveConnectionStateChanged(const TString<char>& activeConnectionPath,
                                        ActiveConnectionStatus state) override
    {
        m_target.OnActiveConnectionStateChanged(activeConnectionPath, state);
    }

private:
    DBusApiEvent& m_target;
};

} // namespace LinuxNMWifi
