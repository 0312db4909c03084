// Dispatch of unsolicited result codes. The channels attach a device's
// dispatcher as listener to the protocols of the jobs they run; the job
// thread that reads a reply only copies it into the dispatcher's queue, and
// the dispatcher's own thread calls the one handler registered for the
// reply's token. So a slow handler never holds a port, and all handlers of a
// device run one at a time, in arrival order.
//
// Threads: OnUnsolicitedReply on the channels' job threads; handler
// registration from any thread; DoEvent only on the dispatcher's thread,
// with no lock held (a handler may register or remove handlers and queue
// jobs); what a handler throws is logged there and goes no further. The
// queue is bounded: a modem that floods codes nobody drains loses the
// oldest ones, not the process's memory.
#pragma once

#include "comcore/IProtocolEvent.h"
#include "comcore/UnsolicitedReply.h"
#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/core/Thread.h"

#include <deque>
#include <map>

namespace Devices {

class KX_EXPORT ProtocolUnsolicitedReplyEventHandler
{
public:
    explicit ProtocolUnsolicitedReplyEventHandler(const TString<char>& token) : m_strToken(token) {}
    virtual ~ProtocolUnsolicitedReplyEventHandler() {}

    // On the dispatcher's thread, with a copy of the reply.
    virtual void DoEvent(const ComCore::UnsolicitedReply& reply) = 0;

    const TString<char>& GetToken() const { return m_strToken; }

protected:
    TString<char> m_strToken;
};

typedef Toolkit::smart_ptr<ProtocolUnsolicitedReplyEventHandler, Toolkit::smart_ptr_policy> ProtocolEventHandlerPtr;

class KX_EXPORT ProtocolEventsManager : public ComCore::IProtocolEvent, public Toolkit::Thread
{
public:
    // Replies kept at most while they wait for the dispatcher thread.
    static const size_t c_uMaxQueuedReplies = 1024;

    // Starts the dispatcher thread.
    ProtocolEventsManager();
    // Stops and joins the thread; replies still queued are dropped. Must not
    // run on the dispatcher's own thread (see IsOwnThread).
    virtual ~ProtocolEventsManager();

    // Queues a copy of the reply and wakes the dispatcher; returns at once.
    virtual void OnUnsolicitedReply(const ComCore::UnsolicitedReply& reply);

    // One handler per token (whole token, case-sensitive); a new handler
    // replaces the old one. Null handlers and empty tokens are ignored.
    void AddEventHandler(ProtocolEventHandlerPtr handler);
    // Removes whatever handler holds the handler's token.
    void RemoveEventHandler(ProtocolEventHandlerPtr handler);
    unsigned int GetHandlersCount() const;
    // Replies waiting for the dispatcher, and replies dropped so far because
    // the queue was full.
    size_t GetQueuedCount() const;
    unsigned long long GetDroppedCount() const;

    // True on the dispatcher's own thread: an owner whose last reference
    // drops there must release the dispatcher elsewhere (DeferredRelease.h).
    bool IsOwnThread() const;

protected:
    virtual int DoWork();

private:
    typedef Toolkit::smart_ptr<ComCore::UnsolicitedReply, Toolkit::smart_ptr_policy> ReplyPtr;

    // Takes out the entry of the handler's token, then registers the
    // handler when `add`.
    void ChangeHandler(ProtocolEventHandlerPtr handler, bool add);

    std::map<TString<char>, ProtocolEventHandlerPtr> m_Handlers;
    std::deque<ReplyPtr> m_Replies;
    mutable Toolkit::Mutex m_Mutex;
    Toolkit::EventObject m_StopEvent;
    Toolkit::EventObject m_WakeEvent;
    unsigned long long m_uDropped;
};

typedef Toolkit::smart_ptr<ProtocolEventsManager, Toolkit::smart_ptr_policy> ProtocolEventsManagerPtr;

} // namespace Devices
