// The modem monitor plug-in's entry.
#include "voravezivazo/modem/ModemMonitor.h"

extern "C" __attribute__((visibility("default"))) bool GetVoravezivazoMonitor(VoravEzivazo::NetworkMonitorPtr& monitor,
                                                                               unsigned int&)
{
    monitor = VoravEzivazo::NetworkMonitorPtr(new VoravEzivazo::ModemMonitor());
    return static_cast<bool>(monitor);
}
