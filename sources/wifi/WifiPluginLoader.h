// WifiPluginLoader: the plug-in loader over the program's plug-in folder
// with the Wi-Fi plug-in's pattern and entry. Each plug-in it returns keeps
// its library loaded for as long as the object lives.
//
//   extern "C" bool GetWifiPlugin(Toolkit::smart_ptr<Wifi::WifiPlugin>& plugin, unsigned int& unused);
#pragma once

#include "toolkit/core/Export.h"
#include "wifi/WifiPlugin.h"

#include "toolkit/core/IPluginLoader.h"

namespace Wifi {

class KX_EXPORT WifiPluginLoader : public Toolkit::IPluginLoader<WifiPlugin, unsigned int>
{
public:
    WifiPluginLoader();
    virtual ~WifiPluginLoader() {}
};

} // namespace Wifi
