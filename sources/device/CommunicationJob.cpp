/*
 * Connects jobs to ports: a slot is built from a port record, Attach puts its transport under the
 * job's protocol engine, and Detach undoes the listener after the run. AT jobs build their engine
 * once, at construction, and keep it through all their runs.
 */
#include "device/CommunicationJob.h"

#include "device/configuration/Parameters.h"

namespace Devices {

CommunicationSlotPtr CommunicationSlot::FromPort(uint16_t port, Detection::Features features,
                                                 const Detection::Port& record)
{
    // Copies what the channel needs, so the slot stays usable after the caller unlocks the record.
    CommunicationSlotPtr slot(new CommunicationSlot);
    slot->m_Features = features;
    slot->m_uPort = port;
    slot->m_pTransport = record.GetTransport();
    slot->m_strDevicePath = record.status.nodePath;
    slot->m_strName = record.status.spare1;
    slot->m_strDescription = record.status.spare2;
    slot->m_bForceRecheck = record.info.forceRecheck;
    slot->m_bProtocolEvents = record.info.protocolEvents;
    return slot;
}

void CommunicationJob::Attach(CommunicationSlotPtr slot, ProtocolEventsManagerPtr events)
{
    m_pSlot = slot;
    if (!m_pProtocol)
        return;
    // A null slot clears the lower channel, so the engine does not keep an earlier port's
    // transport.
    m_pProtocol->lowerChannel = slot ? Toolkit::smart_ptr<ComCore::IChannel>(slot->m_pTransport)
                                     : Toolkit::smart_ptr<ComCore::IChannel>();
    if (!events || !slot || !slot->m_bProtocolEvents)
        return;
    m_pProtocol->AddListener(events);
}

void CommunicationJob::Detach(ProtocolEventsManagerPtr events)
{
    m_pSlot = CommunicationSlotPtr();
    if (!m_pProtocol || !events)
        return;
    // Paired with the AddListener in Attach: a repeating job would otherwise carry its listener
    // over to a port without protocol events.
    m_pProtocol->RemoveListener(events);
}

ATCommunicationJob::ATCommunicationJob(const CommunicationSettings& settings, unsigned int period)
    : CommunicationJob(period), m_Features(Detection::FeatureATCommand)
{
    Initialize(settings);
}

ATCommunicationJob::ATCommunicationJob(const CommunicationSettings& settings, Detection::Features features,
                                       unsigned int period)
    : CommunicationJob(period), m_Features(features | Detection::FeatureATCommand)
{
    Initialize(settings);
}

void ATCommunicationJob::Initialize(const CommunicationSettings& settings)
{
    // Both members must point to one engine: Attach wires the transport through m_pProtocol, while
    // AT jobs talk through m_pATProtocol. A second call replaces the engine and loses that wiring.
    m_pATProtocol = Toolkit::smart_ptr<ComCore::ATProtocol>(new ComCore::ATProtocol(settings.m_pATProtocolConfiguration));
    m_pProtocol = m_pATProtocol;
}

ATPooler::ATPooler(const Parameters& parameters, uint32_t group)
    : ATCommunicationJob(parameters.GetCommunicationSettings(), parameters.GetCommunicationSettings().m_uProtocolEventPeriod),
      m_pCommand(parameters.GetATCmdSettings().GetCommand(ATCmdId::AT)), m_uMultiplexGroup(group)
{
}

void ATPooler::DoOperation()
{
    if (!m_pATProtocol->Open())
        return;
    // The answer does not matter: the exchange is what reads the codes.
    if (m_pCommand)
        m_pATProtocol->SendCommand(*m_pCommand);
    m_pATProtocol->Close();
}

} // namespace Devices
