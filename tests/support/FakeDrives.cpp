/*
 * Builds a small sysfs tree and a mount table on disk, linked by device numbers. AddUsbDevice and
 * LinkPort place a disk and a serial port under the same USB device folder, so a reader can follow
 * a port's link up to the device and down to its partition. The partition's number then leads to a
 * line of the mount table. Mount and Unmount only change a map and rewrite that table from it.
 */
#include "support/FakeDrives.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kxtest {

namespace {

void MakeFolders(const std::string& path)
{
    // The search starts at 1 to skip the leading slash. "/a/b/c" makes "/a" and "/a/b" here and
    // the whole path below; a folder that exists already just makes mkdir fail, which does no
    // harm.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
    mkdir(path.c_str(), 0755);
}

// A relative link from `link` to `target` (both under one root), as sysfs
// has them: "../../devices/...".
void RelativeLink(const std::string& root, const std::string& target, const std::string& link)
{
    // One "../" for each slash below the root: a link at "dev/block/8:16" has two, so its target
    // starts with "../../". Both paths must lie under the root.
    std::string up;
    for (size_t i = root.size() + 1; i < link.size(); ++i)
        if (link[i] == '/')
            up += "../";
    // symlink does not replace an existing name, so an earlier link has to go first.
    unlink(link.c_str());
    symlink((up + target.substr(root.size() + 1)).c_str(), link.c_str());
}

} // namespace

FakeDrives::FakeDrives()
{
    MakeFolders(SysfsRoot() + "/dev/block");
    MakeFolders(SysfsRoot() + "/dev/char");
    MakeFolders(m_Root.File("media"));
    WriteTable();
}

std::string FakeDrives::UsbPath(const std::string& usb) const
{
    return SysfsRoot() + "/devices/pci0000:00/0000:00:1d.0/usb2/" + usb;
}

void FakeDrives::AddUsbDevice(const std::string& usb, unsigned int minorBase)
{
    const std::string device = UsbPath(usb);
    MakeFolders(device);
    MakeFolders(DriveFolder(usb));
    WriteFile(device + "/idVendor", "1bbb\n");
    WriteFile(device + "/idProduct", "00f0\n");
    const std::string disk = device + "/" + usb + ":1.2/host3/target3:0:0/3:0:0:0/block/sd" + usb;
    MakeFolders(disk + "/part1");
    WriteFile(disk + "/removable", "1\n");
    WriteFile(disk + "/part1/partition", "1\n");
    RelativeLink(SysfsRoot(), disk, SysfsRoot() + "/dev/block/8:" + std::to_string(minorBase));
    // With minorBase 16 the disk is 8:16 and its partition 8:17. The partition's number is the one
    // kept for the mount table.
    RelativeLink(SysfsRoot(), disk + "/part1", SysfsRoot() + "/dev/block/8:" + std::to_string(minorBase + 1));
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Minors[usb] = minorBase + 1;
}

void FakeDrives::LinkPort(const std::string& node, const std::string& usb)
{
    struct stat st;
    if (stat(node.c_str(), &st) != 0)
        return;
    // The port sits on interface 1.0 and the disk on 1.2 of one device, so their nearest common
    // USB folder is UsbPath(usb).
    const std::string tty = UsbPath(usb) + "/" + usb + ":1.0/tty/ttyACM0";
    MakeFolders(tty);
    RelativeLink(SysfsRoot(), tty,
                 SysfsRoot() + "/dev/char/" + std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev)));
}

void FakeDrives::Mount(const std::string& usb)
{
    // The folder is there before the table names it.
    MakeFolders(DriveFolder(usb));
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Mounted[usb] = true;
    WriteTable();
}

void FakeDrives::Unmount(const std::string& usb)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Mounted[usb] = false;
    WriteTable();
}

bool FakeDrives::IsMounted(const std::string& usb) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto it = m_Mounted.find(usb);
    return it != m_Mounted.end() && it->second;
}

// Reads both maps without locking, so Mount and Unmount call it with m_Mutex held; the constructor
// needs no lock, as no other thread has the object yet.
void FakeDrives::WriteTable()
{
    // The root file system, a tmpfs, then the mounted drives.
    std::string table = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                        "25 22 0:21 / /run rw,nosuid shared:5 - tmpfs tmpfs rw\n";
    // Ids follow the map's order, not the order of mounting: "2-1" alone gets 40, but moves to 41
    // once "1-1" is mounted too.
    int id = 40;
    for (const auto& drive : m_Mounted) {
        if (!drive.second)
            continue;
        // A drive mounted before AddUsbDevice has no number yet and is left out until a later
        // Mount or Unmount writes the table again.
        auto minor = m_Minors.find(drive.first);
        if (minor == m_Minors.end())
            continue;
        table += std::to_string(id++) + " 22 8:" + std::to_string(minor->second) + " / " + DriveFolder(drive.first) +
                 " rw,nosuid,nodev shared:9 - vfat /dev/sd" + drive.first + "1 rw\n";
    }
    // The rename swaps the file in one step, so a reader that opens it meanwhile gets the whole
    // old table or the whole new one.
    const std::string temp = MountInfo() + ".new";
    WriteFile(temp, table);
    rename(temp.c_str(), MountInfo().c_str());
}

} // namespace kxtest
