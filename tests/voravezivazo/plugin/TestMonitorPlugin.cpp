// The test monitor plug-in: one TestMonitor of the technology the build
// names (KX_TECHNOLOGY), registered in the shared world.
#include "world/VoravWorld.h"

extern "C" __attribute__((visibility("default"))) bool GetVoravezivazoMonitor(VoravEzivazo::NetworkMonitorPtr& monitor,
                                                                               unsigned int&)
{
    monitor = VoravEzivazo::NetworkMonitorPtr(new kxvoravtest::TestMonitor(KX_TECHNOLOGY));
    return true;
}
