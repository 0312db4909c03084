// PluginsHelper: how the Wi-Fi plug-in is found: its file pattern, its
// entry symbol and the parameter the entry receives (always 0).
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Wifi {

class KX_EXPORT PluginsHelper
{
public:
    static const TString<wchar_t>& GetPluginLib() { return c_strLinuxPlugin; }
    static const TString<wchar_t>& GetEntryPoint() { return c_strEntryPointName; }
    // The loader hands the entry a reference to it; nobody changes it.
    static unsigned int* GetDumbInteger() { return &s_uDumbInteger; }

    static const TString<wchar_t> c_strLinuxPlugin;      // "*LinuxNM??Wifi.so.plugin"
    static const TString<wchar_t> c_strEntryPointName;   // "GetWifiPlugin"
    static unsigned int s_uDumbInteger;                 // 0
};

} // namespace Wifi
