#include "toolkit/core/BackgroundOperation.h"

#include "toolkit/core/Thread.h"

namespace Toolkit {

BackgroundOperation::BackgroundOperation(unsigned int repeat)
    : m_uRepeat(repeat), m_uLastRun(0), m_CancelRequested(false, false), m_Ended(false, false),
      m_Running(false, false), m_Mutex(false)
{
}

BackgroundOperation::~BackgroundOperation() {}

void BackgroundOperation::CancelOperation()
{
    m_CancelRequested.Signal();
    OnOperationCanceledRequested();
    ForEachListener([](ListenerPtr& l) { l->OnOperationCanceledRequested(); });
}

void BackgroundOperation::SendOperationStarted()
{
    m_Ended.Reset();
    m_Running.Signal();
    OnOperationStarted();
    ForEachListener([](ListenerPtr& l) { l->OnOperationStarted(); });
}

// The ended event is set before the listeners run, so a thread in Wait()
// may resume while they are still being called.
void BackgroundOperation::SendOperationEnded()
{
    m_Running.Reset();
    m_Ended.Signal();
    OnOperationEnded();
    ForEachListener([](ListenerPtr& l) { l->OnOperationEnded(); });
}

void BackgroundOperation::SendOperationCanceled()
{
    OnOperationCanceled();
    ForEachListener([](ListenerPtr& l) { l->OnOperationCanceled(); });
}

void BackgroundOperation::UpdateLastOperationDate()
{
    MutexLocker lock(m_Mutex);
    m_uLastRun = GetTickCount();
}

void BackgroundOperation::ResetLastOperationDate()
{
    MutexLocker lock(m_Mutex);
    m_uLastRun = 0;
}

bool BackgroundOperation::Wait() const
{
    return m_Ended.Wait(c_uWaitForever);
}

bool BackgroundOperation::WaitEnded(unsigned int ms) const
{
    return m_Ended.Wait(ms);
}

unsigned int BackgroundOperation::GetRepeatInterval() const
{
    MutexLocker lock(m_Mutex);
    return m_uRepeat;
}

void BackgroundOperation::SetRepeatInterval(unsigned int ms)
{
    MutexLocker lock(m_Mutex);
    m_uRepeat = ms;
}

unsigned int BackgroundOperation::GetLastOperationDate() const
{
    MutexLocker lock(m_Mutex);
    return m_uLastRun;
}

void BackgroundOperation::GetSchedule(unsigned int& repeat, unsigned int& lastRun) const
{
    MutexLocker lock(m_Mutex);
    repeat = m_uRepeat;
    lastRun = m_uLastRun;
}

void OperationDeletedNotifier::AfterRelease()
{
    m_Starter.OperationDeleted();
}

OperationsStarter::OperationsStarter() : m_Mutex(false), m_uCount(0), m_NoneAlive(false, true) {}

OperationsStarter::~OperationsStarter()
{
    WaitOperations();
}

void OperationsStarter::OperationCreated(BackgroundOperationPtr operation)
{
    if (!operation)
        return;
    MutexLocker lock(m_Mutex);
    operation.AddCustomAction(new OperationDeletedNotifier(*this));
    ++m_uCount;
    m_NoneAlive.Reset();
}

void OperationsStarter::OperationDeleted()
{
    MutexLocker lock(m_Mutex);
    if (m_uCount > 0)
        --m_uCount;
    if (m_uCount == 0)
        m_NoneAlive.Signal();
}

void OperationsStarter::WaitOperations()
{
    for (;;) {
        {
            MutexLocker lock(m_Mutex);
            if (m_uCount == 0)
                return;
        }
        m_NoneAlive.Wait(c_uWaitForever);
    }
}

unsigned int OperationsStarter::GetOperationCount() const
{
    MutexLocker lock(m_Mutex);
    return m_uCount;
}

} // namespace Toolkit
