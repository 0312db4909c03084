#include "drivedetector/DriveDetector.h"

#include "drivedetector/MountTable.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace Detection {

Toolkit::smart_ptr<DriveDetector, Toolkit::smart_ptr_policy>* DriveDetector::s_pInstance = nullptr;

namespace {

std::string Narrow(const TString<wchar_t>& text)
{
    return std::string(Toolkit::UTF8::ToUTF8(text).c_str());
}

TString<wchar_t> Wide(const std::string& text)
{
    return Toolkit::UTF8::ToUNICODE(TString<char>(text.c_str()));
}

// The first line of a small sysfs attribute; empty when unreadable.
std::string Attribute(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    if (in)
        std::getline(in, line);
    return line;
}

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The real path of `path` when it lies inside `root` (itself resolved);
// empty otherwise: a link leading out of the tree is not followed.
std::string ResolveInside(const std::string& root, const std::string& path)
{
    char buffer[PATH_MAX];
    if (!realpath(root.c_str(), buffer))
        return std::string();
    const std::string top(buffer);
    if (!realpath(path.c_str(), buffer))
        return std::string();
    const std::string resolved(buffer);
    if (resolved.compare(0, top.size(), top) != 0 || (resolved.size() > top.size() && resolved[top.size()] != '/'))
        return std::string();
    return resolved;
}

std::string Parent(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

std::string Trimmed(std::string text)
{
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    return text;
}

} // namespace

DriveDetector::Roots DriveDetector::Roots::System()
{
    Roots roots;
    const char* sysfs = std::getenv("SYSFS_PATH");
    roots.sysfs = sysfs && *sysfs ? sysfs : "/sys";
    roots.mountInfo = "/proc/self/mountinfo";
    return roots;
}

DriveDetector::DriveDetector() : m_Roots(Roots::System()) {}

DriveDetector::DriveDetector(const Roots& roots) : m_Roots(roots) {}

std::string DriveDetector::UsbDeviceOf(const char* kind, unsigned int major, unsigned int minor, bool removable) const
{
    const std::string root = m_Roots.sysfs;
    std::string device = ResolveInside(root, root + "/dev/" + kind + "/" + std::to_string(major) + ":" +
                                                 std::to_string(minor));
    if (device.empty())
        return std::string();
    if (removable) {
        // A partition's "removable" is its disk's.
        const std::string disk = Exists(device + "/partition") ? Parent(device) : device;
        if (Attribute(disk + "/removable") != "1")
            return std::string();
        device = disk;
    }
    const std::string top = ResolveInside(root, root);
    for (std::string dir = Parent(device); dir.size() > top.size(); dir = Parent(dir)) {
        if (Exists(dir + "/idVendor") && Exists(dir + "/idProduct"))
            return dir.substr(dir.find_last_of('/') + 1);
    }
    return std::string();
}

void DriveDetector::Refresh()
{
    std::string text;
    {
        std::ifstream in(m_Roots.mountInfo);
        if (!in) {
            KX_LOG_WARNING("Mount table " << m_Roots.mountInfo << " not readable");
        } else {
            std::ostringstream all;
            all << in.rdbuf();
            text = all.str();
        }
    }
    std::vector<Drive> drives;
    for (const MountEntry& entry : ParseMountInfo(text)) {
        const std::string usb = UsbDeviceOf("block", entry.major, entry.minor, true);
        if (usb.empty())
            continue;
        const TString<wchar_t> mountPoint = Wide(entry.mountPoint == "/" ? entry.mountPoint : Trimmed(entry.mountPoint));
        bool known = false;
        for (const Drive& d : drives)
            known = known || d.mountPoint == mountPoint;
        if (!known)
            drives.push_back(Drive{mountPoint, Wide(usb)});
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Drives.swap(drives);
}

void DriveDetector::GetDrives(std::vector<TString<wchar_t>>& out) const
{
    out.clear();
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const Drive& d : m_Drives)
        out.push_back(d.mountPoint);
}

bool DriveDetector::GetUsbDevice(const TString<wchar_t>& mountPoint, TString<wchar_t>& usbDevice) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const Drive& d : m_Drives)
        if (d.mountPoint == mountPoint) {
            usbDevice = d.usbDevice;
            return true;
        }
    return false;
}

bool DriveDetector::GetUsbDeviceOfNode(const TString<wchar_t>& node, TString<wchar_t>& usbDevice) const
{
    struct stat st;
    if (node.empty() || stat(Narrow(node).c_str(), &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    const std::string usb = UsbDeviceOf("char", major(st.st_rdev), minor(st.st_rdev), false);
    if (usb.empty())
        return false;
    usbDevice = Wide(usb);
    return true;
}

} // namespace Detection
