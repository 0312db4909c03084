// The software upgrader's entry: its only export.
#include "liveupdate/SWUpgrader/SWPlugin.h"

#include "toolkit/core/Export.h"

KX_PLUGIN_ENTRY bool GetUpgrader(LiveUpdateLib::LiveUpdatePluginPtr& upgrader, int&)
{
    upgrader = LiveUpdateLib::LiveUpdatePluginPtr(new SWUpgrader::SWPlugin());
    return true;
}
