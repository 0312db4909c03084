// Recursive locks with a polling timed lock, and the scoped locker.
// Any thread may use them; a lock must be released by the thread that took it.
#pragma once

#include "toolkit/core/Export.h"

#include <pthread.h>

namespace Toolkit {

// The time-out of every timed lock and wait (locks, event objects, port
// records, jobs) that waits without limit.
constexpr unsigned int c_uWaitForever = 0xFFFFFFFF;

class KX_EXPORT MutexInternal
{
public:
    explicit MutexInternal(bool locked = false);
    virtual ~MutexInternal();

    // c_uWaitForever waits without limit; otherwise ms/10+1 try-locks
    // 10 ms apart. True when the calling thread now holds the lock.
    bool Lock(unsigned int ms);
    // Releases one level; false when the caller did not hold the lock.
    bool Unlock();

    MutexInternal(const MutexInternal&) = delete;
    MutexInternal& operator=(const MutexInternal&) = delete;

private:
    // In place: every shared pointer's count block holds one, thousands of
    // them, and an allocation of its own each would double their cost.
    pthread_mutex_t m_Mutex;
};

class KX_EXPORT Mutex : public MutexInternal
{
public:
    explicit Mutex(bool locked = false) : MutexInternal(locked) {}
    virtual ~Mutex() {}
};

class KX_EXPORT MutexLocker
{
public:
    explicit MutexLocker(MutexInternal& mutex) : m_pMutex(&mutex), m_bLocked(mutex.Lock(c_uWaitForever)) {}
    explicit MutexLocker(MutexInternal* mutex) : m_pMutex(mutex), m_bLocked(mutex->Lock(c_uWaitForever)) {}
    ~MutexLocker()
    {
        if (m_bLocked)
            m_pMutex->Unlock();
    }
    bool IsLocked() const { return m_bLocked; }

    MutexLocker(const MutexLocker&) = delete;
    MutexLocker& operator=(const MutexLocker&) = delete;

private:
    MutexInternal* m_pMutex;
    bool m_bLocked;
};

// Sleeps the calling thread; shared by the polling waits.
KX_EXPORT void SleepMilliseconds(unsigned int ms);

} // namespace Toolkit
