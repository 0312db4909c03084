// The modem monitor plug-in's entry.
#include "voravezivazo/modem/ModemMonitor.h"
#include "toolkit/core/Export.h"

// The new monitor already follows device events, before DoFirstDispatching is called on it.
KX_PLUGIN_ENTRY bool GetVoravezivazoMonitor(VoravEzivazo::NetworkMonitorPtr& monitor, unsigned int&)
{
    monitor = VoravEzivazo::NetworkMonitorPtr(new VoravEzivazo::ModemMonitor());
    return static_cast<bool>(monitor);
}
