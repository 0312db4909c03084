#include "wifi/LinuxNMWifi/PackageDatabase.h"

#include "wifi/PluginsHelper.h"

namespace LinuxNMWifi {

namespace {

bool BeginsWith(const std::string& line, const char* text)
{
    return line.compare(0, std::char_traits<char>::length(text), text) == 0;
}

} // namespace

std::string PackageDatabasePath()
{
    return Wifi::PluginsHelper::GetPackageDatabase();
}

bool FirstNetworkManagerRecordHasVersion(std::istream& in, const std::string& prefix)
{
    static const char* const c_szVersion = "Version: ";
    std::string line;
    bool found = false;
    while (!found && std::getline(in, line))
        found = BeginsWith(line, "Source: network-manager") || BeginsWith(line, "Package: networkmanager");
    if (!found)
        return false;
    while (std::getline(in, line)) {
        if (BeginsWith(line, c_szVersion)) {
            if (line.compare(9, prefix.size(), prefix) == 0)
                return true;
            continue;
        }
        if (BeginsWith(line, "Source: ") || BeginsWith(line, "Package: "))
            return false;
    }
    return false;
}

} // namespace LinuxNMWifi
