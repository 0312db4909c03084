// FakeDrives: the machine's USB devices, their removable drives and the
// mount table as the drive detector reads them, in a test's own folder: a
// fake sysfs tree ("devices/.../usb2/<usb>", "dev/block/<major>:<minor>"
// and "dev/char/<major>:<minor>" links) and a mountinfo file. A modem's
// port (its pseudo-terminal) is linked under its USB device, a drive is
// mounted at a folder of the test (it appears in the mount table) and
// unmounted again (it leaves the table; its folder and files stay, as a
// modem keeps its partition).
//
// Threads: any thread (the scripted modem's handlers mount and unmount
// while the code under test reads); one lock.
#pragma once

#include "support/TempDir.h"

#include <map>
#include <mutex>
#include <string>

namespace kxtest {

class FakeDrives
{
public:
    FakeDrives();

    std::string SysfsRoot() const { return m_Root.File("sys"); }
    std::string MountInfo() const { return m_Root.File("mountinfo"); }

    // A USB device ("2-1") with a removable disk of its own (numbered
    // `minorBase`, its partition minorBase + 1).
    void AddUsbDevice(const std::string& usb, unsigned int minorBase);
    // The character device `node` (a pseudo-terminal) becomes a port of
    // `usb`; again for a new node after a replug.
    void LinkPort(const std::string& node, const std::string& usb);
    // The drive of `usb` mounted (its folder, made when missing) or not.
    void Mount(const std::string& usb);
    void Unmount(const std::string& usb);
    bool IsMounted(const std::string& usb) const;
    // The folder that stands for the drive of `usb`.
    std::string DriveFolder(const std::string& usb) const { return m_Root.File("media/" + usb); }

private:
    void WriteTable();
    std::string UsbPath(const std::string& usb) const;

    TempDir m_Root;
    mutable std::mutex m_Mutex;
    std::map<std::string, unsigned int> m_Minors;
    std::map<std::string, bool> m_Mounted;
};

} // namespace kxtest
