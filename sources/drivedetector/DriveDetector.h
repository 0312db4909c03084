// DriveDetector: the removable USB drives that are mounted now, and the
// USB device each belongs to. A modem that takes firmware through a drive
// of its own shows it as one of these; the USB device tells whose drive
// it is.
//
// Read from the kernel's mount table (mountinfo) and sysfs: a mount is a
// drive when its block device (sysfs "dev/block/<major>:<minor>"), or the
// disk holding that partition, says "removable" 1 and has a USB device
// (a folder with "idVendor" and "idProduct") above it. Both roots are
// parameters: sysfs at SYSFS_PATH as libsysfs takes it (else "/sys"), the
// mount table at "/proc/self/mountinfo"; tests point them at a fake tree.
//
// Threads: Refresh and the queries from any thread, under one lock.
// Singleton: s_pInstance, made by the library's module.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <mutex>
#include <string>
#include <vector>

namespace Detection {

class KX_EXPORT DriveDetector
{
public:
    struct Roots
    {
        std::string sysfs;
        std::string mountInfo;
        // SYSFS_PATH or "/sys", and the process's own mount table.
        static Roots System();
    };

    DriveDetector();
    explicit DriveDetector(const Roots& roots);
    virtual ~DriveDetector() {}

    // Reads the mount table and sysfs again.
    void Refresh();
    // The mount points of the drives found by the last Refresh, in mount
    // table order, without a trailing separator. `out` is emptied first.
    void GetDrives(std::vector<TString<wchar_t>>& out) const;
    // The sysfs name of the USB device ("2-1") of the drive mounted at
    // `mountPoint`; false when no drive of the last Refresh is mounted
    // there.
    bool GetUsbDevice(const TString<wchar_t>& mountPoint, TString<wchar_t>& usbDevice) const;
    // The USB device of a character device node (a modem's port), read
    // now; false when the node is none or not on USB.
    bool GetUsbDeviceOfNode(const TString<wchar_t>& node, TString<wchar_t>& usbDevice) const;

    static Toolkit::smart_ptr<DriveDetector, Toolkit::smart_ptr_policy>* s_pInstance;

private:
    struct Drive
    {
        TString<wchar_t> mountPoint;
        TString<wchar_t> usbDevice;
    };

    // The USB device above sysfs device `kind`/"<major>:<minor>"; empty
    // when none. With `removable`, only for a removable disk.
    std::string UsbDeviceOf(const char* kind, unsigned int major, unsigned int minor, bool removable) const;

    mutable std::mutex m_Mutex;
    Roots m_Roots;
    std::vector<Drive> m_Drives;
};

typedef Toolkit::smart_ptr<DriveDetector, Toolkit::smart_ptr_policy> DriveDetectorPtr;

} // namespace Detection
