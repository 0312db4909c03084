/*
 * Relays each created or deleted profile to the registered listeners, deletions by SSID or by
 * address according to the overload called. Nothing here changes the stored profiles; a caller
 * reports a change separately.
 */
#include "wifi/ConnectionProfilesManager.h"

namespace Wifi {

ConnectionProfilesManagerPtr* ConnectionProfilesManager::s_pInstance = nullptr;

void ConnectionProfilesManager::SendProfileCreated(const ConnectionProfile& profile)
{
    ForEachListener([&](ListenerPtr& l) { l->OnProfileCreated(profile); });
}

void ConnectionProfilesManager::SendProfileDeleted(const TString<wchar_t>& ssid)
{
    ForEachListener([&](ListenerPtr& l) { l->OnProfileDeleted(ssid); });
}

void ConnectionProfilesManager::SendProfileDeleted(const MacAddr& bssid)
{
    ForEachListener([&](ListenerPtr& l) { l->OnProfileDeleted(bssid); });
}

} // namespace Wifi
