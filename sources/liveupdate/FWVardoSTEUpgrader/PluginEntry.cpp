// The entry of the Vardo-STE firmware upgrader.
#include "liveupdate/FWVardoSTEUpgrader/FWVardoSTEPlugin.h"

#include "toolkit/core/Export.h"

KX_PLUGIN_ENTRY bool GetUpgrader(LiveUpdateLib::LiveUpdatePluginPtr& upgrader, int&)
{
    upgrader = LiveUpdateLib::LiveUpdatePluginPtr(new FWVardoSTEUpgrader::FWVardoSTEPlugin());
    return true;
}
