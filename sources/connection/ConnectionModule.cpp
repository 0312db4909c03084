#include "connection/ConnectionModule.h"

#include "connection/ConnectionPluginLoader.h"
#include "connection/ConnectionStatisticsManager.h"
#include "device/Device.h"
#include "toolkit/data/DateTime.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Thread.h"

#include <mutex>

namespace Connection {

namespace {

const unsigned int c_uPollPeriod = 200;
const unsigned int c_uRunningWait = 500;

} // namespace

void ConnectOperationEvent::OnOperationEnded()
{
    m_pModule->OnOperationEnded();
}

void ConnectOperationEvent::OnOperationCanceled()
{
    m_pModule->OnOperationCanceled();
}

void ConnectionOperationNotifier::AfterRelease()
{
    m_Module.OnOperationDeleted();
}

ConnectionModule::ConnectionModule(Devices::Device& device)
    : m_Device(device), m_ConnectLock(false), m_uBytesReceived(0), m_uBytesSent(0), m_StatusLock(false),
      m_bMonitoring(false), m_bStopRequested(false), m_uStatus(c_uStatusEnded), m_uFirstEnd(0),
      m_JobDeleted(false, true),
      m_EndReported(false, true),
      m_ProgramPaths(GetDefaultProgramPaths()), m_uStartWait(c_uRunningWait)
{
}

namespace {

std::mutex& DefaultPathsMutex()
{
    static std::mutex mutex;
    return mutex;
}

ProgramPaths& DefaultPaths()
{
    static ProgramPaths paths;
    return paths;
}

} // namespace

void ConnectionModule::SetDefaultProgramPaths(const ProgramPaths& paths)
{
    std::lock_guard<std::mutex> lock(DefaultPathsMutex());
    DefaultPaths() = paths;
}

ProgramPaths ConnectionModule::GetDefaultProgramPaths()
{
    std::lock_guard<std::mutex> lock(DefaultPathsMutex());
    return DefaultPaths();
}

ConnectionModule::~ConnectionModule()
{
    Disconnect();
    ClearOperationAndEvent(true);
}

void ConnectionModule::SetProgramPaths(const ProgramPaths& paths)
{
    Toolkit::MutexLocker connectLock(m_ConnectLock);
    m_ProgramPaths = paths;
}

void ConnectionModule::SetStartWait(unsigned int ms)
{
    Toolkit::MutexLocker connectLock(m_ConnectLock);
    m_uStartWait = ms;
}

ConnectionError ConnectionModule::ConnectAsync(ConnectionProfilePtr profile)
{
    Toolkit::MutexLocker connectLock(m_ConnectLock);
    bool cancel = false;
    UpdateStatus(c_uStatusStarted, cancel);

    // A job that has told its end (a failure, the link lost) is past its
    // last report but may still be returning: the new connect waits for it
    // below rather than being refused as one in progress.
    if (m_pJob && !m_pJob->IsEnded() && !m_pJob->IsCancelRequested() && !IsFinalStatus(m_pJob->GetStatus()))
        return c_uConnectionInProgress;
    ClearOperationAndEvent(true);

    if (!profile) {
        KX_LOG_ERROR("Invalid profile");
        return c_uConnectionEmptyProfile;
    }

    ConnectionJobPtr job;
    {
        ConnectionPluginParameters parameters{this, profile, m_ProgramPaths};
        ConnectionPluginLoader loader(m_Device, parameters);
        if (loader.Load() > 0)
            job = loader.GetResults().front();
    }
    if (!job) {
        KX_LOG_ERROR("No plugin");
        return c_uConnectionNoPlugin;
    }

    job.AddCustomAction(new ConnectionOperationNotifier(*this));
    m_JobDeleted.Reset();
    m_EndReported.Reset();
    Toolkit::smart_ptr<ConnectOperationEvent, Toolkit::smart_ptr_policy> handler(new ConnectOperationEvent(this));
    job->AddListener(handler);

    unsigned long long uid = m_Device.GetUid();
    TString<wchar_t> model = m_Device.GetModel();
    unsigned long long imsi = m_Device.GetImsi();
    Devices::NetworkType networkType = Devices::NetworkTypeUnknown;
    bool roaming = false;
    {
        Toolkit::MutexLocker information(m_Device.GetInformationLock());
        networkType = m_Device.GetNetworkType();
        roaming = m_Device.IsRoaming();
    }
    ConnectionStatisticPtr statistic(new ConnectionStatistic(uid, model, imsi, profile->GetName(),
                                                             !profile->IsReadOnly(), networkType, roaming, 0, 0, 0,
                                                             0, 0, Toolkit::DateTime(), 0, 0));
    {
        Toolkit::MutexLocker statusLock(m_StatusLock);
        m_pJob = job;
        m_pHandler = handler;
        m_pStatistic = statistic;
        m_uBytesReceived = 0;
        m_uBytesSent = 0;
        m_bStopRequested = false;
        m_uFirstEnd = 0;
        m_uFirstEndCause = c_uCauseNone;
    }

    if (m_Device.AddOperation(job, true))
        return c_uConnectionSuccess;
    cancel = false;
    UpdateStatus(c_uStatusFailedInitializing, cancel);
    job = ConnectionJobPtr();
    ClearOperationAndEvent(false);
    return c_uConnectionRefusedByDevice;
}

ConnectionError ConnectionModule::Connect(ConnectionProfilePtr profile)
{
    Toolkit::MutexLocker connectLock(m_ConnectLock);
    ConnectionError result = ConnectAsync(profile);
    if (result != c_uConnectionSuccess)
        return result;
    for (;;) {
        ConnectionStatus status = c_uStatusNone;
        ConnectionStatus firstEnd = 0;
        {
            Toolkit::MutexLocker statusLock(m_StatusLock);
            status = m_uStatus;
            firstEnd = m_uFirstEnd;
        }
        if (status == c_uStatusConnected)
            return c_uConnectionSuccess;
        if (IsFinalStatus(status)) {
            ClearOperationAndEvent(true);
            // A job that failed ends after its failure, which the end's 10
            // must not hide (whether it is read depends on a poll's timing).
            if (firstEnd > 9)
                return firstEnd;
            // Only a requested stop keeps its 8: stopped before it was up.
            return firstEnd == c_uStatusEnded ? c_uStatusEnded : c_uStatusFailed;
        }
        Toolkit::Thread::Sleep(c_uPollPeriod);
    }
}

void ConnectionModule::DisconnectAsync()
{
    // Not under the connect lock: a Connect holds it until the attempt is
    // over, and a stop asked meanwhile must reach the job now, not then.
    // The job is set and cleared under the status lock too.
    ConnectionJobPtr job;
    {
        Toolkit::MutexLocker statusLock(m_StatusLock);
        if (!m_pJob)
            return;
        m_bStopRequested = true;
        job = m_pJob;
    }
    job->CancelOperation();
}

ConnectionError ConnectionModule::Disconnect()
{
    Toolkit::MutexLocker connectLock(m_ConnectLock);
    if (!m_pJob || m_pJob->IsEnded())
        return c_uConnectionNothingToStop;
    DisconnectAsync();
    // Woken by the end itself; the period is for a job the channel drops.
    while (!m_pJob->IsEnded()) {
        // A job cancelled before it ran never ends: the channel drops it.
        if (IsDroppedUnrun()) {
            ReportDroppedJob();
            break;
        }
        m_pJob->WaitEnded(c_uPollPeriod);
    }
    // The clear waits for the end's own report: read before it, the status
    // could still be the one before the end.
    ClearOperationAndEvent(true);
    const ConnectionStatus last = GetStatus();
    return last == c_uStatusEnded ? c_uConnectionSuccess : last;
}

ConnectionStatisticPtr ConnectionModule::GetStats() const
{
    Toolkit::MutexLocker statusLock(m_StatusLock);
    return m_bMonitoring ? m_pStatistic : ConnectionStatisticPtr();
}

ConnectionStatus ConnectionModule::GetStatus() const
{
    Toolkit::MutexLocker statusLock(m_StatusLock);
    return m_uStatus;
}

ConnectionCause ConnectionModule::GetEndCause() const
{
    Toolkit::MutexLocker statusLock(m_StatusLock);
    return m_uFirstEndCause;
}

void ConnectionModule::UpdateStatus(ConnectionStatus status, bool& cancel)
{
    // What the status asks of the statistics record, done once the status
    // lock is released: reading the counters (the interface table) and
    // storing the record (the database, up to its busy time-out) are I/O,
    // and status readers (the dashboard) must never wait for them. The
    // reports of one job come one at a time, so the steps keep their order.
    enum class RecordStep
    {
        None,
        Update,
        Store
    } step = RecordStep::None;
    ConnectionJobPtr job;
    ConnectionStatisticPtr statistic;
    {
        Toolkit::MutexLocker statusLock(m_StatusLock);
        // Only this module's user asks for a stop: a job the device cancels
        // (its port lost under the connection) ended by itself.
        if (status == c_uStatusEnded && !m_bStopRequested)
            status = StatusOfUnrequestedEnd(m_uStatus);
        if (status == c_uStatusNone) {
            status = m_uStatus;
        } else {
            if (status != m_uStatus)
                KX_LOG_INFO("Connection status : " << status);
            m_uStatus = status;
            if (IsFinalStatus(status) && m_uFirstEnd == 0) {
                m_uFirstEnd = status;
                m_uFirstEndCause = m_pJob ? m_pJob->GetEndCause() : c_uCauseNone;
            }
        }

        if (status == c_uStatusConnected) {
            if (!m_bMonitoring) {
                m_bMonitoring = true;
                if (m_pStatistic)
                    m_pStatistic->BeginMonitoring();
            } else if (m_pJob && m_pStatistic) {
                step = RecordStep::Update;
                job = m_pJob;
                statistic = m_pStatistic;
            }
        } else if (IsFinalStatus(status)) {
            if (m_bMonitoring && m_pStatistic) {
                step = RecordStep::Store;
                statistic = m_pStatistic;
            }
            m_bMonitoring = false;
        }
    }
    if (step == RecordStep::Update) {
        unsigned long long received = 0, sent = 0;
        job->GetStats(received, sent);
        statistic->Update(received, sent);
        Toolkit::MutexLocker statusLock(m_StatusLock);
        m_uBytesReceived = received;
        m_uBytesSent = sent;
    } else if (step == RecordStep::Store) {
        statistic->EndMonitoring();
        ConnectionStatisticsManager::StoreStatistic(*statistic);
    }
    ForEachListener([status, &cancel](ListenerPtr& listener) { listener->OnConnectionProgress(status, cancel); });
}

void ConnectionModule::OnOperationEnded()
{
    bool cancel = false;
    UpdateStatus(c_uStatusEnded, cancel);
    m_EndReported.Signal();
}

void ConnectionModule::OnOperationCanceled()
{
    ConnectionJobPtr job;
    {
        Toolkit::MutexLocker statusLock(m_StatusLock);
        job = m_pJob;
    }
    if (job && job->IsOperationRunning())
        return;
    bool cancel = false;
    UpdateStatus(c_uStatusEnded, cancel);
}

void ConnectionModule::OnOperationDeleted()
{
    m_JobDeleted.Signal();
}

void ConnectionModule::OnOperationDropped()
{
    ReportDroppedJob();
}

bool ConnectionModule::IsDroppedUnrun() const
{
    Toolkit::MutexLocker statusLock(m_StatusLock);
    // The channel holds the job from queueing until it has run or dropped it.
    return m_pJob && !m_pJob->IsEnded() && m_pJob->IsCancelRequested() && m_pJob.GetRefCount() == 1;
}

// The job never ran: no statistics to close, and its end was requested, so
// 8 is not rewritten by stage.
void ConnectionModule::ReportDroppedJob()
{
    {
        Toolkit::MutexLocker statusLock(m_StatusLock);
        if (IsFinalStatus(m_uStatus))
            return;
        KX_LOG_INFO("Connection status : " << c_uStatusEnded);
        m_uStatus = c_uStatusEnded;
        m_bMonitoring = false;
    }
    bool cancel = false;
    ForEachListener([&cancel](ListenerPtr& listener) { listener->OnConnectionProgress(c_uStatusEnded, cancel); });
}

void ConnectionModule::ClearOperationAndEvent(bool wait)
{
    Toolkit::MutexLocker connectLock(m_ConnectLock);
    if (!m_pHandler || !m_pJob)
        return;
    // A job that has ended does not start again: its running event stays
    // clear, and a wait for it would only run out (a disconnection, and so
    // the next connect, held for nothing). Its end is told just after its
    // ended event is set: the handler stays until it has been.
    if (wait && (m_pJob->IsEnded() || (m_pJob->GetRunningEvent().Wait(m_uStartWait) && m_pJob->Wait())))
        m_EndReported.Wait(m_uStartWait);
    // The channel lets an ended job go just after it told its end. The last
    // reference must not be the channel's: the job's destructor would then
    // run on the channel's thread, and a job that waits there for the jobs
    // it queued on that same channel (NDIS's start) would wait for ever.
    // The channel holds it for microseconds; a holder that keeps it longer
    // is not waited for past the bound.
    if (wait && m_pJob->IsEnded())
        for (unsigned int waited = 0; m_pJob.GetRefCount() > 1 && waited < m_uStartWait; ++waited)
            Toolkit::Thread::Sleep(1);
    m_pJob->RemoveListener(m_pHandler);

    ConnectionJobPtr job;
    ConnectionStatisticPtr statistic;
    Toolkit::smart_ptr<ConnectOperationEvent, Toolkit::smart_ptr_policy> handler;
    {
        Toolkit::MutexLocker statusLock(m_StatusLock);
        job = m_pJob;
        statistic = m_pStatistic;
        handler = m_pHandler;
        m_pJob = ConnectionJobPtr();
        m_pStatistic = ConnectionStatisticPtr();
        m_pHandler = Toolkit::smart_ptr<ConnectOperationEvent, Toolkit::smart_ptr_policy>();
    }
    job = ConnectionJobPtr();
    statistic = ConnectionStatisticPtr();
    handler = Toolkit::smart_ptr<ConnectOperationEvent, Toolkit::smart_ptr_policy>();
    // Until the channel has let the job go too: the plug-in's code must not
    // be unloaded under it, nor outlive this module.
    m_JobDeleted.Wait(Toolkit::c_uWaitForever);
}

} // namespace Connection
