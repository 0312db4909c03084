#include "detection/TtyDiscoverer.h"

#include <cstring>
#include <dirent.h>

namespace Detection {

TString<char> TtyDiscoverer::s_strClassName;

TtyDiscoverer::TtyDiscoverer(DiscoveryControl::Configuration mask, const TString<char>& className,
                             const TString<char>& driverName, PortKind kind)
    : IDiscoverer(mask), m_strClassName(className), m_strDriverName(driverName), m_Kind(kind)
{
}

int TtyDiscoverer::FileSelector(const dirent* entry)
{
    return std::strncmp(entry->d_name, s_strClassName.c_str(), s_strClassName.size()) == 0 ? 1 : 0;
}

bool TtyDiscoverer::Begin()
{
    s_strClassName = m_strClassName;
    m_Class.ListNodes(m_strClassName);
    return m_Class.Open(m_strClassName);
}

bool TtyDiscoverer::FindNext(unsigned short* port, PortStatus* status)
{
    return m_Class.FindNextPort(
        m_strDriverName, m_Kind,
        [this](sysfs_device* device, const TString<wchar_t>& nodePath, unsigned int key,
               TString<wchar_t>& instancePath) { MakeInstancePath(device, nodePath, key, instancePath); },
        port, status);
}

bool TtyDiscoverer::End()
{
    return m_Class.Close();
}

} // namespace Detection
