/*
 * Each sender passes ForEachListener a lambda that makes the one matching callback, so the calling
 * thread does the delivery itself and nothing is queued here.
 */
#include "wifi/HostNotificationListener.h"

namespace Wifi {

void HostNotificationListener::SendRefreshNeeded()
{
    ForEachListener([](ListenerPtr& l) { l->OnRefreshNeeded(); });
}

void HostNotificationListener::SendNetworksDropRequested()
{
    ForEachListener([](ListenerPtr& l) { l->OnNetworksDropRequested(); });
}

void HostNotificationListener::SendOnScanComplete()
{
    ForEachListener([](ListenerPtr& l) { l->OnScanComplete(); });
}

void HostNotificationListener::SendOnScanFailed()
{
    ForEachListener([](ListenerPtr& l) { l->OnScanFailed(); });
}

} // namespace Wifi
