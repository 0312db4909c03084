#include "UI/plugins/gsmsettings/ProfileEvent.h"

namespace UIGsmSettings {

ProfileEvent::ProfileEvent(wxEventType type, const Connection::ConnectionProfilePtr& profile)
    : wxCommandEvent(type, 0), m_pProfile(profile)
{
}

wxEvent* ProfileEvent::Clone() const
{
    return new ProfileEvent(GetEventType(), m_pProfile);
}

} // namespace UIGsmSettings
