#include "detection/DiscoveryControl.h"

#include "detection/Checking.h"
#include "detection/Discovery.h"
#include "detection/DiscoveryPluginManager.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/SystemNotificationManager.h"

#include <exception>

#include <vector>

namespace Detection {

Toolkit::smart_ptr<DiscoveryControl>* DiscoveryControl::s_pInstance = nullptr;

// Holds the transition lock for a scope (recursive: a transition may run
// others inside it).
class DiscoveryControl::TransitionScope
{
public:
    explicit TransitionScope(DiscoveryControl& control) : m_Lock(control.m_TransitionLock)
    {
        if (m_Lock.Lock(0))
            return;
        if (control.m_TransitionWaitHook)
            control.m_TransitionWaitHook();
        m_Lock.Lock(Toolkit::c_uWaitForever);
    }
    ~TransitionScope() { m_Lock.Unlock(); }

    TransitionScope(const TransitionScope&) = delete;
    TransitionScope& operator=(const TransitionScope&) = delete;

private:
    Toolkit::Mutex& m_Lock;
};

DiscoveryControl::DiscoveryControl() : m_Configuration(0), m_uSuspendCount(1), m_Lock(false), m_TransitionLock(false) {}

DiscoveryControl::~DiscoveryControl()
{
    ForceStop();
}

void DiscoveryControl::ForceStop()
{
    TransitionScope transition(*this);
    if (!IsStarted())
        return;
    {
        Toolkit::MutexLocker lock(m_Lock);
        m_uSuspendCount = 0;
    }
    Stop();
}

// Start and Stop are one transition each: a Resume (a wake-up notice, another
// user) waits until the whole of it is done, so it never restarts threads
// over plug-ins being unloaded.
void DiscoveryControl::Start(Configuration configuration)
{
    TransitionScope transition(*this);
    {
        Toolkit::MutexLocker lock(m_Lock);
        if (m_Configuration != 0)
            return;
        m_Configuration = configuration;
    }
    Toolkit::smart_ptr<DiscoveryPluginManager> plugins = Toolkit::Instance<DiscoveryPluginManager>();
    if (plugins && !plugins->IsLoaded())
        plugins->Load();
    Link(true);
    Resume();
}

void DiscoveryControl::Stop()
{
    TransitionScope transition(*this);
    {
        Toolkit::MutexLocker lock(m_Lock);
        if (m_Configuration == 0)
            return;
        m_Configuration = 0;
    }
    Suspend();
    Link(false);
    Toolkit::smart_ptr<DiscoveryPluginManager> plugins = Toolkit::Instance<DiscoveryPluginManager>();
    if (plugins)
        plugins->Unload();
}

void DiscoveryControl::Link(bool link)
{
    Toolkit::smart_ptr<Discovery> discovery = Toolkit::Instance<Discovery>();
    Toolkit::smart_ptr<Checking> checking = Toolkit::Instance<Checking>();
    Toolkit::smart_ptr<DiscoveryControl> self = Toolkit::Instance<DiscoveryControl>();
    Toolkit::smart_ptr<Toolkit::SystemNotificationManager> notifications =
        Toolkit::Instance<Toolkit::SystemNotificationManager>();
    if (link) {
        if (checking && self.get() == this)
            checking->AddListener(Toolkit::smart_ptr<DiscoveryEvent>(self));
        if (discovery)
            ControlListeners::AddListener(Toolkit::smart_ptr<DiscoveryControlEvent>(discovery));
        if (checking) {
            ControlListeners::AddListener(Toolkit::smart_ptr<DiscoveryControlEvent>(checking));
            if (discovery)
                discovery->AddListener(Toolkit::smart_ptr<DiscoveryEvent>(checking));
        }
        if (notifications && self.get() == this)
            notifications->AddListener(Toolkit::smart_ptr<Toolkit::SystemNotificationManagerEvent>(self));
    } else {
        if (discovery)
            ControlListeners::RemoveListener(Toolkit::smart_ptr<DiscoveryControlEvent>(discovery));
        if (checking) {
            ControlListeners::RemoveListener(Toolkit::smart_ptr<DiscoveryControlEvent>(checking));
            if (discovery)
                discovery->RemoveListener(Toolkit::smart_ptr<DiscoveryEvent>(checking));
        }
        if (checking && self.get() == this)
            checking->RemoveListener(Toolkit::smart_ptr<DiscoveryEvent>(self));
        if (notifications && self.get() == this)
            notifications->RemoveListener(Toolkit::smart_ptr<Toolkit::SystemNotificationManagerEvent>(self));
    }
}

void DiscoveryControl::SendDiscoveryRunning(bool running)
{
    // Listeners are called from a copy of the list, not under its lock: a
    // port listener that asks for a refresh while the threads are being
    // stopped must not wait for this pass.
    std::vector<DiscoveryControlEventPtr> listeners;
    ControlListeners::ForEachListener([&](DiscoveryControlEventPtr& l) { listeners.push_back(l); });
    for (DiscoveryControlEventPtr& l : listeners)
        l->OnDiscoveryRunning(running);
}

void DiscoveryControl::Suspend()
{
    TransitionScope transition(*this);
    {
        Toolkit::MutexLocker lock(m_Lock);
        if (++m_uSuspendCount != 1)
            return;
    }
    SendDiscoveryRunning(false);
}

void DiscoveryControl::Resume()
{
    TransitionScope transition(*this);
    {
        Toolkit::MutexLocker lock(m_Lock);
        if (m_uSuspendCount == 0)
            return;
        if (--m_uSuspendCount != 0)
            return;
    }
    SendDiscoveryRunning(true);
}

void DiscoveryControl::Refresh()
{
    if (!IsStarted())
        return;
    std::vector<DiscoveryControlEventPtr> listeners;
    ControlListeners::ForEachListener([&](DiscoveryControlEventPtr& l) { listeners.push_back(l); });
    for (DiscoveryControlEventPtr& l : listeners)
        l->RefreshNeeded();
}

bool DiscoveryControl::IsStarted() const
{
    Toolkit::MutexLocker lock(m_Lock);
    return m_Configuration != 0;
}

bool DiscoveryControl::IsSuspended() const
{
    Toolkit::MutexLocker lock(m_Lock);
    return m_uSuspendCount != 0;
}

DiscoveryControl::Configuration DiscoveryControl::GetConfiguration() const
{
    Toolkit::MutexLocker lock(m_Lock);
    return m_Configuration;
}

void DiscoveryControl::AddEventListener(DiscoveryEventPtr listener)
{
    PortListeners::AddListener(listener);
}

void DiscoveryControl::RemoveEventListener(DiscoveryEventPtr listener)
{
    PortListeners::RemoveListener(listener);
}

// The port listeners are the rest of the program: called from a copy of the
// list (a found report may wait for the user while the port's loss must get
// through), and nothing they throw reaches detection's threads.
void DiscoveryControl::OnPortFound(unsigned short port)
{
    for (DiscoveryEventPtr& l : PortListeners::CopyListeners())
        CallListener("found", port, [&] { l->OnPortFound(port); });
}

void DiscoveryControl::OnPortLost(unsigned short port)
{
    for (DiscoveryEventPtr& l : PortListeners::CopyListeners())
        CallListener("lost", port, [&] { l->OnPortLost(port); });
}

void DiscoveryControl::CallListener(const char* what, unsigned short port, const std::function<void()>& call)
{
    try {
        call();
    } catch (std::exception& e) {
        KX_LOG_ERROR("Port " << what << " listener failed for port " << port << " : " << e.what());
    } catch (...) {
        KX_LOG_ERROR("Port " << what << " listener failed for port " << port);
    }
}

void DiscoveryControl::OnEnterSleep()
{
    Suspend();
}

void DiscoveryControl::OnResume()
{
    Resume();
}

void DiscoveryControl::OnUserSessionInactive()
{
    Suspend();
}

void DiscoveryControl::OnUserSessionActive()
{
    Resume();
}

} // namespace Detection
