// Checking: the checking pool. One periodic check job per usable port, run
// by 2 to 6 workers that share one pair of queues; job results are relayed
// to the pool's own listeners (the detection control) as found and lost.
//
// The discovery thread calls OnPortFound/OnPortLost; the control's callers
// call OnDiscoveryRunning and RefreshNeeded; workers report through
// OnCheckingPortFound/Lost. Workers are joined without the pool lock held,
// so a worker whose report waits on something never blocks the pool.
#pragma once

#include "detection/CheckingOperation.h"
#include "detection/DiscoveryEvent.h"
#include "toolkit/core/BackgroundProcess.h"
#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <map>
#include <vector>

namespace Detection {

class KX_EXPORT CheckingProcess : public Toolkit::BackgroundProcess<CheckingOperation>
{
public:
    explicit CheckingProcess(unsigned int id);
    CheckingProcess(const CheckingProcess& other, unsigned int id);
    virtual ~CheckingProcess();

    bool IsSingleThreadCheckingHost(const TString<wchar_t>& host) const;
    void AddSingleThreadCheckingDevicePath(const TString<wchar_t>& host);
    size_t GetSingleThreadCheckingDevicePathCount() const;

    unsigned int GetWorkerId() const { return m_uId; }

    using Toolkit::BackgroundProcess<CheckingOperation>::Wake;

protected:
    virtual bool BeforeOperation(OperationPtr operation);
    // A job pinned to another worker is left in the queue for that one.
    virtual bool IsOperationSupported(OperationPtr operation) const;

private:
    unsigned int m_uId;
    std::vector<TString<wchar_t>> m_Hosts;
    mutable Toolkit::Mutex m_HostLock;
};

typedef Toolkit::smart_ptr<CheckingProcess> CheckingProcessPtr;

class KX_EXPORT Checking : public DiscoveryEvent,
                 public DiscoveryControlEvent,
                 public CheckingOperationEvent,
                 public Toolkit::EventNotifier<DiscoveryEvent>
{
public:
    static const unsigned int c_uMinWorkers = 2;
    static const unsigned int c_uMaxWorkers = 6;

    Checking();
    virtual ~Checking();

    virtual void OnPortFound(unsigned short port);
    virtual void OnPortLost(unsigned short port);
    virtual void OnConfigurationUpdated() {}
    virtual void OnDiscoveryRunning(bool running);
    virtual void RefreshNeeded();
    virtual void OnCheckingPortFound(unsigned short port);
    virtual void OnCheckingPortLost(unsigned short port);

    void DispatchJob(unsigned short port);
    void RemoveJob(unsigned short port);
    void UpdateThreadPool();

    // The part of an instance path shared by all ports of one USB device
    // (VID_xxxx&PID_xxxx, upper case); empty when it has neither "VID_" nor
    // "VEN_".
    static TString<wchar_t> GetCheckingHost(const TString<wchar_t>& instancePath);

    // For tests and diagnostics.
    size_t GetJobCount() const;
    size_t GetWorkerCount() const;
    std::vector<unsigned int> GetWorkerIds() const;
    CheckingOperationPtr GetJob(unsigned short port) const;
    CheckingProcessPtr GetWorker(unsigned int id) const;

    // Set by the detection module: the pool's own smart pointer, registered
    // as the jobs' listener.
    static Toolkit::smart_ptr<Checking>* s_pInstance;

private:
    void DispatchJob(unsigned short port, bool requeue);
    void PinJob(const CheckingOperationPtr& job, const TString<wchar_t>& instancePath);
    // The workers look at the queue again (a job's due date, period or
    // worker changed). Pool lock held.
    void WakeWorkers();
    CheckingOperationEventPtr Self();

    std::map<unsigned short, CheckingOperationPtr> m_Jobs;
    std::map<unsigned int, CheckingProcessPtr> m_Workers;
    mutable Toolkit::Mutex m_PoolLock;
    bool m_bSuspended;
    CheckingOperationEventPtr m_pSelf;
};

} // namespace Detection
