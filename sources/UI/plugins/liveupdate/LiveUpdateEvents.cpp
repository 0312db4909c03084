#include "UI/plugins/liveupdate/LiveUpdateEvents.h"

namespace UILiveUpdate {

UIPluginEvent::UIPluginEvent(wxEventType type, unsigned int pluginId, unsigned int action)
    : wxCommandEvent(type, 0), m_nPluginId(pluginId), m_nAction(action)
{
}

wxEvent* UIPluginEvent::Clone() const
{
    return new UIPluginEvent(GetEventType(), m_nPluginId, m_nAction);
}

UIDownloadInfosEvent::UIDownloadInfosEvent(wxEventType type, LiveUpdateLib::DownloadInfosPtr infos)
    : wxCommandEvent(type, 0), m_pDownloadInfos(infos)
{
}

wxEvent* UIDownloadInfosEvent::Clone() const
{
    return new UIDownloadInfosEvent(GetEventType(), m_pDownloadInfos);
}

UINewUpdateEvent::UINewUpdateEvent(wxEventType type, LiveUpdateLib::LiveUpdateInfosPtr infos)
    : wxCommandEvent(type, 0), m_pUpdateInfos(infos)
{
}

wxEvent* UINewUpdateEvent::Clone() const
{
    return new UINewUpdateEvent(GetEventType(), m_pUpdateInfos);
}

} // namespace UILiveUpdate
