#include "UI/plugins/liveupdate/lite/LiteEvents.h"

namespace UILiveUpdate {

UILiveUpdateEvent::UILiveUpdateEvent(wxEventType type, WebClient::LiveUpdateStep step,
                                     WebClient::LiveUpdateStatus status)
    : wxCommandEvent(type, 0), m_eStep(step), m_eStatus(status)
{
}

wxEvent* UILiveUpdateEvent::Clone() const
{
    return new UILiveUpdateEvent(GetEventType(), m_eStep, m_eStatus);
}

UINewUpdateEvent::UINewUpdateEvent(wxEventType type, bool available)
    : wxCommandEvent(type, 0), m_bUpdateAvailable(available)
{
}

wxEvent* UINewUpdateEvent::Clone() const
{
    return new UINewUpdateEvent(GetEventType(), m_bUpdateAvailable);
}

} // namespace UILiveUpdate
