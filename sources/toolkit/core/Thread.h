// Thread: the worker-thread base class, and the process millisecond clock.
//
// A derived class implements DoWork, which runs on the new thread; its
// result becomes the thread's exit value and the result of Wait (-1 when
// DoWork threw: the exception is logged and ends the thread only). The
// derived class must make DoWork return (a stop flag or event that DoWork
// tests) and call Wait in its own destructor: by the time this base's
// destructor joins, the derived part is already gone.
//
// Run, Wait and destruction are for the owner's thread; IsRunning may be
// asked from any thread.
#pragma once

#include "toolkit/core/EventObject.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"

#include <pthread.h>

namespace Toolkit {

// Milliseconds of the monotonic clock in whole clock ticks (times()'s
// resolution: 10 ms at 100 ticks per second); wraps around at 2^32.
KX_EXPORT unsigned int GetTickCount();
// The step of GetTickCount in milliseconds (10 at 100 ticks per second).
KX_EXPORT unsigned int GetTickStep();

class KX_EXPORT Thread
{
public:
    typedef pthread_t ThreadId;

    // A thread identifier that names no thread.
    static constexpr unsigned long UndefinedThread = 0xFFFFFFFF;

    Thread();
    virtual ~Thread();

    // Starts the thread. False when one is already started (and not yet
    // joined) or when it cannot be created.
    bool Run();
    // Joins the thread and returns DoWork's result; 0 when no thread is
    // started or the join fails.
    int Wait();
    // True from a successful Run until DoWork has returned.
    bool IsRunning() const;
    // 0 when no thread is started.
    ThreadId GetId() const { return m_Thread; }

    static ThreadId GetCurrentId();
    // True on the process's main thread, the one that runs the GUI.
    static bool IsMainThread();
    static void Sleep(unsigned int ms);

    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

protected:
    virtual int DoWork() = 0;

private:
    static void* ThreadProc(void* self);

    ThreadId m_Thread;
    bool m_bStarted;
    mutable EventObject m_Running;
    // Held by Run until the identifier is stored, so DoWork sees it.
    Mutex m_StartLock;
};

} // namespace Toolkit
