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
    : Toolkit::BackgroundOperation(UsualCheckingFrequency), m_uFastRecheckCount(0), m_bAnswered(false),
      m_bStalled(false), m_uPort(port), m_uWorker(worker),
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
    if (!table->RequestPortAccess(m_uPort, c_uAccessTimeout)) {
        // The device core holds the port between jobs only while its modem
        // answers it: any stall is over, and so are the quick runs that
        // went on waiting for it.
        Toolkit::MutexLocker lock(m_JobLock);
        if (m_bStalled) {
            m_bStalled = false;
            SetRepeatInterval(UsualCheckingFrequency);
        }
        return;
    }
    bool result = checker->Check(transport, false);
    table->ReleasePortAccess(m_uPort);

    bool answered = false;
    {
        Toolkit::MutexLocker lock(m_JobLock);
        answered = m_bAnswered;
    }
    if (!result && answered && checker->m_LastError.code == ComCore::ComErrorTimeout) {
        const StallOutcome outcome = WaitWhileStalled(*table, protocol, transport, checker);
        if (outcome == StallLeft)
            return;
        result = outcome == StallAnswered;
    }

    if (result)
        CheckPassed(*table, *checker);
    else
        CheckFailed(*checker);
}

namespace {

// The port itself failed (its node gone, unplugged), as opposed to a modem
// that is silent or still out of step with the probe.
bool IsPortFailure(ComCore::CommunicationErrorCode code)
{
    switch (code) {
    case ComCore::ComErrorIO:
    case ComCore::ComErrorOpen:
    case ComCore::ComErrorNotOpen:
    case ComCore::ComErrorReadSettings:
        return true;
    default:
        return false;
    }
}

} // namespace

bool CheckingOperation::IsDetectionHalted() const
{
    Toolkit::smart_ptr<DiscoveryControl> control = Toolkit::Instance<DiscoveryControl>();
    return !control || control->GetConfiguration() == 0 || control->IsSuspended();
}

CheckingOperation::StallOutcome CheckingOperation::WaitWhileStalled(PortManager& table, PortProtocol protocol,
                                                                    const TransportPtr& transport,
                                                                    ICheckerPtr& checker)
{
    typedef std::chrono::steady_clock Clock;
    Clock::time_point end;
    {
        Toolkit::MutexLocker lock(m_JobLock);
        if (!m_bStalled) {
            m_bStalled = true;
            m_StallStart = Clock::now();
        }
        end = m_StallStart + std::chrono::milliseconds(c_uStallWaitMs);
    }
    KX_LOG_WARNING("Port " << m_uPort << " does not answer; its modem is waited for up to " << c_uStallWaitMs
                           << " ms before the port counts as lost");
    // Each probe waits for its reply as long as the port's settings say:
    // no pause is needed between two of them.
    while (Clock::now() < end) {
        if (IsCancelRequested() || IsDetectionHalted())
            return StallLeft;
        ICheckerPtr next = IChecker::CreateInstance(protocol);
        if (!next)
            return StallLeft;
        if (!table.RequestPortAccess(m_uPort, c_uAccessTimeout)) {
            // The device core took the port back; a run soon goes on
            // waiting, from the same start, if the port is free again.
            Toolkit::MutexLocker lock(m_JobLock);
            SetRepeatInterval(FastCheckingFrequency);
            return StallLeft;
        }
        const bool passed = next->Check(transport, false);
        table.ReleasePortAccess(m_uPort);
        checker = next;
        if (passed) {
            KX_LOG_INFO("Port " << m_uPort << " answers again");
            return StallAnswered;
        }
        if (IsPortFailure(next->m_LastError.code)) {
            KX_LOG_INFO("Port " << m_uPort << " went away while its modem was waited for");
            return StallGone;
        }
        KX_LOG_INFO("Port " << m_uPort << " still does not answer");
        // The access event wakes one waiter but lets the releasing thread
        // take it again first: the device core would wait for the whole
        // stall. It asked for the port, so it takes it back.
        if (table.IsPortAccessAwaited(m_uPort)) {
            Toolkit::MutexLocker lock(m_JobLock);
            SetRepeatInterval(FastCheckingFrequency);
            return StallLeft;
        }
    }
    KX_LOG_WARNING("Port " << m_uPort << " did not answer within " << c_uStallWaitMs << " ms");
    return StallGone;
}

void CheckingOperation::CheckFailed(const IChecker& checker)
{
    {
        Toolkit::MutexLocker lock(m_JobLock);
        m_bAnswered = false;
        m_bStalled = false;
    }
    SendLost();
    KX_LOG_INFO("Checking port " << m_uPort << " on thread " << reinterpret_cast<void*>(Toolkit::Thread::GetCurrentId())
                                 << " failed and is not recoverable, error : "
                                 << static_cast<unsigned int>(checker.m_LastError.code) << " ("
                                 << checker.m_LastError.systemError << ")");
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
        m_bAnswered = true;
        m_bStalled = false;
        SetRepeatInterval(forceRecheck ? ForcedRecheckCheckingFrequency : UsualCheckingFrequency);
    }
    SendFound();
}

} // namespace Detection
