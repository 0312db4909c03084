// The automatic Wi-Fi strategy plug-in's entry.
#include "voravezivazo/autowifi/AutoWifiStrategy.h"

extern "C" __attribute__((visibility("default"))) bool GetVoravezivazoStrategy(
    VoravEzivazo::VoravEzivazoStrategyPtr& strategy, unsigned int&)
{
    strategy = VoravEzivazo::VoravEzivazoStrategyPtr(new VoravEzivazo::AutoWifiStrategy());
    return static_cast<bool>(strategy);
}
