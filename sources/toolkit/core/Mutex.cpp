/*
 * Builds the recursive lock on a pthread mutex; a limited wait polls with try-locks and sleeps
 * between them instead of blocking.
 */
#include "toolkit/core/Mutex.h"

#include <cerrno>
#include <ctime>

namespace Toolkit {

void SleepMilliseconds(unsigned int ms)
{
    timespec ts;
    ts.tv_sec = ms / 1000;
    ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    // A signal ends the sleep early with the remaining time stored in ts, so the loop sleeps only
    // that remainder.
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
    }
}

MutexInternal::MutexInternal(bool locked)
{
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_Mutex, &attr);
    pthread_mutexattr_destroy(&attr);
    if (locked)
        pthread_mutex_lock(&m_Mutex);
}

MutexInternal::~MutexInternal()
{
    pthread_mutex_destroy(&m_Mutex);
}

bool MutexInternal::Lock(unsigned int ms)
{
    if (ms == c_uWaitForever)
        return pthread_mutex_lock(&m_Mutex) == 0;
    // A limit of 0 still makes one attempt; 25 gives 25 / 10 + 1 = 3, each failure followed by a
    // 10 ms sleep.
    unsigned int attempts = ms / 10 + 1;
    while (attempts-- > 0) {
        int rc = pthread_mutex_trylock(&m_Mutex);
        if (rc == 0)
            return true;
        if (rc != EBUSY)
            return false;
        SleepMilliseconds(10);
    }
    return false;
}

bool MutexInternal::Unlock()
{
    return pthread_mutex_unlock(&m_Mutex) == 0;
}

} // namespace Toolkit
