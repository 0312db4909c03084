// What the tests set in their build of the plug-in (the same object core,
// loaded through the Wi-Fi library's loader): its delays.
#include "wifi/LinuxNMWifi/Delays.h"

#include "toolkit/core/Export.h"

KX_PLUGIN_ENTRY void KxNmWifiSetDelays(const LinuxNMWifi::Delays& delays)
{
    LinuxNMWifi::Delays::Set(delays);
}
