// ConnectionOperation: the job that connects a Wi-Fi network through
// NetworkManager. On a thread-pool worker it opens the interface's byte
// counters, registers the connection settings, asks NetworkManager to
// activate them, follows NetworkManager's reports while the link comes up
// and while it stays up (testing every second whether the interface only
// has a link-local address), and when the user stops it or the link ends,
// deactivates the connection and deletes the settings again.
//
// Threads: DoOperation on its pool worker; the two DBusApiEvent callbacks
// on the D-Bus worker (while its forwarder is registered, steps 4 to 15);
// GetStats from whichever thread updates a Connected status.
//
// The device's reports reach the network from the activation request on
// (the network's active connection path is set then, on the worker, before
// any report that came meanwhile is dispatched).
#pragma once

#include "wifi/LinuxNMWifi/DBusApiEvent.h"
#include "wifi/LinuxNMWifi/DBusApiWrapper.h"

#include "wifi/ConnectionOperation.h"
#include "wifi/Network.h"

#include "comcore/ITransport.h"
#include "comcore/NdisProtocol.h"

#include "toolkit/core/EventObject.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"

#include <atomic>
#include <ifaddrs.h>

namespace LinuxNMWifi {

class LinuxNMExtendedData;

class ConnectionOperation : public Wifi::ConnectionOperation, public DBusApiEvent
{
public:
    // Gives the network a LinuxNMExtendedData ("/" as access point) when it
    // has none (a network of a hidden profile).
    ConnectionOperation(Wifi::Network& network, Wifi::ConnectionProfilePtr profile);
    ~ConnectionOperation() override;

    void DoOperation() override;
    // Bytes since the counters were opened; false (both 0) before that or
    // when the interface cannot be read.
    bool GetStats(unsigned long long& received, unsigned long long& sent) override;
    // True when the interface's IPv4 address lies in 169.254.0.0/16.
    bool TestLimitedConnectivity();

    void OnConnectionStatusChanged(const TString<char>& devicePath, Wifi::ConnectionStatus status) override;
    void OnActiveConnectionStateChanged(const TString<char>& activeConnectionPath,
                                        ActiveConnectionStatus state) override;

    // The verdict of an interface address list: whether the last IPv4
    // address of `interfaceName` in it is a link-local one.
    static bool LinkLocalOnly(const ifaddrs* list, const TString<char>& interfaceName);

private:
    // Opens the byte counters of the network's interface (steps 2 and 3).
    bool OpenCounters(DBusApiWrapper& wrapper);
    // Waits while NetworkManager has not reported progress; the last status
    // read. Ends early when a stop is asked for.
    Wifi::ConnectionStatus WaitForProgress();
    // Watches the link while it is up or coming up; the last status read.
    Wifi::ConnectionStatus Watch();
    // Deactivates and deletes the settings; waits for the end.
    void Disconnect(DBusApiWrapper& wrapper, Wifi::ConnectionStatus last);
    TString<char> DevicePath() const;
    Toolkit::smart_ptr<LinuxNMExtendedData, Toolkit::smart_ptr_policy> ExtendedData() const;

    Toolkit::smart_ptr<ComCore::ITransport, Toolkit::smart_ptr_policy> m_pTransport;
    Toolkit::smart_ptr<ComCore::NdisProtocol, Toolkit::smart_ptr_policy> m_pProtocol;
    DBusApiEventPtr m_pForwarder;
    // Set once the activation has shown progress (a device state of its
    // own, or the active connection activating): from then on an end the
    // device reports is this connection's.
    Toolkit::EventObject m_monitoringEvent;
    // Set once NetworkManager's reports have ended this job's connection
    // (a status of 11 or higher passed on). The network may already carry
    // the next connection then: the job's later reports would land on it.
    std::atomic<bool> m_bEnded;
    // The counters are read from the job's thread and the D-Bus worker.
    Toolkit::Mutex m_countersMutex;
};

} // namespace LinuxNMWifi
