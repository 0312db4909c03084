/*
 * Gives each event class its run-time type id and a Clone that rebuilds the event from its fields.
 * wxWidgets queues a posted event as a clone, so a class without its own Clone would arrive as a
 * plain wxCommandEvent and the views' dynamic_cast would yield null.
 */
#include "UI/plugins/wifi3gconnect/NetworkEvents.h"

namespace Wifi3GConnect {

const wxEventType NetworkChangedEvent::EVT_NETWORK_CHANGED = wxNewEventType();
const wxEventType ConnectionProgressEvent::EVENT = wxNewEventType();
const wxEventType CancelConnectionEvent::EVENT = wxNewEventType();

NetworkChangedEvent::NetworkChangedEvent(int kind, VoravEzivazo::NetworkPtr network, VoravEzivazo::NetworkPtr mobile,
                                         VoravEzivazo::NetworkPtr wifi)
    : wxCommandEvent(EVT_NETWORK_CHANGED, 0), m_nKind(kind), m_pNetwork(network), m_pMobile(mobile), m_pWifi(wifi)
{
}

wxEvent* NetworkChangedEvent::Clone() const
{
    // A field added to the class must be passed on here as well, or it is lost in the queued copy.
    return new NetworkChangedEvent(m_nKind, m_pNetwork, m_pMobile, m_pWifi);
}

ConnectionProgressEvent::ConnectionProgressEvent(const TString<wchar_t>& key, int type,
                                                 VoravEzivazo::NetworkPtr network, int status)
    : wxCommandEvent(EVENT, 0), m_strKey(key), m_nType(type), m_pNetwork(network), m_nStatus(status)
{
}

wxEvent* ConnectionProgressEvent::Clone() const
{
    return new ConnectionProgressEvent(m_strKey, m_nType, m_pNetwork, m_nStatus);
}

CancelConnectionEvent::CancelConnectionEvent() : wxCommandEvent(EVENT, 0) {}

wxEvent* CancelConnectionEvent::Clone() const
{
    return new CancelConnectionEvent;
}

} // namespace Wifi3GConnect
