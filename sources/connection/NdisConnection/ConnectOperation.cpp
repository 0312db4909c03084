#include "connection/NdisConnection/ConnectOperation.h"

#include "connection/ConnectionModule.h"
#include "detection/PortManager.h"
#include "device/Device.h"
#include "device/configuration/Parameters.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/SystemNotificationManager.h"
#include "toolkit/core/Thread.h"

#include <set>

namespace NdisConnection {

namespace {

const unsigned int c_uPollPeriod = 500;

} // namespace

ConnectOperation::ConnectOperation(Connection::ConnectionModule& module, Connection::ConnectionProfilePtr profile)
    : Connection::ConnectionJob(module, profile),
      m_Reader(GetParameters().GetConnectionSettings(),
               [this](Connection::ConnectionStatus status) { return UpdateStatus(status, true); },
               [this] { return GetStatus(); }),
      m_pStatusHelper(NdisConnectionStatusEventHelper::Create(*this, GetParameters().GetConnectionSettings())),
      m_pNdisProtocol(new ComCore::NdisProtocol), m_LinkWatch(*m_pNdisProtocol)
{
    m_pProtocol = m_pNdisProtocol;
}

ConnectOperation::~ConnectOperation()
{
    // The start and stop jobs hold a reference to this operation, and so
    // may a dispatcher to the status handler.
    m_pStatusHelper->Detach();
    WaitOperations();
    m_pDedicatedChannel = Devices::CommunicationChannelPtr();
    m_pEventsManager = Devices::ProtocolEventsManagerPtr();
}

void ConnectOperation::GetStats(unsigned long long& received, unsigned long long& sent)
{
    received = sent = 0;
    if (GetStatus() != Connection::c_uStatusConnected)
        return;
    unsigned long long in = 0, out = 0;
    if (m_pNdisProtocol->GetStats(in, out)) {
        received = in;
        sent = out;
    }
}

void ConnectOperation::UpdateConnectionStatus(const TString<char>& line)
{
    m_Reader.UpdateConnectionStatus(line);
}

bool ConnectOperation::Asleep()
{
    Toolkit::smart_ptr<Toolkit::SystemNotificationManager> notifications =
        Toolkit::Instance<Toolkit::SystemNotificationManager>();
    return notifications && notifications->m_SleepEvent.Wait(0);
}

void ConnectOperation::UpdateConnectionState()
{
    if (m_LinkWatch.Read(Asleep()))
        UpdateStatus(Connection::c_uStatusEnded, true);
}

void ConnectOperation::GetATSlots()
{
    m_atSlots.clear();
    Toolkit::smart_ptr<Detection::PortManager> table = Toolkit::Instance<Detection::PortManager>();
    if (!table)
        return;
    std::set<unsigned short> ports;
    GetDevice().GetPortsList(ports);
    for (unsigned short number : ports) {
        Detection::PortLock record(*table, number);
        if (!record || (record->info.features & Detection::FeatureATCommand) == 0)
            continue;
        m_atSlots.push_back(Devices::CommunicationSlot::FromPort(number, record->info.features, *record.Get()));
    }
}

bool ConnectOperation::DoATCommand(Devices::CommunicationJobPtr job, unsigned short port)
{
    if (m_atSlots.empty())
        return false;
    if (m_pEventsManager)
        m_pEventsManager->RemoveEventHandler(m_pStatusHelper);
    m_pEventsManager = Devices::ProtocolEventsManagerPtr(new Devices::ProtocolEventsManager);
    m_pEventsManager->AddEventHandler(m_pStatusHelper);
    m_pDedicatedChannel = Devices::CommunicationChannelPtr(
        new Devices::CommunicationChannel(GetParameters(), Devices::c_uAnyMultiplexGroup, m_pEventsManager));
    for (const Devices::CommunicationSlotPtr& slot : m_atSlots)
        if (slot->m_uPort == port)
            m_pDedicatedChannel->AddSlot(slot);
    if (m_pDedicatedChannel->GetSlots().empty())
        for (const Devices::CommunicationSlotPtr& slot : m_atSlots)
            m_pDedicatedChannel->AddSlot(slot);
    m_pDedicatedChannel->AddOperation(
        Devices::CommunicationJobPtr(new Devices::ATPooler(GetParameters(), Devices::c_uAnyMultiplexGroup)), true);
    if (!m_pDedicatedChannel->AddOperation(job, true))
        return false;
    job->Wait();
    return true;
}

bool ConnectOperation::DeviceOffers(Detection::Features features) const
{
    return (GetDevice().GetFeatures() & features) == features;
}

ConnectOperation::WaitEnd ConnectOperation::WaitJob(const Devices::CommunicationJobPtr& job, bool start)
{
    while (!job->WaitEnded(c_uPollPeriod)) {
        if (!DeviceOffers(job->GetFeatures()) && !job->IsEnded())
            return WaitEnd::PortLost;
        // A start job still queued (on a device whose one channel this job
        // holds it can never run) gives way to a disconnect: nothing was
        // sent yet, so there is nothing to stop.
        if (start && IsCancelRequested() && !job->IsOperationRunning() && !job->IsEnded())
            return WaitEnd::Cancelled;
    }
    return WaitEnd::Ended;
}

void ConnectOperation::Unregister()
{
    GetDevice().RemoveProtocolEventHandler(m_pStatusHelper);
    if (m_pEventsManager)
        m_pEventsManager->RemoveEventHandler(m_pStatusHelper);
    // A line a dispatcher took before the removal is handled to its end
    // now, while this job is sure to live; none comes after.
    m_pStatusHelper->Detach();
}

void ConnectOperation::CleanUp()
{
    Unregister();
    m_pDedicatedChannel = Devices::CommunicationChannelPtr();
    m_pNdisProtocol->Close();
}

void ConnectOperation::DoOperation()
{
    if (!Begin())
        return;
    uint16_t port = 0;
    if (!StartContext(port))
        return;
    FollowConnection();
    EndConnection(port);
}

bool ConnectOperation::Begin()
{
    using namespace Connection;
    if (UpdateStatus(c_uStatusStarted, true)) {
        UpdateStatus(c_uStatusEnded, true);
        return false;
    }
    if (!m_pNdisProtocol->Open()) {
        KX_LOG_ERROR("Unable to open protocol");
        UpdateStatus(c_uStatusEnded, true);
        return false;
    }
    GetDevice().AddProtocolEventHandler(m_pStatusHelper);
    GetATSlots();
    return true;
}

bool ConnectOperation::StartContext(uint16_t& port)
{
    using namespace Connection;
    Toolkit::smart_ptr<NdisStartConnection, Toolkit::smart_ptr_policy> start(
        new NdisStartConnection(*this, GetParameters(), *GetProfile()));
    OperationCreated(start);
    if (!GetDevice().AddOperation(start, true)) {
        CleanUp();
        UpdateStatus(c_uStatusFailedInitializing, true);
        KX_LOG_ERROR("Unable to start NDIS");
        return false;
    }
    KX_LOG_INFO("NDIS start queued");
    switch (WaitJob(start, true)) {
    case WaitEnd::Cancelled:
        start->CancelOperation();
        KX_LOG_WARNING("Connection cancelled before the start command could run");
        CleanUp();
        UpdateStatus(c_uStatusEnded, true);
        return false;
    case WaitEnd::PortLost:
        start->CancelOperation();
        KX_LOG_ERROR("Device cannot execute start connection operation");
        CleanUp();
        UpdateStatus(c_uStatusFailedInitializing, true);
        return false;
    case WaitEnd::Ended:
        break;
    }
    switch (AfterStart(start->GetResult(), start->GetErrorCode())) {
    case AfterStartJob::Follow:
        break;
    case AfterStartJob::Stop:
        // Followed only until the stop: the cancel ends the following.
        CancelOperation();
        break;
    case AfterStartJob::FailedInitializing:
        CleanUp();
        UpdateStatus(c_uStatusFailedInitializing, true);
        return false;
    case AfterStartJob::FailedDialing:
        CleanUp();
        UpdateStatus(c_uStatusFailedDialing, true);
        return false;
    }
    port = start->GetPortNumber();
    return true;
}

// The link is read every poll period until the connection ends or the job
// is asked to stop.
void ConnectOperation::FollowConnection()
{
    using namespace Connection;
    for (ConnectionStatus status = GetStatus(); status != c_uStatusEnded && status <= 9; status = GetStatus()) {
        if (UpdateStatus(c_uStatusNone, true))
            break;
        Toolkit::Thread::Sleep(c_uPollPeriod);
        UpdateConnectionState();
    }
}

void ConnectOperation::EndConnection(uint16_t port)
{
    using namespace Connection;
    const ConnectionStatus status = GetStatus();
    if (status != c_uStatusEnded && status <= 10) {
        UpdateStatus(c_uStatusDisconnecting, true);
        if (!Stop(port))
            return;
    }
    CleanUp();
}

bool ConnectOperation::Stop(uint16_t port)
{
    using namespace Connection;
    Toolkit::smart_ptr<NdisStopConnection, Toolkit::smart_ptr_policy> stop(
        new NdisStopConnection(*this, GetParameters()));
    OperationCreated(stop);
    auto unableToStop = [this] {
        CleanUp();
        UpdateStatus(c_uStatusFailed, true);
        KX_LOG_ERROR("Unable to stop NDIS");
        return false;
    };
    if (!GetDevice().AddOperation(stop, true) && !DoATCommand(stop, port))
        return unableToStop();
    if (WaitJob(stop, false) == WaitEnd::PortLost)
        KX_LOG_WARNING("Cannot stop connection, using dedicated channel");
    int result = stop->GetResult();
    if (result == c_iNdisJobNotRun) {
        if (m_pDedicatedChannel) {
            KX_LOG_ERROR("Operation canceled on dedicated channel");
            result = c_iNdisJobFailed;
        } else {
            Toolkit::smart_ptr<NdisStopConnection, Toolkit::smart_ptr_policy> second(
                new NdisStopConnection(*this, GetParameters()));
            OperationCreated(second);
            if (!DoATCommand(second, port))
                return unableToStop();
            result = second->GetResult() == c_iNdisJobDone || second->GetResult() == c_iNdisJobMissingCommand
                         ? second->GetResult()
                         : c_iNdisJobFailed;
        }
    }
    if (result == c_iNdisJobMissingCommand) {
        KX_LOG_ERROR("Missing stop command");
        UpdateStatus(c_uStatusEnded, true);
        return true;
    }
    if (result != c_iNdisJobDone) {
        KX_LOG_ERROR("Error while closing ndis connection");
        UpdateStatus(c_uStatusEnded, true);
        return true;
    }
    DisconnectionWait::Checks checks;
    checks.ended = [this] {
        const ConnectionStatus s = GetStatus();
        return s == c_uStatusEnded || s > 9;
    };
    checks.channelLost = [this, &stop] { return !m_pDedicatedChannel && !DeviceOffers(stop->GetFeatures()); };
    checks.skipAsleep = [this] {
        return Asleep() && !GetParameters().GetConnectionSettings().m_bShouldWaitForDisconnectionOnPowerSuspendOnLinux;
    };
    checks.pollLink = [this] { UpdateConnectionState(); };
    DisconnectionWait::Run(checks, c_uPollPeriod);
    UpdateStatus(c_uStatusEnded, true);
    return true;
}

} // namespace NdisConnection
