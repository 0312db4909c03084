#include "detection/LinuxNotificationListener.h"

#include "toolkit/system/InotifyEvent.h"
#include "toolkit/system/InotifyException.h"

#include <sys/inotify.h>

namespace Detection {

Toolkit::smart_ptr<HostOSNotificationListener> HostOSNotificationListener::CreateInstance()
{
    return Toolkit::smart_ptr<HostOSNotificationListener>(new LinuxNotificationListener());
}

void HostOSNotificationListener::SendEvent()
{
    ForEachListener([](ListenerPtr& l) { l->NeedRescan(); });
}

LinuxNotificationListener::LinuxNotificationListener(const std::string& folder)
    : m_pWatch(new Toolkit::InotifyWatch(folder, IN_CREATE | IN_DELETE, true)), m_bRunning(true)
{
    m_Inotify.SetNonBlock(true);
    m_Inotify.Add(m_pWatch.get());
}

LinuxNotificationListener::~LinuxNotificationListener()
{
    m_bRunning = false;
    Wait();
    try {
        m_Inotify.RemoveAll();
        m_Inotify.Close();
    } catch (const Toolkit::InotifyException&) {
    }
}

int LinuxNotificationListener::DoWork()
{
    while (m_bRunning) {
        try {
            m_Inotify.WaitForEvents(false);
            if (m_Inotify.GetQueuedEventCount() == 0) {
                Sleep(c_uPollInterval);
                continue;
            }
            // What changed does not matter (an overflow notice included):
            // one batch asks for one full scan.
            Toolkit::InotifyEvent event;
            while (m_bRunning && m_Inotify.GetEvent(&event)) {
            }
            SendEvent();
        } catch (const Toolkit::InotifyException&) {
            Sleep(c_uPollInterval);
        }
    }
    return 0;
}

} // namespace Detection
