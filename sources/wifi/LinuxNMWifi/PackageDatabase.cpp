#include "wifi/LinuxNMWifi/PackageDatabase.h"

#include <cstdlib>
#include <mutex>

namespace LinuxNMWifi {

namespace {

const char* const c_szDefaultPath = "/var/lib/dpkg/available";

std::mutex s_Mutex;
std::string s_strPath;

bool BeginsWith(const std::string& line, const char* text)
{
    return line.compare(0, std::char_traits<char>::length(text), text) == 0;
}

} // namespace

std::string PackageDatabasePath()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    if (!s_strPath.empty())
        return s_strPath;
    const char* variable = std::getenv("KX_NM_PACKAGE_DATABASE");
    return variable && *variable ? variable : c_szDefaultPath;
}

void SetPackageDatabasePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_strPath = path;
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
