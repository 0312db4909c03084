#include "detection/vports/DeviceVPortsDiscoverer.h"

#include "toolkit/UTF8.h"

#include <cstring>
#include <dirent.h>

namespace Detection {

TString<char> DeviceVPortsDiscoverer::s_strClassName;

DeviceVPortsDiscoverer::DeviceVPortsDiscoverer(DiscoveryControl::Configuration mask, const TString<char>& className,
                                               const TString<char>& driverName, PortKind kind)
    : IDiscoverer(mask), m_strClassName(className), m_strDriverName(driverName), m_Kind(kind)
{
}

int DeviceVPortsDiscoverer::FileSelector(const dirent* entry)
{
    return std::strncmp(entry->d_name, s_strClassName.c_str(), s_strClassName.size()) == 0 ? 1 : 0;
}

TString<wchar_t> DeviceVPortsDiscoverer::MakeInstancePath(const TString<char>& className,
                                                          const TString<char>& driverName, unsigned int key,
                                                          const TString<wchar_t>& nodePath)
{
    TString<wchar_t> path(L"ROOT\\");
    path += Toolkit::UTF8::ToUNICODE(className);
    path += L"\\";
    path += Toolkit::UTF8::ToUNICODE(driverName);
    path += L"\\";
    path += TString<wchar_t>(key);
    path += L"_";
    path += SysfsClass::NodeName(nodePath);
    for (wchar_t& c : path)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return path;
}

bool DeviceVPortsDiscoverer::Begin()
{
    s_strClassName = m_strClassName;
    m_Class.ListNodes(m_strClassName);
    return m_Class.Open(m_strClassName);
}

bool DeviceVPortsDiscoverer::FindNext(unsigned short* port, PortStatus* status)
{
    const TString<char> className = m_strClassName, driverName = m_strDriverName;
    return m_Class.FindNextPort(
        m_strDriverName, m_Kind,
        [&](sysfs_device*, const TString<wchar_t>& nodePath, unsigned int key, TString<wchar_t>& instancePath) {
            instancePath = MakeInstancePath(className, driverName, key, nodePath);
        },
        port, status);
}

bool DeviceVPortsDiscoverer::End()
{
    return m_Class.Close();
}

} // namespace Detection

extern "C" bool GetDiscoveryPlugin(Detection::DiscoveryPluginPtr& plugin, int&)
{
    plugin = Detection::DiscoveryPluginPtr(new Detection::DiscoveryVPortsPlugin());
    return true;
}
