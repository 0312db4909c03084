#include "detection/LinuxNotificationListener.h"

#include "toolkit/core/ThreadName.h"
#include "toolkit/system/InotifyEvent.h"
#include "toolkit/system/InotifyException.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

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
    : m_pWatch(new Toolkit::InotifyWatch(folder, IN_CREATE | IN_DELETE, true)), m_bRunning(true),
      m_nStop(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (m_nStop < 0)
        throw Toolkit::InotifyException("LinuxNotificationListener: no stop descriptor", errno, &m_Inotify);
    try {
        m_Inotify.SetNonBlock(true);
        m_Inotify.Add(m_pWatch.get());
    } catch (...) {
        close(m_nStop);
        throw;
    }
}

LinuxNotificationListener::~LinuxNotificationListener()
{
    m_bRunning = false;
    const uint64_t one = 1;
    ssize_t n = write(m_nStop, &one, sizeof one);
    (void)n;
    Wait();
    close(m_nStop);
    try {
        m_Inotify.RemoveAll();
        m_Inotify.Close();
    } catch (const Toolkit::InotifyException&) {
    }
}

bool LinuxNotificationListener::WaitReadable(bool pause)
{
    // During a pause only the stop descriptor counts.
    pollfd fds[2] = {{m_nStop, POLLIN, 0}, {pause ? -1 : m_Inotify.GetDescriptor(), POLLIN, 0}};
    if (poll(fds, 2, pause ? static_cast<int>(c_uErrorPause) : -1) < 0 && errno != EINTR) {
        if (!pause)
            throw Toolkit::InotifyException("LinuxNotificationListener: poll failed", errno, &m_Inotify);
        Sleep(c_uErrorPause);
    }
    return m_bRunning && (fds[0].revents & POLLIN) == 0;
}

bool LinuxNotificationListener::ReadBatch()
{
    bool any = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(c_uBatchLimit);
    for (;;) {
        try {
            m_Inotify.WaitForEvents(false);
        } catch (const Toolkit::InotifyException&) {
            // What was read still asks for its scan; the failure comes back
            // at the next read.
            if (!any)
                throw;
            return true;
        }
        // What changed does not matter (an overflow notice included): one
        // batch asks for one full scan.
        Toolkit::InotifyEvent event;
        while (m_Inotify.GetEvent(&event))
            any = true;
        if (!any || !m_bRunning || std::chrono::steady_clock::now() >= end)
            return any;
        // The nodes of one device come a moment apart: more of them within
        // the settle time join this batch.
        pollfd fds[2] = {{m_nStop, POLLIN, 0}, {m_Inotify.GetDescriptor(), POLLIN, 0}};
        if (poll(fds, 2, static_cast<int>(c_uSettle)) <= 0 || (fds[0].revents & POLLIN) != 0)
            return any;
    }
}

int LinuxNotificationListener::DoWork()
{
    Toolkit::NameThisThread("kx-inotify");
    bool failed = false;
    while (m_bRunning) {
        try {
            // After a failure the next read comes after a pause, not at once
            // on a descriptor that stays readable and broken.
            if (!WaitReadable(failed))
                break;
            failed = false;
            if (!ReadBatch())
                continue;
            SendEvent();
        } catch (const Toolkit::InotifyException&) {
            failed = true;
        }
    }
    return 0;
}

} // namespace Detection
