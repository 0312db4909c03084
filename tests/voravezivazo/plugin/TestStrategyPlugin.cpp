// The test strategy plug-in: one TestStrategy answering from the shared
// world.
#include "world/VoravWorld.h"

#include "toolkit/core/Export.h"

KX_PLUGIN_ENTRY bool GetVoravezivazoStrategy(
    VoravEzivazo::VoravEzivazoStrategyPtr& strategy, unsigned int&)
{
    strategy = VoravEzivazo::VoravEzivazoStrategyPtr(new kxvoravtest::TestStrategy());
    return true;
}
