#include "wifi/LinuxNMWifi/HostNotificationListener.h"

namespace LinuxNMWifi {

HostNotificationListener::HostNotificationListener()
    : m_pForwarder(new DBusApiEventForwarder(*static_cast<DBusApiEvent*>(this))),
      m_pWrapper(DBusApiWrapper::GetInstance())
{
    if (m_pWrapper)
        m_pWrapper->AddListener(m_pForwarder);
}

HostNotificationListener::~HostNotificationListener()
{
    // Waits for a call in progress: the worker calls listeners under the
    // list's lock.
    if (m_pWrapper)
        m_pWrapper->RemoveListener(m_pForwarder);
}

void HostNotificationListener::OnRefreshNeeded()
{
    SendRefreshNeeded();
}

void HostNotificationListener::OnNetworksDropRequested()
{
    SendNetworksDropRequested();
}

} // namespace LinuxNMWifi
