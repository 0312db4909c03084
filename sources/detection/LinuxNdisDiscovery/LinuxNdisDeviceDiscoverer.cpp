#include "detection/LinuxNdisDiscovery/LinuxNdisDeviceDiscoverer.h"

#include "toolkit/core/UTF8.h"

#include <sysfs/libsysfs.h>

namespace Detection {

const TString<char> LinuxNdisDeviceDiscoverer::c_strClassName("net");

LinuxNdisDeviceDiscoverer::LinuxNdisDeviceDiscoverer() : IDiscoverer(DiscoveryControl::NetworkInterfaces) {}

bool LinuxNdisDeviceDiscoverer::Begin()
{
    return m_Class.Open(c_strClassName);
}

bool LinuxNdisDeviceDiscoverer::FindNext(unsigned short* port, PortStatus* status)
{
    *port = 0;
    while (sysfs_class_device* classDevice = m_Class.Next()) {
        sysfs_device* device = sysfs_get_classdev_device(classDevice);
        if (!device)
            continue;
        const TString<wchar_t> name = Toolkit::UTF8::ToUNICODE(classDevice->name);
        if (!sysfs_get_classdev_attributes(classDevice))
            continue;
        const unsigned int key = SysfsClass::GetKeyNumber(classDevice);
        status->nodePath = name;
        GetDeviceInstancePath(device, name, key, status->instancePath);
        return SysfsClass::NumberPort(device, PortKindNetwork, port, status);
    }
    return false;
}

bool LinuxNdisDeviceDiscoverer::End()
{
    return m_Class.Close();
}

} // namespace Detection
