// Discovery: the discovery thread. It sleeps on its scan event until a host
// listener, a refresh or the start of detection asks for a scan; a scan runs
// the discoverers the configuration allows, fills, decorates and filters the
// records of new or changed ports, reports them found to its port listeners
// (the checking pool), and reports the ports no longer met as lost. What a
// discoverer throws is logged and costs that discoverer's ports one scan.
#pragma once

#include "detection/DiscoveryEvent.h"
#include "detection/HostOSNotificationListener.h"
#include "detection/IDiscoverer.h"
#include "detection/IDecorator.h"
#include "detection/Port.h"
#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/Thread.h"

namespace Detection {

// Decides whether a port whose modem must be complete may be reported.
class KX_EXPORT DeviceReadyFilter
{
public:
    virtual ~DeviceReadyFilter() {}
    virtual bool IsDeviceReady(PortPtr port) { return static_cast<bool>(port); }
    static Toolkit::smart_ptr<DeviceReadyFilter> Create();
};

class KX_EXPORT Discovery : public Toolkit::Thread,
                  public DiscoveryControlEvent,
                  public HostOSNotificationListenerEvent,
                  public Toolkit::EventNotifier<DiscoveryEvent>
{
public:
    Discovery();
    virtual ~Discovery();

    virtual void OnConfigurationUpdated();
    virtual void OnDiscoveryRunning(bool running);
    virtual void RefreshNeeded();
    virtual void NeedRescan();

    void Decorate(PortPtr port);
    bool DoDeviceReadyFilter(PortPtr port);
    void ScanLostPorts(bool all);

    // Replaces the decorator (tests, tools); null: made on first use.
    void SetDecorator(IDecoratorPtr decorator) { m_pDecorator = decorator; }
    // Number of scans completed, and begun, since construction.
    unsigned int GetScanCount() const;
    unsigned int GetScanStartedCount() const;

    static Toolkit::smart_ptr<Discovery>* s_pInstance;

protected:
    virtual int DoWork();

private:
    void Scan();
    // One discoverer's ports through HandlePort.
    void Walk(IDiscoverer& discoverer, PortStatus& status);
    void HandlePort(unsigned short number, const PortStatus& status);
    void SendFound(unsigned short port);
    void SendLost(unsigned short port);
    HostOSNotificationListenerEvent* SelfAsListener() { return this; }
    Toolkit::smart_ptr<HostOSNotificationListenerEvent> ListenerSelf();

    HostOSNotificationListenerPtr m_pHostListener;
    Toolkit::EventObject m_ScanEvent;
    Toolkit::Mutex m_Lock;
    Toolkit::EventObject m_RunningEvent;
    IDecoratorPtr m_pDecorator;
    Toolkit::smart_ptr<DeviceReadyFilter> m_pReadyFilter;
    mutable Toolkit::Mutex m_CountLock;
    unsigned int m_uScanCount;
    unsigned int m_uScanStarted;
};

} // namespace Detection
