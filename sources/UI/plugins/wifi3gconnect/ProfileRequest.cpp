/*
 * Lets one thread wait for an answer about a connection profile that another gives. Begin opens
 * the request and must come before Wait; Answer, Cancel, CancelWaiting or Close ends it, and the
 * first of them wins because each checks m_bAnswered under m_lock. Wait then closes the request
 * and clears its profile. After Close, Begin refuses any new request.
 */
#include "UI/plugins/wifi3gconnect/ProfileRequest.h"

namespace Wifi3GConnect {

ProfileRequest::ProfileRequest()
    : m_bWaiting(false), m_bAnswered(false), m_bClosed(false), m_uSerial(0), m_answered(true, false)
{
}

bool ProfileRequest::Begin(Wifi::ConnectionProfilePtr profile, unsigned int& serial)
{
    Toolkit::MutexLocker lock(m_lock);
    if (m_bClosed)
        return false;
    // An answer that came after the last request ended must not end this
    // one.
    m_answered.Reset();
    m_bWaiting = true;
    m_bAnswered = false;
    m_answer = ProfileAnswer();
    m_pProfile = profile;
    // The serial ties a cancel to its request: Cancel(1) arriving after a second Begin has handed
    // out 2 changes nothing.
    serial = ++m_uSerial;
    return true;
}

bool ProfileRequest::Wait(unsigned int ms, ProfileAnswer& answer)
{
    // Waited for without m_lock, because the answering methods need the lock to signal.
    const bool signalled = m_answered.Wait(ms);
    Toolkit::MutexLocker lock(m_lock);
    m_bWaiting = false;
    m_pProfile = Wifi::ConnectionProfilePtr();
    if (signalled && m_bAnswered)
        answer = m_answer;
    else
        answer = ProfileAnswer();
    m_answer = ProfileAnswer();
    return answer.confirmed;
}

// The caller holds m_lock and has checked that a request is open and unanswered. m_bWaiting stays
// set until Wait clears it, which is why the tests pair it with m_bAnswered.
void ProfileRequest::EndWaiting(const ProfileAnswer& answer)
{
    m_bAnswered = true;
    m_answer = answer;
    m_answered.Signal();
}

bool ProfileRequest::Answer(const ProfileAnswer& answer)
{
    Toolkit::MutexLocker lock(m_lock);
    if (!m_bWaiting || m_bAnswered)
        return false;
    EndWaiting(answer);
    return true;
}

void ProfileRequest::Cancel(unsigned int serial)
{
    Toolkit::MutexLocker lock(m_lock);
    if (m_bWaiting && !m_bAnswered && serial == m_uSerial)
        EndWaiting(ProfileAnswer());
}

void ProfileRequest::CancelWaiting()
{
    Toolkit::MutexLocker lock(m_lock);
    if (m_bWaiting && !m_bAnswered)
        EndWaiting(ProfileAnswer());
}

void ProfileRequest::Close()
{
    Toolkit::MutexLocker lock(m_lock);
    m_bClosed = true;
    if (m_bWaiting && !m_bAnswered)
        EndWaiting(ProfileAnswer());
}

bool ProfileRequest::IsWaiting() const
{
    Toolkit::MutexLocker lock(m_lock);
    return m_bWaiting && !m_bAnswered;
}

bool ProfileRequest::IsWaiting(unsigned int serial) const
{
    Toolkit::MutexLocker lock(m_lock);
    return m_bWaiting && !m_bAnswered && serial == m_uSerial;
}

bool ProfileRequest::IsClosed() const
{
    Toolkit::MutexLocker lock(m_lock);
    return m_bClosed;
}

Wifi::ConnectionProfilePtr ProfileRequest::GetProfile() const
{
    Toolkit::MutexLocker lock(m_lock);
    return m_pProfile;
}

} // namespace Wifi3GConnect
