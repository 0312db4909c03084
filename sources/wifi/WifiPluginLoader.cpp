#include "wifi/WifiPluginLoader.h"

#include "wifi/PluginsHelper.h"

#include "toolkit/system/ProgramFolders.h"

namespace Wifi {

WifiPluginLoader::WifiPluginLoader()
    : Toolkit::IPluginLoader<WifiPlugin, unsigned int>(PluginsHelper::GetPluginLib(), PluginsHelper::GetEntryPoint(),
                                                       *PluginsHelper::GetDumbInteger(),
                                                       Toolkit::ProgramFolders::Plugins())
{
}

} // namespace Wifi
