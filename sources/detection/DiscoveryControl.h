// DiscoveryControl: the front of port detection. Start, Stop, nested
// Suspend/Resume (sleep and session changes suspend too) and Refresh; port
// listeners (the device manager) hear checked ports found and ports lost.
//
// Any thread, except that Suspend, Resume and Stop must not be called on the
// discovery thread. Listener calls are made without the control's own lock;
// running-state and refresh notices are made without holding the control
// listeners' list lock either, so a port listener may call Refresh or
// IsStarted while detection is being stopped.
#pragma once

#include "detection/DiscoveryEvent.h"
#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/system/SystemNotificationManagerEvent.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace Detection {

class KX_EXPORT DiscoveryControl : protected Toolkit::EventNotifier<DiscoveryEvent>,
                         protected Toolkit::EventNotifier<DiscoveryControlEvent>,
                         public DiscoveryEvent,
                         public Toolkit::SystemNotificationManagerEvent
{
public:
    // Groups of discoverers and checkers; an item takes part when every bit
    // of its mask is set in the running configuration. 0: not started.
    typedef uint32_t Configuration;
    static const Configuration ModemPorts = 0x1;
    static const Configuration SerialPorts = 0x2;
    static const Configuration NetworkInterfaces = 0x10;
    static const Configuration ATCheckers = 0x10000;
    static const Configuration All = 0xFFFFFFFF;

    typedef Toolkit::smart_ptr<DiscoveryEvent> DiscoveryEventPtr;
    typedef Toolkit::smart_ptr<DiscoveryControlEvent> DiscoveryControlEventPtr;

    DiscoveryControl();
    virtual ~DiscoveryControl();

    void Start(Configuration configuration);
    void Stop();
    void Suspend();
    void Resume();
    void Refresh();
    // Stop even while other users hold a suspension (module release).
    void ForceStop();

    bool IsStarted() const;
    bool IsSuspended() const;
    Configuration GetConfiguration() const;

    void AddEventListener(DiscoveryEventPtr listener);
    void RemoveEventListener(DiscoveryEventPtr listener);

    // From the checking pool: relayed to the port listeners in order.
    virtual void OnPortFound(unsigned short port);
    virtual void OnPortLost(unsigned short port);

    virtual void OnEnterSleep();
    virtual void OnResume();
    virtual void OnUserSessionInactive();
    virtual void OnUserSessionActive();

    // Tests: called on the thread of a transition (start, stop, suspend,
    // resume) that finds another one under way, just before it waits for
    // it to end. Set before detection is used.
    void SetTransitionWaitHook(std::function<void()> hook) { m_TransitionWaitHook = std::move(hook); }

    // The control's own smart pointer (the singleton's), for linking it as
    // a listener.
    static Toolkit::smart_ptr<DiscoveryControl>* s_pInstance;

private:
    class TransitionScope;
    typedef Toolkit::EventNotifier<DiscoveryEvent> PortListeners;
    typedef Toolkit::EventNotifier<DiscoveryControlEvent> ControlListeners;

    void SendDiscoveryRunning(bool running);
    void Link(bool link);
    // Runs one listener call; what it throws is logged.
    static void CallListener(const char* what, unsigned short port, const std::function<void()>& call);

    Configuration m_Configuration;
    unsigned int m_uSuspendCount;
    mutable Toolkit::Mutex m_Lock;
    // Serialises the running-state transitions (start/stop of the threads).
    Toolkit::Mutex m_TransitionLock;
    std::function<void()> m_TransitionWaitHook;
};

} // namespace Detection
