// The Wi-Fi monitor plug-in's entry.
#include "voravezivazo/wifi/WifiMonitor.h"

extern "C" __attribute__((visibility("default"))) bool GetVoravezivazoMonitor(VoravEzivazo::NetworkMonitorPtr& monitor,
                                                                               unsigned int&)
{
    monitor = VoravEzivazo::NetworkMonitorPtr(new VoravEzivazo::WifiMonitor());
    return static_cast<bool>(monitor);
}
