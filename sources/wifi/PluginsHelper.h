// PluginsHelper: how the Wi-Fi plug-in is found: its file pattern, its
// entry symbol and the parameter the entry receives (always 0); and the
// package database that a plug-in's version check reads, set only by code
// (tests point it at fixtures), never from the environment.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <string>

namespace Wifi {

class KX_EXPORT PluginsHelper
{
public:
    static const TString<wchar_t>& GetPluginLib() { return c_strLinuxPlugin; }
    static const TString<wchar_t>& GetEntryPoint() { return c_strEntryPointName; }
    // The loader hands the entry a reference to it; nobody changes it.
    static unsigned int* GetDumbInteger() { return &s_uDumbInteger; }

    // dpkg's "available" file unless another was set; an empty path sets
    // the default back. Any thread.
    static std::string GetPackageDatabase();
    static void SetPackageDatabase(const std::string& path);

    static const TString<wchar_t> c_strLinuxPlugin;      // "*LinuxNM??Wifi.so.plugin"
    static const TString<wchar_t> c_strEntryPointName;   // "GetWifiPlugin"
    static unsigned int s_uDumbInteger;                 // 0
    static const char* const c_szPackageDatabase;       // "/var/lib/dpkg/available"
};

} // namespace Wifi
