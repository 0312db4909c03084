// The Wi-Fi monitor plug-in's entry.
#include "voravezivazo/wifi/WifiMonitor.h"
#include "toolkit/core/Export.h"

KX_PLUGIN_ENTRY bool GetVoravezivazoMonitor(VoravEzivazo::NetworkMonitorPtr& monitor, unsigned int&)
{
    monitor = VoravEzivazo::NetworkMonitorPtr(new VoravEzivazo::WifiMonitor());
    return static_cast<bool>(monitor);
}
