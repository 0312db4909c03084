// The entry of the Icera firmware upgrader.
#include "liveupdate/FWIceraUpgrader/FWIceraPlugin.h"

#include "toolkit/core/Export.h"

KX_PLUGIN_ENTRY bool GetUpgrader(LiveUpdateLib::LiveUpdatePluginPtr& upgrader, int&)
{
    upgrader = LiveUpdateLib::LiveUpdatePluginPtr(new FWIceraUpgrader::FWIceraPlugin());
    return true;
}
