// UIGsmSettings::ProfileEvent: the one event family of the GSM settings
// plug-in. The profile controller posts it from any thread to the windows
// that registered with it; each carries one connection profile (empty: the
// device has no default, or was lost). The event does not say which device
// it concerns: a receiver asks the controller for the default of the device
// it shows, or uses the profile carried.
#pragma once

#include "connection/ConnectionProfile.h"

#include <wx/event.h>

namespace UIGsmSettings {

class ProfileEvent : public wxCommandEvent
{
public:
    ProfileEvent(wxEventType type, const Connection::ConnectionProfilePtr& profile);

    // A copy of the same type sharing the profile: the queued copy a
    // handler receives must still be a ProfileEvent.
    wxEvent* Clone() const override;
    Connection::ConnectionProfilePtr GetProfile() const { return m_pProfile; }

private:
    Connection::ConnectionProfilePtr m_pProfile;
};

} // namespace UIGsmSettings
