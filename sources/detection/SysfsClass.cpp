#include "detection/SysfsClass.h"

#include "detection/PortManager.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

#include <sysfs/libsysfs.h>

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace Detection {

const TString<char> SysfsClass::c_strDevFolder("/dev");

SysfsClass::SysfsClass() : m_pClass(nullptr), m_pDevices(nullptr), m_bStarted(false) {}

SysfsClass::~SysfsClass()
{
    Close();
}

bool SysfsClass::Open(const TString<char>& className)
{
    Close();
    m_pClass = sysfs_open_class(className.c_str());
    if (!m_pClass) {
        KX_LOG_WARNING("Unable to open device class " << className);
        return false;
    }
    m_pDevices = sysfs_get_class_devices(m_pClass);
    if (!m_pDevices) {
        KX_LOG_WARNING("Unable to retrieve device list for class " << className);
        return false;
    }
    dlist_start(m_pDevices);
    m_bStarted = true;
    return true;
}

sysfs_class_device* SysfsClass::Next()
{
    if (!m_pDevices || !m_bStarted)
        return nullptr;
    return static_cast<sysfs_class_device*>(_dlist_mark_move(m_pDevices, 1));
}

bool SysfsClass::Close()
{
    if (!m_pClass)
        return false;
    sysfs_close_class(m_pClass);
    m_pClass = nullptr;
    m_pDevices = nullptr;
    m_bStarted = false;
    return true;
}

void SysfsClass::ListNodes(int (*selector)(const dirent*))
{
    dirent** entries = nullptr;
    const int count = scandir(c_strDevFolder.c_str(), &entries, selector, nullptr);
    for (int i = 0; i < count; ++i) {
        const TString<char> path = c_strDevFolder + "/" + entries[i]->d_name;
        free(entries[i]);
        struct stat64 st;
        if (stat64(path.c_str(), &st) != 0)
            continue;
        const unsigned int key = static_cast<unsigned int>(st.st_rdev);
        if (m_Nodes.find(key) == m_Nodes.end())
            m_Nodes[key] = Toolkit::UTF8::ToUNICODE(path);
    }
    free(entries);
}

unsigned int SysfsClass::GetKeyNumber(sysfs_class_device* classDevice)
{
    dlist* attributes = sysfs_get_classdev_attributes(classDevice);
    if (!attributes)
        return 0;
    sysfs_attribute* a = nullptr;
    dlist_for_each_data(attributes, a, sysfs_attribute)
    {
        if (std::strncmp(a->name, "dev", 3) == 0)
            return KeyNumberOfDev(a->value ? a->value : "");
    }
    return 0;
}

unsigned int SysfsClass::KeyNumberOfDev(const char* value)
{
    const char* colon = std::strchr(value, ':');
    if (!colon)
        return 0;
    const unsigned long major = std::strtoul(value, nullptr, 10);
    const unsigned long minor = std::strtoul(colon + 1, nullptr, 10);
    // Same encoding as a node's st_rdev, which ListNodes keys by: a minor of
    // 256 or more (many USB serial ports) no longer finds another node.
    return static_cast<unsigned int>(makedev(static_cast<unsigned int>(major), static_cast<unsigned int>(minor)));
}

TString<wchar_t> SysfsClass::GetParentIdentifier(sysfs_device* device, const TString<wchar_t>& fallback)
{
    sysfs_device* parent = device ? sysfs_get_device_parent(device) : nullptr;
    if (!parent)
        return fallback;
    // A USB serial driver's port device sits below the USB interface: the
    // modem is the interface's parent, shared by all its ports.
    if (sysfs_get_device_attr(parent, "bInterfaceNumber")) {
        sysfs_device* usbDevice = sysfs_get_device_parent(parent);
        if (usbDevice)
            parent = usbDevice;
    }
    return Toolkit::UTF8::ToUNICODE(parent->name);
}

bool SysfsClass::HasDriver(sysfs_device* device, const TString<char>& driver)
{
    return device && strncasecmp(device->driver_name, driver.c_str(), 64) == 0;
}

TString<wchar_t> SysfsClass::NodeName(const TString<wchar_t>& nodePath)
{
    if (nodePath.find(L"/dev/") != TString<wchar_t>::npos)
        return nodePath.substr(nodePath.size() >= 5 ? 5 : nodePath.size());
    return nodePath;
}

bool SysfsClass::FindNextPort(const TString<char>& driver, PortKind kind, const PathMaker& makePath,
                              unsigned short* port, PortStatus* status)
{
    *port = 0;
    while (sysfs_class_device* classDevice = Next()) {
        sysfs_device* device = sysfs_get_classdev_device(classDevice);
        if (!device || !HasDriver(device, driver) || !sysfs_get_classdev_attributes(classDevice))
            continue;
        auto node = m_Nodes.find(GetKeyNumber(classDevice));
        if (node == m_Nodes.end())
            continue;
        status->nodePath = node->second;
        makePath(device, node->second, node->first, status->instancePath);
        return NumberPort(device, kind, port, status);
    }
    return false;
}

bool SysfsClass::NumberPort(sysfs_device* device, PortKind kind, unsigned short* port, PortStatus* status)
{
    *port = 0;
    Toolkit::smart_ptr<PortManager> table = Toolkit::Instance<PortManager>();
    const unsigned short number =
        table ? table->FindFreePortInRange(PortManager::ComPortsRange, status->instancePath) : 0;
    if (number == 0) {
        KX_LOG_WARNING("Unable to find a free port for found device, we will handle it later...");
        return false;
    }
    status->kind = kind;
    status->parentId = GetParentIdentifier(device, status->instancePath);
    *port = number;
    return true;
}

} // namespace Detection
