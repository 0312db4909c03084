// The firmware plug-in's posted events: a firmware file found for the
// selected modem (its UTF-8 path), none found, the end of a flash, and the
// failure of a job (its code). The controller dispatches them from any
// thread; each listener gets its own copy (Clone) on the GUI thread.
#pragma once

#include "toolkit/core/TString.h"

#include <wx/event.h>

namespace UIFirmwareUpgrade {

class FirmwareEvent : public wxCommandEvent
{
public:
    FirmwareEvent(wxEventType type, const TString<char>& file);
    wxEvent* Clone() const override;

    // Empty but with the availability event.
    TString<char> m_strFirmwareFile;
};

class FirmwareErrorEvent : public wxCommandEvent
{
public:
    FirmwareErrorEvent(wxEventType type, int error);
    wxEvent* Clone() const override;

    int m_nError;
};

} // namespace UIFirmwareUpgrade
