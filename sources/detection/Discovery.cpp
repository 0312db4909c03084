#include "detection/Discovery.h"

#include "detection/DiscoveryControl.h"
#include "detection/DiscoveryPluginManager.h"
#include "detection/PortManager.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/ThreadName.h"
#include "toolkit/system/InotifyException.h"

namespace Detection {

Toolkit::smart_ptr<Discovery>* Discovery::s_pInstance = nullptr;

Toolkit::smart_ptr<DeviceReadyFilter> DeviceReadyFilter::Create()
{
    return Toolkit::smart_ptr<DeviceReadyFilter>(new DeviceReadyFilter());
}

namespace {

// A listener entry that points at the discovery object without owning it:
// the host listeners must not keep the discovery thread's object alive.
class RescanForwarder : public HostOSNotificationListenerEvent
{
public:
    explicit RescanForwarder(HostOSNotificationListenerEvent* target) : m_pTarget(target) {}
    virtual void NeedRescan() { m_pTarget->NeedRescan(); }

private:
    HostOSNotificationListenerEvent* m_pTarget;
};

} // namespace

Discovery::Discovery()
    : m_ScanEvent(false, false), m_Lock(false), m_RunningEvent(false, false), m_CountLock(false), m_uScanCount(0), m_uScanStarted(0)
{
}

Discovery::~Discovery()
{
    OnDiscoveryRunning(false);
}

void Discovery::OnConfigurationUpdated()
{
    m_ScanEvent.Signal();
}

void Discovery::RefreshNeeded()
{
    m_ScanEvent.Signal();
}

void Discovery::NeedRescan()
{
    KX_LOG_INFO("HostNotification::NeedRescan");
    m_ScanEvent.Signal();
}

void Discovery::OnDiscoveryRunning(bool running)
{
    Toolkit::MutexLocker lock(m_Lock);
    if (running) {
        m_RunningEvent.Signal();
        if (!IsRunning()) {
            // Join a thread that ended on its own before starting anew.
            Wait();
            Run();
        }
        m_ScanEvent.Signal();
    } else {
        m_RunningEvent.Reset();
        m_ScanEvent.Signal();
        Wait();
    }
}

unsigned int Discovery::GetScanCount() const
{
    Toolkit::MutexLocker lock(m_CountLock);
    return m_uScanCount;
}

unsigned int Discovery::GetScanStartedCount() const
{
    Toolkit::MutexLocker lock(m_CountLock);
    return m_uScanStarted;
}

Toolkit::smart_ptr<HostOSNotificationListenerEvent> Discovery::ListenerSelf()
{
    return Toolkit::smart_ptr<HostOSNotificationListenerEvent>(new RescanForwarder(this));
}

int Discovery::DoWork()
{
    Toolkit::NameThisThread("kx-discovery");
    Toolkit::smart_ptr<HostOSNotificationListenerEvent> forwarder = ListenerSelf();
    try {
        m_pHostListener = HostOSNotificationListener::CreateInstance();
    } catch (const Toolkit::InotifyException& e) {
        KX_LOG_ERROR("Unable to watch /dev: " << e.GetMessage() << "; ports are found on refresh only");
        m_pHostListener = HostOSNotificationListenerPtr();
    }
    if (m_pHostListener) {
        m_pHostListener->AddListener(forwarder);
        m_pHostListener->Run();
    }
    Toolkit::smart_ptr<DiscoveryPluginManager> plugins = Toolkit::Instance<DiscoveryPluginManager>();
    if (plugins) {
        for (HostOSNotificationListenerPtr& l : plugins->m_HostListeners) {
            l->AddListener(forwarder);
            if (!l->IsRunning())
                l->Run();
        }
    }

    for (;;) {
        m_ScanEvent.Wait(Toolkit::c_uWaitForever);
        if (!m_RunningEvent.Wait(0))
            break;
        m_ScanEvent.Reset();
        {
            Toolkit::MutexLocker lock(m_CountLock);
            ++m_uScanStarted;
        }
        Scan();
    }
    ScanLostPorts(true);

    if (m_pHostListener) {
        m_pHostListener->RemoveListener(forwarder);
        m_pHostListener = HostOSNotificationListenerPtr();
    }
    if (plugins) {
        for (HostOSNotificationListenerPtr& l : plugins->m_HostListeners)
            l->RemoveListener(forwarder);
    }
    return 0;
}

void Discovery::Scan()
{
    Toolkit::smart_ptr<PortManager> table = Toolkit::Instance<PortManager>();
    if (!table)
        return;
    // A record never used is unseen already.
    for (unsigned short i = 0; i < PortManager::c_uPortCount; ++i) {
        if (!table->IsUsed(i))
            continue;
        PortLock p(*table, i);
        if (p)
            p->status.seen = false;
    }
    DiscoveryControl::Configuration configuration = 0;
    if (Toolkit::smart_ptr<DiscoveryControl> control = Toolkit::Instance<DiscoveryControl>())
        configuration = control->GetConfiguration();

    PortStatus status;
    Toolkit::smart_ptr<DiscoveryPluginManager> plugins = Toolkit::Instance<DiscoveryPluginManager>();
    if (plugins) {
        for (IDiscovererPtr& d : plugins->m_Discoverers) {
            if ((d->m_Configuration & configuration) != d->m_Configuration)
                continue;
            // Discoverers are plug-ins' code: one that throws misses its
            // ports in this scan, and the thread goes on.
            Toolkit::Guarded("a port discoverer", [&] { Walk(*d, status); });
        }
    }
    ScanLostPorts(false);
    Toolkit::MutexLocker lock(m_CountLock);
    ++m_uScanCount;
}

void Discovery::Walk(IDiscoverer& discoverer, PortStatus& status)
{
    if (!discoverer.Begin()) {
        KX_LOG_WARNING("Unable to start discoverer " << discoverer.m_Configuration);
        return;
    }
    unsigned short number = 0;
    try {
        while (discoverer.FindNext(&number, &status) && m_RunningEvent.Wait(0))
            HandlePort(number, status);
    } catch (...) {
        // Begun is ended, whatever broke the walk: End lets go of what
        // Begin opened.
        Toolkit::Guarded("a port discoverer's end", [&] { discoverer.End(); });
        throw;
    }
    discoverer.End();
}

void Discovery::HandlePort(unsigned short n, const PortStatus& status)
{
    KX_LOG_INFO("  > port found : " << n << " - " << status.instancePath << " - " << status.nodePath << " - "
                                    << status.spare1);
    Toolkit::smart_ptr<PortManager> table = Toolkit::Instance<PortManager>();
    if (!table) {
        KX_LOG_WARNING("Unable to get port data for port " << n);
        return;
    }
    bool report = false;
    {
        PortLock port(*table, n);
        if (!port) {
            KX_LOG_WARNING("Unable to get port data for port " << n);
            return;
        }
        if (port->status.inUse && port->status.instancePath == status.instancePath) {
            port->status.seen = true;
            report = port->info.forceRecheck;
        } else {
            port->status = status;
            port->number = n;
            port->status.inUse = true;
            port->status.seen = true;
            Decorate(port.Get());
            if (DoDeviceReadyFilter(port.Get())) {
                report = true;
            } else {
                KX_LOG_WARNING("Port not ready : " << n);
                port->status.inUse = false;
            }
        }
    }
    if (report)
        SendFound(n);
}

void Discovery::Decorate(PortPtr port)
{
    if (!m_pDecorator)
        m_pDecorator = IDecorator::GetInstance();
    if (!m_pDecorator || !m_pDecorator->Decorate(port->status.instancePath, port->info))
        port->info.features = 0;
}

bool Discovery::DoDeviceReadyFilter(PortPtr port)
{
    if (port->info.features == 0 || !port->info.waitAllReady)
        return true;
    if (!m_pReadyFilter)
        m_pReadyFilter = DeviceReadyFilter::Create();
    return m_pReadyFilter->IsDeviceReady(port);
}

void Discovery::ScanLostPorts(bool all)
{
    Toolkit::smart_ptr<PortManager> table = Toolkit::Instance<PortManager>();
    if (!table)
        return;
    for (unsigned short i = 0; i < PortManager::c_uPortCount; ++i) {
        // A record never used is not in use.
        if (!table->IsUsed(i))
            continue;
        bool lost = false;
        {
            PortLock p(*table, i);
            if (!p)
                continue;
            lost = p->status.inUse && (all || !p->status.seen);
            if (lost)
                p->status.inUse = false;
        }
        if (lost) {
            KX_LOG_INFO(" > port lost : " << i);
            SendLost(i);
        }
    }
}

void Discovery::SendFound(unsigned short port)
{
    ForEachListener([port](ListenerPtr& l) { l->OnPortFound(port); });
}

void Discovery::SendLost(unsigned short port)
{
    ForEachListener([port](ListenerPtr& l) { l->OnPortLost(port); });
}

} // namespace Detection
