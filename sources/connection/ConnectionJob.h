// ConnectionJob: the base of every connection plug-in's job. A plug-in
// exports
//
//   extern "C" bool GetConnectionPlugin(Connection::ConnectionJobPtr& job,
//                                       Connection::ConnectionPluginParameters& parameters);
//
// which creates its job with the parameters' module and profile, stores it
// in `job` and returns true. The module queues the job on the device; the
// job runs the whole connection in DoOperation on the channel's thread and
// returns only when the connection is over. It reports every status with
// UpdateStatus(status, true): 1 first, then its progress, and 8 or an error
// status at the end; while it waits it polls with UpdateStatus(0, true) (a
// poll repeats its stored status, so while connected every poll is a report
// of 6 that refreshes the statistics). As soon as UpdateStatus returns true
// it tears the connection down (reporting 7) and ends with 8.
//
// GetStats gives the bytes received and sent since the connection came up;
// the module calls it on the job's own thread, during a report of 6.
//
// Locks: the status lock guards the stored status; the notification lock
// serialises the reports to the module and is taken before any lock of the
// module.
#pragma once

#include "connection/ConnectionEvent.h"
#include "connection/ConnectionProfile.h"
#include "connection/ConnectionTypes.h"
#include "device/CommunicationJob.h"
#include "device/configuration/Parameters.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"

#include <atomic>

namespace Devices {
class Device;
}

namespace Connection {

class ConnectionModule;

class KX_EXPORT ConnectionJob : public Devices::CommunicationJob
{
public:
    ConnectionJob(ConnectionModule& module, ConnectionProfilePtr profile);
    virtual ~ConnectionJob();

    virtual void DoOperation() = 0;
    // Waits up to two rounds of a second while a SIM OTA operation is in
    // use; true (try again later) when it still is.
    virtual bool DelayOperation();
    virtual Detection::Features GetFeatures() const = 0;
    virtual void GetStats(unsigned long long& received, unsigned long long& sent) = 0;

    Devices::Device& GetDevice() const;
    ConnectionModule& GetModule() const { return m_Module; }
    const ConnectionProfilePtr& GetProfile() const { return m_pProfile; }
    const Devices::Parameters& GetParameters() const { return *m_pParameters; }

    // Stores `status` (0: takes the stored one) and, with `notify`, reports
    // it to the module. After 7 a progress status (1 to 6) is not taken:
    // the stored 7 is reported instead. True when the job is asked to stop:
    // a listener set `cancel`, or the job's cancel was requested.
    bool UpdateStatus(ConnectionStatus status, bool notify);
    ConnectionStatus GetStatus() const;
    // Why the job ends; set before the final report, read by the module
    // with it (0 until then).
    void SetEndCause(ConnectionCause cause);
    ConnectionCause GetEndCause() const;

    ConnectionJob(const ConnectionJob&) = delete;
    ConnectionJob& operator=(const ConnectionJob&) = delete;

private:
    // The status stored (see UpdateStatus), returned as it is to be told.
    ConnectionStatus StoreStatus(ConnectionStatus status);

    ConnectionModule& m_Module;
    ConnectionProfilePtr m_pProfile;
    Devices::ParametersPtr m_pParameters;
    ConnectionStatus m_uStatus;
    // Atomic: the module reads it under its own status lock.
    std::atomic<ConnectionCause> m_uEndCause{c_uCauseNone};
    mutable Toolkit::Mutex m_StatusLock;
    Toolkit::Mutex m_NotificationLock;
};

typedef Toolkit::smart_ptr<ConnectionJob, Toolkit::smart_ptr_policy> ConnectionJobPtr;

// The entry every connection plug-in exports.
typedef bool (*GetConnectionPluginFunction)(ConnectionJobPtr& job, ConnectionPluginParameters& parameters);

} // namespace Connection
