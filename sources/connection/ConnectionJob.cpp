#include "connection/ConnectionJob.h"

#include "connection/ConnectionModule.h"
#include "device/Device.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Thread.h"

namespace Connection {

namespace {

const unsigned int c_uSimOtaPause = 1000;
const unsigned int c_uSimOtaRounds = 2;

} // namespace

ConnectionJob::ConnectionJob(ConnectionModule& module, ConnectionProfilePtr profile)
    : Devices::CommunicationJob(0), m_Module(module), m_pProfile(profile),
      m_pParameters(module.GetDevice().GetParameters()), m_uStatus(c_uStatusStarted), m_StatusLock(false),
      m_NotificationLock(false)
{
}

ConnectionJob::~ConnectionJob() {}

Devices::Device& ConnectionJob::GetDevice() const
{
    return m_Module.GetDevice();
}

ConnectionStatus ConnectionJob::GetStatus() const
{
    Toolkit::MutexLocker lock(m_StatusLock);
    return m_uStatus;
}

void ConnectionJob::SetEndCause(ConnectionCause cause)
{
    m_uEndCause = cause;
}

ConnectionCause ConnectionJob::GetEndCause() const
{
    return m_uEndCause;
}

ConnectionStatus ConnectionJob::StoreStatus(ConnectionStatus status)
{
    Toolkit::MutexLocker lock(m_StatusLock);
    // Once the teardown is told, a progress status read from the line
    // before it (a reader thread late behind a cancel) is not taken: the
    // connection does not go back to dialling or connected.
    const bool progress = status != c_uStatusNone && status < c_uStatusDisconnecting;
    if (status == c_uStatusNone || (progress && m_uStatus == c_uStatusDisconnecting))
        return m_uStatus;
    m_uStatus = status;
    return status;
}

bool ConnectionJob::UpdateStatus(ConnectionStatus status, bool notify)
{
    bool cancel = false;
    if (notify) {
        // Stored and told in one order: two threads' reports reach the
        // module in the order their statuses were stored.
        Toolkit::MutexLocker lock(m_NotificationLock);
        m_Module.UpdateStatus(StoreStatus(status), cancel);
    } else {
        StoreStatus(status);
    }
    if (cancel)
        return true;
    return IsCancelRequested();
}

bool ConnectionJob::DelayOperation()
{
    Devices::Device& device = GetDevice();
    for (unsigned int round = 0; (device.GetUsedFeatures() & Detection::FeatureSimOta) != 0;) {
        KX_LOG_INFO("SIM OTA running -> connection delayed " << round);
        Toolkit::Thread::Sleep(c_uSimOtaPause);
        if (++round >= c_uSimOtaRounds)
            break;
    }
    bool delay = (device.GetUsedFeatures() & Detection::FeatureSimOta) != 0;
    // The channel drops a delayed job whose cancel was requested without
    // any notification: the module would wait for its end for ever.
    if (delay && IsCancelRequested()) {
        Toolkit::MutexLocker lock(m_NotificationLock);
        m_Module.OnOperationDropped();
    }
    return delay;
}

} // namespace Connection
