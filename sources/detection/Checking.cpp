/*
 * Keeps one checking job per usable port and runs the jobs on a pool of workers. Discovery reports
 * ports found and lost, which adds and removes jobs; the jobs report back through a forwarder, and
 * the pool relays that to its own discovery listeners. m_PoolLock guards the jobs, the workers and
 * the suspended flag, and nested calls take it again on the same thread, so it must stay
 * recursive. Workers are stopped and job listeners removed outside it.
 */
#include "detection/Checking.h"

#include "detection/PortManager.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

namespace Detection {

Toolkit::smart_ptr<Checking>* Checking::s_pInstance = nullptr;

namespace {

// Job listener entry that points at the pool without owning it, so that
// jobs never keep the pool alive.
class PoolForwarder : public CheckingOperationEvent
{
public:
    explicit PoolForwarder(CheckingOperationEvent* pool) : m_pPool(pool) {}
    virtual void OnCheckingPortFound(unsigned short port) { m_pPool->OnCheckingPortFound(port); }
    virtual void OnCheckingPortLost(unsigned short port) { m_pPool->OnCheckingPortLost(port); }

private:
    // Borrowed pointer: it must not be used once the pool is destroyed.
    CheckingOperationEvent* m_pPool;
};

} // namespace

// Workers

CheckingProcess::CheckingProcess(unsigned int id)
    : Toolkit::BackgroundProcess<CheckingOperation>(false), m_uId(id), m_HostLock(false)
{
    // Started only when the members are set, so a running worker finds its id and host lock ready.
    Start();
}

CheckingProcess::CheckingProcess(const CheckingProcess& other, unsigned int id)
    : Toolkit::BackgroundProcess<CheckingOperation>(other, false), m_uId(id), m_HostLock(false)
{
    Start();
}

CheckingProcess::~CheckingProcess()
{
    // Must happen in this destructor: afterwards the overrides and members that a running worker
    // uses are gone.
    Stop();
}

bool CheckingProcess::BeforeOperation(OperationPtr operation)
{
    // Worker 0 means that any worker may take the job. A job pinned to 3 is accepted by worker 3
    // and refused by 1 and 2.
    const unsigned int worker = operation->GetWorker();
    return worker == 0 || worker == m_uId;
}

bool CheckingProcess::IsOperationSupported(OperationPtr operation) const
{
    const unsigned int worker = operation->GetWorker();
    return worker == 0 || worker == m_uId;
}

bool CheckingProcess::IsSingleThreadCheckingHost(const TString<wchar_t>& host) const
{
    Toolkit::MutexLocker lock(m_HostLock);
    for (const TString<wchar_t>& h : m_Hosts)
        if (h == host)
            return true;
    return false;
}

void CheckingProcess::AddSingleThreadCheckingDevicePath(const TString<wchar_t>& host)
{
    Toolkit::MutexLocker lock(m_HostLock);
    // Duplicates are dropped so that the count stays the number of distinct hosts, which PinJob
    // uses as the worker's load.
    for (const TString<wchar_t>& h : m_Hosts)
        if (h == host)
            return;
    m_Hosts.push_back(host);
}

size_t CheckingProcess::GetSingleThreadCheckingDevicePathCount() const
{
    Toolkit::MutexLocker lock(m_HostLock);
    return m_Hosts.size();
}

// Pool

Checking::Checking() : m_PoolLock(false), m_bSuspended(false) {}

Checking::~Checking()
{
    std::map<unsigned int, CheckingProcessPtr> workers;
    {
        Toolkit::MutexLocker lock(m_PoolLock);
        workers.swap(m_Workers);
    }
    // All workers are asked to stop before the first is destroyed, so they can wind down together,
    // and without the pool lock, which a report in progress may need.
    for (auto& w : workers)
        w.second->RequestStop();
    workers.clear();
    Toolkit::MutexLocker lock(m_PoolLock);
    m_Jobs.clear();
}

CheckingOperationEventPtr Checking::Self()
{
    // One forwarder per pool: the jobs' listener lists compare pointers.
    Toolkit::MutexLocker pool(m_PoolLock);
    if (!m_pSelf)
        m_pSelf = CheckingOperationEventPtr(new PoolForwarder(this));
    return m_pSelf;
}

// Cuts the vendor and device pair out of the path, in upper case, up to the second '&':
// "usb\vid_1234&pid_5678&mi_00" gives "VID_1234&PID_5678". Without a second '&' the rest of the
// path is kept; without VID_ or VEN_ the result is empty.
TString<wchar_t> Checking::GetCheckingHost(const TString<wchar_t>& instancePath)
{
    TString<wchar_t> upper(instancePath);
    for (wchar_t& c : upper)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    size_t start = upper.find(L"VID_");
    if (start == TString<wchar_t>::npos)
        start = upper.find(L"VEN_");
    if (start == TString<wchar_t>::npos)
        return TString<wchar_t>();
    size_t amp = upper.find(L'&', start);
    if (amp != TString<wchar_t>::npos)
        amp = upper.find(L'&', amp + 1);
    return upper.substr(start, amp == TString<wchar_t>::npos ? TString<wchar_t>::npos : amp - start);
}

void Checking::OnPortFound(unsigned short port)
{
    DispatchJob(port);
}

void Checking::OnPortLost(unsigned short port)
{
    // The job goes first: once its listener is unregistered, a check already
    // under way can no longer report the port found after this loss.
    RemoveJob(port);
    for (ListenerPtr& l : Toolkit::EventNotifier<DiscoveryEvent>::CopyListeners())
        l->OnPortLost(port);
}

// A worker's report is relayed from a copy of the list: the loss of a port
// relayed meanwhile by the discovery thread does not wait for it.
void Checking::OnCheckingPortFound(unsigned short port)
{
    for (ListenerPtr& l : Toolkit::EventNotifier<DiscoveryEvent>::CopyListeners())
        l->OnPortFound(port);
}

void Checking::OnCheckingPortLost(unsigned short port)
{
    for (ListenerPtr& l : Toolkit::EventNotifier<DiscoveryEvent>::CopyListeners())
        l->OnPortLost(port);
}

void Checking::DispatchJob(unsigned short port)
{
    DispatchJob(port, false);
}

void Checking::DispatchJob(unsigned short port, bool requeue)
{
    Toolkit::smart_ptr<PortManager> table = Toolkit::Instance<PortManager>();
    if (!table)
        return;
    {
        PortLock p(*table, port);
        if (!p || p->info.features == 0 || p->info.powerPort) {
            KX_LOG_WARNING("Port " << port << " will not be dispatched since it has no capabilities or it is a power port");
            return;
        }
    }
    // The port lock above is released first: further down, ports are locked inside the pool lock,
    // and the reverse order could deadlock.
    Toolkit::MutexLocker pool(m_PoolLock);
    // While suspended, a new job is only recorded in m_Jobs; OnDiscoveryRunning(true) queues it
    // later.
    if (m_bSuspended)
        requeue = false;
    CheckingOperationPtr job;
    bool isNew = requeue;
    auto it = m_Jobs.find(port);
    if (it == m_Jobs.end()) {
        job = CheckingOperationPtr(new CheckingOperation(port, 0));
        job->AddCheckingOperationListener(Self());
        m_Jobs[port] = job;
        isNew = true;
    } else {
        job = it->second;
        job->ResetLastOperationDate();
    }
    // The job is already in m_Jobs, so it counts towards the pool's size, and the pool grows
    // before PinJob chooses among the workers.
    if (isNew && !m_bSuspended)
        UpdateThreadPool();
    // Drops any earlier pin, which may name a worker that no longer exists. The new pin must be
    // set before the job is queued, or another worker could take it.
    job->SetWorker(0);
    {
        PortLock p(*table, port);
        if (p && p->info.singleThreadChecking && !m_bSuspended)
            PinJob(job, p->status.instancePath);
    }
    if (isNew && !m_bSuspended && !m_Workers.empty())
        m_Workers.begin()->second->AddOperation(job, true);
    else
        WakeWorkers();
}

void Checking::WakeWorkers()
{
    // The workers share one wake signal.
    if (!m_Workers.empty())
        m_Workers.begin()->second->Wake();
}

// Gives a host already known to a worker to that same worker, otherwise to the one with the fewest
// hosts. Ties go to the lowest id: with 2, 1 and 1 hosts on workers 1, 2 and 3, worker 2 is
// chosen. The caller holds the pool lock.
void Checking::PinJob(const CheckingOperationPtr& job, const TString<wchar_t>& instancePath)
{
    TString<wchar_t> host = GetCheckingHost(instancePath);
    if (host.empty()) {
        KX_LOG_WARNING("Unable to dispatch job on single thread, job will be dispatched on the first available thread");
        host = L"DispatchError";
    }
    for (auto& w : m_Workers) {
        if (w.second->IsSingleThreadCheckingHost(host)) {
            job->SetWorker(w.first);
            return;
        }
    }
    CheckingProcessPtr best;
    for (auto& w : m_Workers) {
        if (!best || w.second->GetSingleThreadCheckingDevicePathCount() < best->GetSingleThreadCheckingDevicePathCount())
            best = w.second;
    }
    if (best) {
        best->AddSingleThreadCheckingDevicePath(host);
        job->SetWorker(best->GetWorkerId());
    }
}

// Aims at one worker per job within the two limits, and only adds. With workers 1 and 2 and five
// jobs it creates 3, 4 and 5, if c_uMaxWorkers allows.
void Checking::UpdateThreadPool()
{
    Toolkit::MutexLocker pool(m_PoolLock);
    size_t n = m_Workers.size();
    unsigned int id = static_cast<unsigned int>(n) + 1;
    while ((m_Jobs.size() > n || n < c_uMinWorkers) && n < c_uMaxWorkers) {
        // 0 is skipped because in a job it stands for no particular worker.
        while (id == 0 || m_Workers.count(id))
            id = (id == 0xFFFFFFFF) ? 2 : id + 1;
        CheckingProcessPtr worker;
        if (m_Workers.empty())
            worker = CheckingProcessPtr(new CheckingProcess(id));
        else
            worker = CheckingProcessPtr(new CheckingProcess(*m_Workers.begin()->second, id));
        m_Workers[id] = worker;
        ++n;
    }
}

void Checking::RemoveJob(unsigned short port)
{
    CheckingOperationPtr job;
    {
        Toolkit::MutexLocker pool(m_PoolLock);
        auto it = m_Jobs.find(port);
        if (it == m_Jobs.end())
            return;
        // This copy keeps the job alive after the erase, until its listener is removed below.
        job = it->second;
        job->CancelOperation();
        m_Jobs.erase(it);
        if (!m_bSuspended)
            UpdateThreadPool();
    }
    // Outside the pool lock: this waits for a report of the job in progress,
    // whose listener may need the pool (a refresh).
    job->RemoveCheckingOperationListener(Self());
}

void Checking::RefreshNeeded()
{
    Toolkit::MutexLocker pool(m_PoolLock);
    // The interval is set before the wake, so woken workers already see the shorter one.
    for (auto& j : m_Jobs)
        j.second->SetRepeatInterval(CheckingOperation::FastCheckingFrequency);
    WakeWorkers();
}

void Checking::OnDiscoveryRunning(bool running)
{
    if (!running) {
        std::map<unsigned int, CheckingProcessPtr> workers;
        std::vector<CheckingOperationPtr> jobs;
        {
            Toolkit::MutexLocker pool(m_PoolLock);
            // Set under the same lock as the swap, so a port found from here on cannot create
            // workers again. The jobs stay in m_Jobs for the next start.
            m_bSuspended = true;
            workers.swap(m_Workers);
            for (auto& j : m_Jobs)
                jobs.push_back(j.second);
        }
        // Without the pool lock: a worker may be inside a report whose
        // listener needs the pool (a refresh, a lost port).
        for (auto& w : workers)
            w.second->RequestStop();
        workers.clear();
        for (auto& j : jobs)
            j->RemoveCheckingOperationListener(Self());
        return;
    }
    Toolkit::MutexLocker pool(m_PoolLock);
    if (!m_bSuspended && !m_Workers.empty())
        return;
    m_bSuspended = false;
    std::vector<unsigned short> ports;
    for (auto& j : m_Jobs) {
        j.second->AddCheckingOperationListener(Self());
        ports.push_back(j.first);
    }
    // Requeue is true because the jobs are still in m_Jobs and would otherwise be taken as queued,
    // though their former workers are gone.
    for (unsigned short port : ports)
        DispatchJob(port, true);
}

size_t Checking::GetJobCount() const
{
    Toolkit::MutexLocker pool(m_PoolLock);
    return m_Jobs.size();
}

size_t Checking::GetWorkerCount() const
{
    Toolkit::MutexLocker pool(m_PoolLock);
    return m_Workers.size();
}

std::vector<unsigned int> Checking::GetWorkerIds() const
{
    Toolkit::MutexLocker pool(m_PoolLock);
    std::vector<unsigned int> ids;
    for (auto& w : m_Workers)
        ids.push_back(w.first);
    return ids;
}

CheckingOperationPtr Checking::GetJob(unsigned short port) const
{
    Toolkit::MutexLocker pool(m_PoolLock);
    auto it = m_Jobs.find(port);
    return it == m_Jobs.end() ? CheckingOperationPtr() : it->second;
}

// A caller that keeps the returned pointer also puts off the worker's destructor, and with it the
// Stop made there.
CheckingProcessPtr Checking::GetWorker(unsigned int id) const
{
    Toolkit::MutexLocker pool(m_PoolLock);
    auto it = m_Workers.find(id);
    return it == m_Workers.end() ? CheckingProcessPtr() : it->second;
}

} // namespace Detection
