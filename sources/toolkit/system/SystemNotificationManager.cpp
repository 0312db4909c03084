/*
 * Passes power and session changes on to the registered listeners. Each Send method logs the
 * change and calls the matching method on the listeners through ForEachListener, each call wrapped
 * in Guarded. Two events mirror the state for code that does not listen: one is signalled from
 * EnterSleep to Resume, the other while the session is inactive.
 */
#include "toolkit/system/SystemNotificationManager.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/system/internal/LinuxSystemNotificationManager.h"

namespace Toolkit {

smart_ptr<SystemNotificationManager, smart_ptr_policy>* SystemNotificationManager::s_pInstance = nullptr;

SystemNotificationManager::SystemNotificationManager() : m_SleepEvent(false, false), m_SessionInactiveEvent(false, false)
{
}

SystemNotificationManager::~SystemNotificationManager() {}

smart_ptr<SystemNotificationManager, smart_ptr_policy> SystemNotificationManager::Create()
{
    return smart_ptr<SystemNotificationManager, smart_ptr_policy>(new LinuxSystemNotificationManager());
}

void SystemNotificationManager::SendRequestSleep(bool& allow)
{
    // The listeners share one `allow` by reference, so a later one sees and can overturn an
    // earlier answer. The log line follows the calls in order to show the final value.
    ForEachListener([&allow](const ListenerPtr& l) { Guarded("OnRequestSleep", [&] { l->OnRequestSleep(allow); }); });
    KX_LOG_INFO("Power RequestSleep: " << (allow ? 1 : 0));
}

void SystemNotificationManager::SendRequestSleepDenied()
{
    KX_LOG_INFO("Power RequestSleepDenied");
    ForEachListener([](const ListenerPtr& l) { Guarded("OnRequestSleepDenied", [&] { l->OnRequestSleepDenied(); }); });
}

void SystemNotificationManager::SendEnterSleep()
{
    KX_LOG_INFO("Power EnterSleep");
    // Signalled before the listeners run, so one that tests the event already finds the new state;
    // SendResume resets it in the same order.
    m_SleepEvent.Signal();
    ForEachListener([](const ListenerPtr& l) { Guarded("OnEnterSleep", [&] { l->OnEnterSleep(); }); });
}

void SystemNotificationManager::SendResume()
{
    KX_LOG_INFO("Power Resume");
    m_SleepEvent.Reset();
    ForEachListener([](const ListenerPtr& l) { Guarded("OnResume", [&] { l->OnResume(); }); });
}

void SystemNotificationManager::SendUserSessionInactive()
{
    KX_LOG_INFO("Session inactive");
    m_SessionInactiveEvent.Signal();
    ForEachListener([](const ListenerPtr& l) {
        Guarded("OnUserSessionInactive", [&] { l->OnUserSessionInactive(); });
    });
}

void SystemNotificationManager::SendUserSessionActive()
{
    KX_LOG_INFO("Session active");
    // Undoes the signal from SendUserSessionInactive; without it the session would go on counting
    // as inactive.
    m_SessionInactiveEvent.Reset();
    ForEachListener([](const ListenerPtr& l) { Guarded("OnUserSessionActive", [&] { l->OnUserSessionActive(); }); });
}

} // namespace Toolkit
