#include "toolkit/core/Thread.h"

#include "toolkit/core/Guarded.h"

#include <cstdint>
#include <sched.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace Toolkit {

unsigned int GetTickStep()
{
    static const unsigned int uStep = static_cast<unsigned int>(1000UL / static_cast<unsigned long>(sysconf(_SC_CLK_TCK)));
    return uStep;
}

unsigned int GetTickCount()
{
    // The same ticks as times() gives (whole steps of the clock tick), from
    // the coarse monotonic clock: read in user space, where times() is a
    // system call, and the serial engine asks once per byte read.
    timespec now;
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0)
        clock_gettime(CLOCK_MONOTONIC, &now);
    const unsigned long long ms =
        static_cast<unsigned long long>(now.tv_sec) * 1000ULL + static_cast<unsigned long long>(now.tv_nsec) / 1000000ULL;
    return static_cast<unsigned int>(ms - ms % GetTickStep());
}

Thread::Thread() : m_Thread(0), m_bStarted(false), m_Running(false, false), m_StartLock(false) {}

Thread::~Thread()
{
    Wait();
}

bool Thread::Run()
{
    if (m_bStarted)
        return false;
    MutexLocker started(m_StartLock);
    m_Running.Signal();
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_JOINABLE);
    pthread_attr_setscope(&attr, PTHREAD_SCOPE_SYSTEM);
    ThreadId id;
    const int rc = pthread_create(&id, &attr, &Thread::ThreadProc, this);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        m_Running.Reset();
        m_Thread = 0;
        return false;
    }
    m_Thread = id;
    m_bStarted = true;
    return true;
}

int Thread::Wait()
{
    if (!m_bStarted)
        return 0;
    void* result = nullptr;
    if (pthread_join(m_Thread, &result) != 0)
        return 0;
    m_Thread = 0;
    m_bStarted = false;
    return static_cast<int>(reinterpret_cast<intptr_t>(result));
}

bool Thread::IsRunning() const
{
    return m_Running.Wait(0);
}

void* Thread::ThreadProc(void* self)
{
    Thread* thread = static_cast<Thread*>(self);
    {
        MutexLocker started(thread->m_StartLock);
    }
    // The last edge of every thread: what DoWork lets escape ends the
    // thread, logged, not the process.
    int result = -1;
    Guarded("a thread's work", [&] { result = thread->DoWork(); });
    thread->m_Running.Reset();
    return reinterpret_cast<void*>(static_cast<intptr_t>(result));
}

Thread::ThreadId Thread::GetCurrentId()
{
    return pthread_self();
}

// The main thread's kernel id is the process id; this holds before and
// after wxWidgets is initialised, and wx runs its GUI on that thread.
bool Thread::IsMainThread()
{
    return static_cast<pid_t>(syscall(SYS_gettid)) == getpid();
}

void Thread::Sleep(unsigned int ms)
{
    // 0 gives the processor away and no more: a zero nanosleep still waits
    // out the timer slack (some 50 us), which a loop yielding per item pays
    // on every item.
    if (ms == 0) {
        sched_yield();
        return;
    }
    SleepMilliseconds(ms);
}

} // namespace Toolkit
