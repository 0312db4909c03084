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
    void CheckFailed(const TransportPtr& transport);
    void CheckPassed(PortManager& table, const IChecker& checker);

    unsigned int m_uFastRecheckCount;
    const unsigned short m_uPort;
    unsigned int m_uWorker;
    mutable Toolkit::Mutex m_JobLock;
};

typedef Toolkit::smart_ptr<CheckingOperation> CheckingOperationPtr;

} // namespace Detection
