#include "detection/generic/DeviceDiscoverer.h"

#include "detection/generic/ATChecker.h"

#include <cstring>
#include <dirent.h>

namespace Detection {

TString<char> DeviceDiscoverer::s_strClassName;

DeviceDiscoverer::DeviceDiscoverer(DiscoveryControl::Configuration mask, const TString<char>& className,
                                   const TString<char>& driverName, PortKind kind)
    : IDiscoverer(mask), m_strClassName(className), m_strDriverName(driverName), m_Kind(kind)
{
}

int DeviceDiscoverer::FileSelector(const dirent* entry)
{
    return std::strncmp(entry->d_name, s_strClassName.c_str(), s_strClassName.size()) == 0 ? 1 : 0;
}

bool DeviceDiscoverer::Begin()
{
    s_strClassName = m_strClassName;
    m_Class.ListNodes(m_strClassName);
    return m_Class.Open(m_strClassName);
}

bool DeviceDiscoverer::FindNext(unsigned short* port, PortStatus* status)
{
    return m_Class.FindNextPort(m_strDriverName, m_Kind, &IDiscoverer::GetDeviceInstancePath, port, status);
}

bool DeviceDiscoverer::End()
{
    return m_Class.Close();
}

void DiscoveryGenericPlugin::GetDiscoverers(std::vector<IDiscovererPtr>& discoverers) const
{
    discoverers.push_back(IDiscovererPtr(new ModemDiscoverer()));
    discoverers.push_back(IDiscovererPtr(new ComPortDiscoverer()));
    discoverers.push_back(IDiscovererPtr(new HsoPortDiscoverer()));
}

void DiscoveryGenericPlugin::GetCheckers(std::vector<ICheckerPtr>& checkers) const
{
    checkers.push_back(ICheckerPtr(new ATChecker()));
    checkers.push_back(ICheckerPtr(new LazyATChecker()));
}

} // namespace Detection

extern "C" bool GetDiscoveryPlugin(Detection::DiscoveryPluginPtr& plugin, int&)
{
    plugin = Detection::DiscoveryPluginPtr(new Detection::DiscoveryGenericPlugin());
    return true;
}
