// The events the live update controller posts to its GUI listeners (the
// screen, the toolbar button) and the three classes that carry a payload.
// Library records travel as shared pointers: the GUI reads the very record
// the library thread produced, and only reads it. Built on any thread,
// handled on the GUI thread; every event has window id 0.
#pragma once

#include "liveupdate/LiveUpdateEvent.h"

#include <wx/event.h>

namespace UILiveUpdate {

class UIPluginEvent : public wxCommandEvent
{
public:
    // The one action: the upgrader plug-in was removed.
    static constexpr unsigned int c_nActionRemoved = 1;

    UIPluginEvent(wxEventType type, unsigned int pluginId, unsigned int action);
    wxEvent* Clone() const override;

    unsigned int m_nPluginId;
    unsigned int m_nAction;
};

class UIDownloadInfosEvent : public wxCommandEvent
{
public:
    UIDownloadInfosEvent(wxEventType type, LiveUpdateLib::DownloadInfosPtr infos);
    wxEvent* Clone() const override;

    LiveUpdateLib::DownloadInfosPtr m_pDownloadInfos;
};

class UINewUpdateEvent : public wxCommandEvent
{
public:
    UINewUpdateEvent(wxEventType type, LiveUpdateLib::LiveUpdateInfosPtr infos);
    wxEvent* Clone() const override;

    LiveUpdateLib::LiveUpdateInfosPtr m_pUpdateInfos;
};

} // namespace UILiveUpdate
