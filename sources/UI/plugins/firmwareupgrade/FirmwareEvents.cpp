#include "UI/plugins/firmwareupgrade/FirmwareEvents.h"

namespace UIFirmwareUpgrade {

FirmwareEvent::FirmwareEvent(wxEventType type, const TString<char>& file)
    : wxCommandEvent(type, 0), m_strFirmwareFile(file)
{
}

wxEvent* FirmwareEvent::Clone() const
{
    return new FirmwareEvent(GetEventType(), m_strFirmwareFile);
}

FirmwareErrorEvent::FirmwareErrorEvent(wxEventType type, int error) : wxCommandEvent(type, 0), m_nError(error) {}

wxEvent* FirmwareErrorEvent::Clone() const
{
    return new FirmwareErrorEvent(GetEventType(), m_nError);
}

} // namespace UIFirmwareUpgrade
