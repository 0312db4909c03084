#include "liveupdate/UpdatesManagerThread.h"

#include "liveupdate/Delays.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/ThreadName.h"

namespace LiveUpdateLib {

UpdatesManagerThread::UpdatesManagerThread()
    : m_StopEvent(false, false), m_Wake(true, false), m_mtxQueue(false), m_bStopRequested(false), m_bPaused(false),
      m_eCurrentType(CHECK_NONE)
{
}

UpdatesManagerThread::~UpdatesManagerThread()
{
    Stop();
}

bool UpdatesManagerThread::Start()
{
    return Run();
}

void UpdatesManagerThread::Stop()
{
    m_bStopRequested = true;
    m_StopEvent.Signal();
    m_Wake.Signal();
    Wait();
}

bool UpdatesManagerThread::IsQueued(CheckUpdateType type)
{
    for (CheckUpdateType queued : m_lstQueue)
        if (queued == type)
            return true;
    return false;
}

bool UpdatesManagerThread::IsEmpty()
{
    Toolkit::MutexLocker lock(m_mtxQueue);
    return m_lstQueue.empty();
}

bool UpdatesManagerThread::Add(CheckUpdateType type)
{
    {
        Toolkit::MutexLocker lock(m_mtxQueue);
        if (IsQueued(type)) {
            KX_LOG_INFO("Thread Update " << static_cast<int>(type) << " already in queue.");
            return true;
        }
        m_lstQueue.push_back(type);
        KX_LOG_INFO("Thread Update " << static_cast<int>(type) << " added in queue list:"
                                     << static_cast<unsigned int>(m_lstQueue.size()) << " pending.");
    }
    m_Wake.Signal();
    return true;
}

void UpdatesManagerThread::Resume()
{
    m_eCurrentType = CHECK_NONE;
    m_bPaused = false;
    KX_LOG_INFO("Update thread managed Resumed");
    m_Wake.Signal();
}

int UpdatesManagerThread::DoWork()
{
    Toolkit::NameThisThread("kx-update-queue");
    for (;;) {
        if (m_bStopRequested)
            return 0;
        if (m_bPaused) {
            KX_LOG_INFO("Update thread managed Paused. Update type " << static_cast<int>(m_eCurrentType.load())
                                                                     << " running.");
        } else {
            Toolkit::MutexLocker lock(m_mtxQueue);
            if (!m_lstQueue.empty()) {
                const CheckUpdateType type = m_lstQueue.front();
                m_lstQueue.pop_front();
                m_bPaused = true;
                m_eCurrentType = type;
                KX_LOG_INFO("Send event OnUpdatesManagerEvent");
                ForEachListener([&](const ListenerPtr& listener) {
                    Toolkit::Guarded("OnUpdatesManagerEvent", [&] { listener->OnUpdatesManagerEvent(type); });
                });
            }
        }
        // Only a paused queue has a line to repeat; an idle one sleeps
        // until Add, Resume or Stop.
        m_Wake.Wait(m_bPaused ? Delays::Get().queueCycle : Toolkit::c_uWaitForever);
        if (m_bStopRequested)
            return 0;
    }
}

} // namespace LiveUpdateLib
