// LinuxNMExtendedData: what the plug-in attaches to a Wi-Fi network: the
// access point it was built from ("/" when none is known, as for a network
// of a hidden profile), and, while a connection job runs, the active
// connection and the settings connection NetworkManager made for it. The
// two paths are read and written under the object's own lock (the job's
// thread and the D-Bus worker).
#pragma once

#include "wifi/NetworkAdapter.h"

#include "toolkit/core/Mutex.h"
#include "toolkit/core/TString.h"

namespace LinuxNMWifi {

class LinuxNMExtendedData : public Wifi::ExtendedNetworkData
{
public:
    explicit LinuxNMExtendedData(const TString<char>& accessPointPath) : m_accessPointPath(accessPointPath) {}
    ~LinuxNMExtendedData() override {}

    const TString<char>& GetAccessPointPath() const { return m_accessPointPath; }
    TString<char> GetActiveConnectionPath();
    void SetActiveConnectionPath(const TString<char>& path);
    TString<char> GetSettingPath();
    void SetSettingPath(const TString<char>& path);

private:
    TString<char> m_accessPointPath;
    Toolkit::Mutex m_Mutex;
    TString<char> m_activeConnectionPath;
    TString<char> m_settingPath;
};

} // namespace LinuxNMWifi
