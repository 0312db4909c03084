// CheckingOperation: the periodic probe of one port on the checking pool.
// Each run picks a checker for the port's protocol, takes the port's access
// event, probes, stores the identity in the port record and tells its
// listeners found or lost; then sets the period of the next run.
#pragma once

#include "detection/IChecker.h"
#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

#include <chrono>

namespace Detection {

class PortManager;

class KX_EXPORT CheckingOperationEvent
{
public:
    virtual ~CheckingOperationEvent() {}
    virtual void OnCheckingPortFound(unsigned short port) {}
    virtual void OnCheckingPortLost(unsigned short port) {}
};

typedef Toolkit::smart_ptr<CheckingOperationEvent> CheckingOperationEventPtr;

class KX_EXPORT CheckingOperation : public Toolkit::BackgroundOperation,
                          public Toolkit::EventNotifier<CheckingOperationEvent>
{
public:
    static const unsigned int FastCheckingFrequency;
    static const unsigned int ForcedRecheckCheckingFrequency;
    static const unsigned int UsualCheckingFrequency;
    static const unsigned int MaximumFastRecheckCount;
    // How long a run waits for the port's access event.
    static const unsigned int c_uAccessTimeout = 500;
    // How long a modem that answered before, and now answers nothing while
    // its port is still there, is probed again before the port counts as
    // lost: as long as an SMS job waits for the modem's final result. A
    // modem stalled for a few seconds is not one unplugged.
    static constexpr unsigned int c_uStallWaitMs = 60000;

    CheckingOperation(unsigned short port, unsigned int worker);
    virtual ~CheckingOperation();

    void AddCheckingOperationListener(CheckingOperationEventPtr listener);
    void RemoveCheckingOperationListener(CheckingOperationEventPtr listener);

    virtual void DoOperation();

    unsigned short GetPort() const { return m_uPort; }
    unsigned int GetWorker() const;
    void SetWorker(unsigned int worker);
    unsigned int GetFastRecheckCount() const;

private:
    void SendFound();
    void SendLost();
    // After a check: a failure reports the port lost and checks again
    // soon a few times, then at the usual period; a success writes what the
    // checker read into the port's record and reports the port found.
    void CheckFailed(const IChecker& checker);
    void CheckPassed(PortManager& table, const IChecker& checker);
    enum StallOutcome { StallAnswered, StallGone, StallLeft };
    // Probes a port whose modem stopped answering until it answers again
    // (StallAnswered), the port fails otherwise or the wait runs out
    // (StallGone), or the run must end without a verdict (StallLeft:
    // cancelled, detection halted, the device core took the port back).
    // `checker` is left as the last probe's.
    StallOutcome WaitWhileStalled(PortManager& table, PortProtocol protocol, const TransportPtr& transport,
                                  ICheckerPtr& checker);
    bool IsDetectionHalted() const;

    unsigned int m_uFastRecheckCount;
    // The last verdict was found: a silence of its modem may be a stall.
    bool m_bAnswered;
    // A stall under way since m_StallStart (kept across runs, so that a
    // modem that never wakes is still let go once the wait is over).
    bool m_bStalled;
    std::chrono::steady_clock::time_point m_StallStart;
    const unsigned short m_uPort;
    unsigned int m_uWorker;
    mutable Toolkit::Mutex m_JobLock;
};

typedef Toolkit::smart_ptr<CheckingOperation> CheckingOperationPtr;

} // namespace Detection
