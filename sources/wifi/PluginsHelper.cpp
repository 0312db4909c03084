#include "wifi/PluginsHelper.h"

#include <mutex>

namespace Wifi {

const TString<wchar_t> PluginsHelper::c_strLinuxPlugin(L"*LinuxNM??Wifi.so.plugin");
const TString<wchar_t> PluginsHelper::c_strEntryPointName(L"GetWifiPlugin");
unsigned int PluginsHelper::s_uDumbInteger = 0;
const char* const PluginsHelper::c_szPackageDatabase = "/var/lib/dpkg/available";

namespace {

std::mutex s_PackageDatabaseMutex;
std::string s_strPackageDatabase;

} // namespace

std::string PluginsHelper::GetPackageDatabase()
{
    std::lock_guard<std::mutex> lock(s_PackageDatabaseMutex);
    return s_strPackageDatabase.empty() ? std::string(c_szPackageDatabase) : s_strPackageDatabase;
}

void PluginsHelper::SetPackageDatabase(const std::string& path)
{
    std::lock_guard<std::mutex> lock(s_PackageDatabaseMutex);
    s_strPackageDatabase = path;
}

} // namespace Wifi
