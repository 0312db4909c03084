// The automatic Wi-Fi strategy plug-in's entry.
#include "voravezivazo/autowifi/AutoWifiStrategy.h"
#include "toolkit/core/Export.h"

// Hands over a new strategy, which is already listening to the profile store once it has been
// built.
KX_PLUGIN_ENTRY bool GetVoravezivazoStrategy(VoravEzivazo::VoravEzivazoStrategyPtr& strategy, unsigned int&)
{
    strategy = VoravEzivazo::VoravEzivazoStrategyPtr(new VoravEzivazo::AutoWifiStrategy());
    return static_cast<bool>(strategy);
}
