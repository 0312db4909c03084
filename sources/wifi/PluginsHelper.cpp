#include "wifi/PluginsHelper.h"

namespace Wifi {

const TString<wchar_t> PluginsHelper::c_strLinuxPlugin(L"*LinuxNM??Wifi.so.plugin");
const TString<wchar_t> PluginsHelper::c_strEntryPointName(L"GetWifiPlugin");
unsigned int PluginsHelper::s_uDumbInteger = 0;

} // namespace Wifi
