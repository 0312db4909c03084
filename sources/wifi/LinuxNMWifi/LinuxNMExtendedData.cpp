#include "wifi/LinuxNMWifi/LinuxNMExtendedData.h"

namespace LinuxNMWifi {

TString<char> LinuxNMExtendedData::GetActiveConnectionPath()
{
    Toolkit::MutexLocker lock(m_Mutex);
    return m_activeConnectionPath;
}

void LinuxNMExtendedData::SetActiveConnectionPath(const TString<char>& path)
{
    Toolkit::MutexLocker lock(m_Mutex);
    m_activeConnectionPath = path;
}

TString<char> LinuxNMExtendedData::GetSettingPath()
{
    Toolkit::MutexLocker lock(m_Mutex);
    return m_settingPath;
}

void LinuxNMExtendedData::SetSettingPath(const TString<char>& path)
{
    Toolkit::MutexLocker lock(m_Mutex);
    m_settingPath = path;
}

} // namespace LinuxNMWifi
