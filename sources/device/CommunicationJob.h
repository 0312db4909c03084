// Communication jobs: every piece of modem work of every library. A job
// states the port features it needs (and, optionally, one multiplex group);
// a channel of the device picks it, takes the port's exclusive access, opens
// the port, attaches the job to the port's slot, runs it on the channel's
// job thread and detaches it again. The job never takes port access itself.
//
// Writing a job: derive from CommunicationJob (ATCommunicationJob for AT
// work), give the repeat period (0 runs once), implement DoOperation and
// GetFeatures; bracket the port traffic in DoOperation with Open and Close
// of m_pProtocol. Keep results in the job's own members; callers wait for
// the end (Wait) and read them.
//
// Threads: Attach, Detach and DoOperation on the channel's job thread;
// GetFeatures and GetMultiplexGroup from any thread while the job is queued.
#pragma once

#include "comcore/ATCommand.h"
#include "comcore/ATProtocol.h"
#include "comcore/IProtocol.h"
#include "comcore/ITransport.h"
#include "detection/Port.h"
#include "device/ProtocolEventsManager.h"
#include "toolkit/core/BackgroundOperation.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <cstdint>

namespace Devices {

class CommunicationSettings;
class Parameters;

// One port of a device as a channel uses it.
struct KX_EXPORT CommunicationSlot
{
    CommunicationSlot() : m_Features(0), m_uPort(0), m_bForceRecheck(false), m_bProtocolEvents(false) {}

    // A slot for port `port` from its record in the port table (held locked
    // by the caller).
    static Toolkit::smart_ptr<CommunicationSlot, Toolkit::smart_ptr_policy> FromPort(
        uint16_t port, Detection::Features features, const Detection::Port& record);

    Detection::Features m_Features;
    uint16_t m_uPort;
    TString<wchar_t> m_strDevicePath;
    TString<wchar_t> m_strName;
    TString<wchar_t> m_strDescription;
    // May be null (the job then only uses the slot's data).
    Toolkit::smart_ptr<ComCore::ITransport> m_pTransport;
    // Give the port up after every job.
    bool m_bForceRecheck;
    // Unsolicited replies read on this port go to the device's dispatcher.
    bool m_bProtocolEvents;
};

typedef Toolkit::smart_ptr<CommunicationSlot, Toolkit::smart_ptr_policy> CommunicationSlotPtr;

const uint32_t c_uAnyMultiplexGroup = 0xFFFFFFFF;

class KX_EXPORT CommunicationJob : public Toolkit::BackgroundOperation
{
public:
    explicit CommunicationJob(unsigned int period) : Toolkit::BackgroundOperation(period) {}
    virtual ~CommunicationJob() {}

    virtual Detection::Features GetFeatures() const = 0;
    // c_uAnyMultiplexGroup: any channel of the device.
    virtual uint32_t GetMultiplexGroup() const { return c_uAnyMultiplexGroup; }

    // Called by the channel right before DoOperation: the protocol gets the
    // slot's transport as lower channel and, on a port with protocol
    // events, the dispatcher as listener (once).
    void Attach(CommunicationSlotPtr slot, ProtocolEventsManagerPtr events);
    // After the run, or when no slot could be taken: forgets the slot and
    // takes the dispatcher off the protocol's listeners.
    void Detach(ProtocolEventsManagerPtr events);

    const CommunicationSlotPtr& GetSlot() const { return m_pSlot; }
    const Toolkit::smart_ptr<ComCore::IProtocol>& GetProtocol() const { return m_pProtocol; }

protected:
    Toolkit::smart_ptr<ComCore::IProtocol> m_pProtocol;
    CommunicationSlotPtr m_pSlot;
};

typedef Toolkit::smart_ptr<CommunicationJob, Toolkit::smart_ptr_policy> CommunicationJobPtr;

// A job that talks AT: owns an AT engine made from the model's settings.
class KX_EXPORT ATCommunicationJob : public CommunicationJob
{
public:
    ATCommunicationJob(const CommunicationSettings& settings, unsigned int period);
    // `features` OR the AT port bit.
    ATCommunicationJob(const CommunicationSettings& settings, Detection::Features features, unsigned int period);
    virtual ~ATCommunicationJob() {}

    virtual Detection::Features GetFeatures() const { return m_Features; }

    void Initialize(const CommunicationSettings& settings);

protected:
    Detection::Features m_Features;
    // The same engine as m_pProtocol.
    Toolkit::smart_ptr<ComCore::ATProtocol> m_pATProtocol;
};

// The keep-alive job of a channel: the model's "AT" every
// ProtocolEventPeriod, so that unsolicited codes are read even when no
// other job talks to the modem.
class KX_EXPORT ATPooler : public ATCommunicationJob
{
public:
    ATPooler(const Parameters& parameters, uint32_t group);
    virtual ~ATPooler() {}

    virtual void DoOperation();
    virtual uint32_t GetMultiplexGroup() const { return m_uMultiplexGroup; }

protected:
    Toolkit::smart_ptr<ComCore::ATCommand, Toolkit::smart_ptr_policy> m_pCommand;
    uint32_t m_uMultiplexGroup;
};

} // namespace Devices
