#include "device/ProtocolEventsManager.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/ThreadName.h"

#include <pthread.h>
#include <string>

namespace Devices {

ProtocolEventsManager::ProtocolEventsManager()
    : m_Mutex(false), m_StopEvent(true, false), m_WakeEvent(true, false), m_uDropped(0)
{
    Run();
}

ProtocolEventsManager::~ProtocolEventsManager()
{
    m_StopEvent.Signal();
    m_WakeEvent.Signal();
    if (IsOwnThread()) {
        // Joining would wait for ourselves; the owner had to release us on
        // another thread. Say so loudly rather than hang.
        KX_LOG_ERROR("Dispatcher released on its own thread");
        pthread_detach(GetId());
        return;
    }
    Wait();
}

bool ProtocolEventsManager::IsOwnThread() const
{
    return GetId() != 0 && pthread_equal(GetId(), pthread_self()) != 0;
}

void ProtocolEventsManager::OnUnsolicitedReply(const ComCore::UnsolicitedReply& reply)
{
    ReplyPtr copy(new ComCore::UnsolicitedReply(reply));
    bool overflow = false;
    {
        Toolkit::MutexLocker lock(m_Mutex);
        m_Replies.push_back(copy);
        while (m_Replies.size() > c_uMaxQueuedReplies) {
            m_Replies.pop_front();
            // One line per overflow run, not one per lost reply.
            overflow = (m_uDropped++ % c_uMaxQueuedReplies) == 0;
        }
        m_WakeEvent.Signal();
    }
    if (overflow)
        KX_LOG_WARNING("Unsolicited replies queue full, oldest dropped (last token " << reply.GetToken() << ")");
}

void ProtocolEventsManager::AddEventHandler(ProtocolEventHandlerPtr handler)
{
    ChangeHandler(handler, true);
}

void ProtocolEventsManager::RemoveEventHandler(ProtocolEventHandlerPtr handler)
{
    ChangeHandler(handler, false);
}

void ProtocolEventsManager::ChangeHandler(ProtocolEventHandlerPtr handler, bool add)
{
    if (!handler || handler->GetToken().empty())
        return;
    // Released after the lock: a handler may own what takes locks.
    ProtocolEventHandlerPtr previous;
    Toolkit::MutexLocker lock(m_Mutex);
    auto it = m_Handlers.find(handler->GetToken());
    if (it != m_Handlers.end()) {
        previous = it->second;
        m_Handlers.erase(it);
    }
    if (add)
        m_Handlers.insert(std::make_pair(handler->GetToken(), handler));
}

unsigned int ProtocolEventsManager::GetHandlersCount() const
{
    Toolkit::MutexLocker lock(m_Mutex);
    return static_cast<unsigned int>(m_Handlers.size());
}

size_t ProtocolEventsManager::GetQueuedCount() const
{
    Toolkit::MutexLocker lock(m_Mutex);
    return m_Replies.size();
}

unsigned long long ProtocolEventsManager::GetDroppedCount() const
{
    Toolkit::MutexLocker lock(m_Mutex);
    return m_uDropped;
}

int ProtocolEventsManager::DoWork()
{
    Toolkit::NameThisThread("kx-urc-events");
    for (;;) {
        if (!m_WakeEvent.Wait(Toolkit::c_uWaitForever))
            return 0;
        if (m_StopEvent.Wait(0))
            return 0;
        for (;;) {
            ReplyPtr reply;
            ProtocolEventHandlerPtr handler;
            {
                Toolkit::MutexLocker lock(m_Mutex);
                if (m_Replies.empty())
                    break;
                reply = m_Replies.front();
                m_Replies.pop_front();
                auto it = m_Handlers.find(reply->GetToken());
                if (it != m_Handlers.end())
                    handler = it->second;
            }
            // The dispatcher's thread is the edge of the handlers' code.
            if (handler) {
                const std::string what = "the handler of " + reply->GetToken();
                Toolkit::Guarded(what.c_str(), [&] { handler->DoEvent(*reply); });
            }
        }
    }
}

} // namespace Devices
