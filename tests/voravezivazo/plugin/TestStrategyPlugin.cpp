// The test strategy plug-in: one TestStrategy answering from the shared
// world.
#include "world/VoravWorld.h"

extern "C" __attribute__((visibility("default"))) bool GetVoravezivazoStrategy(
    VoravEzivazo::VoravEzivazoStrategyPtr& strategy, unsigned int&)
{
    strategy = VoravEzivazo::VoravEzivazoStrategyPtr(new kxvoravtest::TestStrategy());
    return true;
}
