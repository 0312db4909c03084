// The NDIS plug-in's connection job. It runs on the channel of the modem's
// network interface (features FeatureNdis and FeatureConnection): the start
// job activates the PDP context over an AT port, the modem's status lines
// and the interface's link readings drive the statuses, and on a disconnect
// or a failure the stop job deactivates the context, on a channel of the
// job's own when the device cannot run it, before the wait for the modem's
// disconnection.
#pragma once

#include "comcore/NdisProtocol.h"
#include "connection/ConnectionJob.h"
#include "connection/NdisConnection/NdisJobs.h"
#include "connection/NdisConnection/NdisLinkWatch.h"
#include "connection/NdisConnection/NdisStatusHandler.h"
#include "device/CommunicationChannel.h"
#include "toolkit/core/BackgroundOperation.h"

#include <list>
#include <memory>

namespace NdisConnection {

class ConnectOperation : public Connection::ConnectionJob, public Toolkit::OperationsStarter, public StatusLineSink
{
public:
    ConnectOperation(Connection::ConnectionModule& module, Connection::ConnectionProfilePtr profile);
    virtual ~ConnectOperation();

    virtual void DoOperation();
    virtual Detection::Features GetFeatures() const { return Detection::FeatureNdis | Detection::FeatureConnection; }
    // The interface's counters, only while connected.
    virtual void GetStats(unsigned long long& received, unsigned long long& sent);

    // One status line of the modem (unsolicited, or a start or stop reply).
    void UpdateConnectionStatus(const TString<char>& line) override;
    // One link reading of the interface.
    void UpdateConnectionState();
    void GetATSlots();
    // Runs `job` on a channel of the job's own over the AT slots (the one of
    // `port` when there is one) and waits for its end; false when it cannot.
    bool DoATCommand(Devices::CommunicationJobPtr job, unsigned short port);
    // The handler of the modem's status lines (it keeps this plug-in's file
    // loaded while anyone holds it).
    Devices::ProtocolEventHandlerPtr GetStatusHandler() const { return m_pStatusHelper; }

private:
    enum class WaitEnd
    {
        Ended,
        PortLost,
        Cancelled
    };
    // Waits for `job` in 500 ms slices while the device keeps an AT port
    // (for the `start` job: and until a disconnect while it is still queued).
    WaitEnd WaitJob(const Devices::CommunicationJobPtr& job, bool start);
    bool DeviceOffers(Detection::Features features) const;
    static bool Asleep();
    // The run's steps: the start reported and the interface opened; the
    // start job run (its port in `port`); the connection followed; the
    // context stopped. A step that returns false ended the run (reported
    // and cleaned up).
    bool Begin();
    bool StartContext(uint16_t& port);
    void FollowConnection();
    void EndConnection(uint16_t port);
    // Stops the context; the statuses and logs of the stop's outcomes. False
    // when the run must end at once (10 reported).
    bool Stop(uint16_t port);
    void Unregister();
    void CleanUp();

    NdisStatusReader m_Reader;
    Toolkit::smart_ptr<NdisConnectionStatusEventHelper, Toolkit::smart_ptr_policy> m_pStatusHelper;
    Toolkit::smart_ptr<ComCore::NdisProtocol> m_pNdisProtocol;
    std::list<Devices::CommunicationSlotPtr> m_atSlots;
    Devices::ProtocolEventsManagerPtr m_pEventsManager;
    Devices::CommunicationChannelPtr m_pDedicatedChannel;
    NdisLinkWatch m_LinkWatch;
};

} // namespace NdisConnection
