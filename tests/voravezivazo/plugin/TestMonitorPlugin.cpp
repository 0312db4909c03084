// The test monitor plug-in: one TestMonitor of the technology the build
// names (KX_TECHNOLOGY), registered in the shared world.
#include "world/VoravWorld.h"

#include "toolkit/core/Export.h"

KX_PLUGIN_ENTRY bool GetVoravezivazoMonitor(VoravEzivazo::NetworkMonitorPtr& monitor,
                                                                               unsigned int&)
{
    monitor = VoravEzivazo::NetworkMonitorPtr(new kxvoravtest::TestMonitor(KX_TECHNOLOGY));
    return true;
}
