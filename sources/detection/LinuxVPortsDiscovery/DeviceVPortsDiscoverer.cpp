#include "detection/LinuxVPortsDiscovery/DeviceVPortsDiscoverer.h"

#include "toolkit/core/UTF8.h"

namespace Detection {

TString<wchar_t> DeviceVPortsDiscoverer::MakeRootInstancePath(const TString<char>& className,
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

} // namespace Detection
