#include "detection/CheckingOperation.h"

#include "detection/DiscoveryControl.h"
#include "detection/IChecker.h"
#include "detection/PortManager.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/Thread.h"

namespace Detection {

const unsigned int CheckingOperation::FastCheckingFrequency = 5000;
const unsigned int CheckingOperation::ForcedRecheckCheckingFrequency = 30000;
const unsigned int CheckingOperation::UsualCheckingFrequency = 60000;
const unsigned int CheckingOperation::MaximumFastRecheckCount = 10;

CheckingOperation::CheckingOperation(unsigned short port, unsigned int worker)
    : Toolkit::BackgroundOperation(UsualCheckingFrequency), m_uFastRecheckCount(0), m_uPort(port), m_uWorker(worker),
      m_JobLock(false)
{
}

CheckingOperation::~CheckingOperation() {}

void CheckingOperation::AddCheckingOperationListener(CheckingOperationEventPtr listener)
{
    Toolkit::EventNotifier<CheckingOperationEvent>::AddListener(listener);
}

void CheckingOperation::RemoveCheckingOperationListener(CheckingOperationEventPtr listener)
{
    Toolkit::EventNotifier<CheckingOperationEvent>::RemoveListener(listener);
}

unsigned int CheckingOperation::GetWorker() const
{
    Toolkit::MutexLocker lock(m_JobLock);
    return m_uWorker;
}

void CheckingOperation::SetWorker(unsigned int worker)
{
    Toolkit::MutexLocker lock(m_JobLock);
    m_uWorker = worker;
}

unsigned int CheckingOperation::GetFastRecheckCount() const
{
    Toolkit::MutexLocker lock(m_JobLock);
    return m_uFastRecheckCount;
}

// Reports go out from a copy of the listener list: a report of a found port
// may last as long as the user takes to answer a PIN question, and the
// loss of the port (which cancels this job and removes its listener) must
// not wait for it.
void CheckingOperation::SendFound()
{
    for (CheckingOperationEventPtr& l : Toolkit::EventNotifier<CheckingOperationEvent>::CopyListeners()) {
        // A job cancelled while it probed (its port was reported lost) must
        // not report the port found after that loss.
        if (IsCancelRequested())
            return;
        l->OnCheckingPortFound(m_uPort);
    }
}

void CheckingOperation::SendLost()
{
    for (CheckingOperationEventPtr& l : Toolkit::EventNotifier<CheckingOperationEvent>::CopyListeners()) {
        if (IsCancelRequested())
            return;
        l->OnCheckingPortLost(m_uPort);
    }
}

void CheckingOperation::DoOperation()
{
    Toolkit::smart_ptr<DiscoveryControl> control = Toolkit::Instance<DiscoveryControl>();
    if (!control || control->GetConfiguration() == 0)
        return;
    Toolkit::smart_ptr<PortManager> table = Toolkit::Instance<PortManager>();
    if (!table)
        return;

    PortProtocol protocol = PortProtocolNone;
    TransportPtr transport;
    {
        PortLock port(*table, m_uPort);
        if (port) {
            protocol = port->info.protocol;
            transport = port->GetTransport();
        }
    }

    ICheckerPtr checker = IChecker::CreateInstance(protocol);
    if (!checker) {
        KX_LOG_WARNING("No checker for port " << m_uPort);
        SendFound();
        return;
    }
    if (!table->RequestPortAccess(m_uPort, c_uAccessTimeout))
        return;
    const bool result = checker->Check(transport, false);
    table->ReleasePortAccess(m_uPort);

    if (result)
        CheckPassed(*table, *checker);
    else
        CheckFailed(transport);
}

void CheckingOperation::CheckFailed(const TransportPtr& transport)
{
    SendLost();
    KX_LOG_INFO("Checking port " << m_uPort << " on thread " << reinterpret_cast<void*>(Toolkit::Thread::GetCurrentId())
                                 << " failed and is not recoverable, error : "
                                 << (transport ? static_cast<unsigned int>(transport->error.code) : 0u) << " ("
                                 << (transport ? transport->error.systemError : 0) << ")");
    Toolkit::MutexLocker lock(m_JobLock);
    if (m_uFastRecheckCount < MaximumFastRecheckCount) {
        ++m_uFastRecheckCount;
        SetRepeatInterval(FastCheckingFrequency);
    } else if (GetLastOperationDate() == 0) {
        m_uFastRecheckCount = 0;
        SetRepeatInterval(FastCheckingFrequency);
    } else {
        SetRepeatInterval(UsualCheckingFrequency);
    }
}

void CheckingOperation::CheckPassed(PortManager& table, const IChecker& checker)
{
    KX_LOG_INFO("Checking port " << m_uPort << " succeeded");
    bool forceRecheck = false;
    {
        PortLock port(table, m_uPort);
        if (port && !IsCancelRequested()) {
            port->info.serialNumber = checker.m_uSerialNumber;
            port->info.manufacturer = checker.m_strManufacturer;
            port->info.model = checker.m_strModel;
            forceRecheck = port->info.forceRecheck;
        }
    }
    {
        Toolkit::MutexLocker lock(m_JobLock);
        SetRepeatInterval(forceRecheck ? ForcedRecheckCheckingFrequency : UsualCheckingFrequency);
    }
    SendFound();
}

} // namespace Detection
