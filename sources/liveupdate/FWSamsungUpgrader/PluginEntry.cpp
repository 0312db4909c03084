// The entry of the Samsung firmware upgrader.
#include "liveupdate/FWSamsungUpgrader/FWSamsungPlugin.h"

#include "toolkit/core/Export.h"

KX_PLUGIN_ENTRY bool GetUpgrader(LiveUpdateLib::LiveUpdatePluginPtr& upgrader, int&)
{
    upgrader = LiveUpdateLib::LiveUpdatePluginPtr(new FWSamsungUpgrader::FWSamsungPlugin());
    return true;
}
