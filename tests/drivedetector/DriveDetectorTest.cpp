// The mount table reader on named lines of /proc/self/mountinfo (and
// broken ones, and every valid line cut at every length), and the drive
// detector on a fake sysfs tree: removable USB drives listed with their
// USB device while mounted, other disks not, links out of the tree not
// followed, a modem's port traced to its USB device.
#include "drivedetector/DriveDetector.h"
#include "drivedetector/MountTable.h"

#include "support/FakeDrives.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Detection::MountEntry;
using Detection::ParseMountInfo;

struct MountRow
{
    const char* name;
    const char* line;
    bool valid;
    unsigned int major, minor;
    const char* mountPoint;
    const char* fileSystem;
    const char* source;
};

const MountRow c_Rows[] = {
    {"kernel documentation example", "36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 - ext3 /dev/root rw,errors=continue",
     true, 98, 0, "/mnt/parent", "ext3", "/dev/root"},
    {"USB stick under udisks", "40 22 8:17 / /media/user/FOTA rw,nosuid,nodev shared:9 - vfat /dev/sdb1 rw,uid=1000",
     true, 8, 17, "/media/user/FOTA", "vfat", "/dev/sdb1"},
    {"no optional fields", "25 22 0:21 / /run rw,nosuid - tmpfs tmpfs rw", true, 0, 21, "/run", "tmpfs", "tmpfs"},
    {"two optional fields", "41 22 8:33 / /media/a rw shared:1 master:2 - vfat /dev/sdc1 rw", true, 8, 33, "/media/a",
     "vfat", "/dev/sdc1"},
    {"escaped space and backslash", "42 22 8:49 / /media/My\\040Stick\\134x rw - vfat /dev/sdd1 rw", true, 8, 49,
     "/media/My Stick\\x", "vfat", "/dev/sdd1"},
    {"bad escape kept", "43 22 8:50 / /media/a\\09 rw - vfat /dev/sdd2 rw", true, 8, 50, "/media/a\\09", "vfat",
     "/dev/sdd2"},
    {"no separator", "44 22 8:1 / / rw shared:1 ext4 /dev/sda1 rw", false, 0, 0, "", "", ""},
    {"numbers not numbers", "45 22 8:x / /m rw - vfat /dev/x rw", false, 0, 0, "", "", ""},
    {"relative mount point", "46 22 8:2 / media rw - vfat /dev/x rw", false, 0, 0, "", "", ""},
    {"empty line", "", false, 0, 0, "", "", ""},
    {"huge numbers", "47 22 99999999999999999999999:1 / /m rw - vfat /dev/x rw", false, 0, 0, "", "", ""},
    {"20-digit major", "48 22 99999999999999999999:1 / /m rw - vfat /dev/x rw", false, 0, 0, "", "", ""},
    {"20-digit minor", "49 22 8:18446744073709551616 / /m rw - vfat /dev/x rw", false, 0, 0, "", "", ""},
    {"major past 32 bits", "50 22 4294967304:1 / /m rw - vfat /dev/x rw", false, 0, 0, "", "", ""},
    {"largest numbers", "51 22 4294967295:4294967295 / /m rw - vfat /dev/x rw", true, 4294967295u, 4294967295u, "/m",
     "vfat", "/dev/x"},
};

TEST(MountTableTest, NamedLines)
{
    for (const MountRow& row : c_Rows) {
        SCOPED_TRACE(row.name);
        const std::vector<MountEntry> entries = ParseMountInfo(row.line);
        ASSERT_EQ(row.valid ? 1u : 0u, entries.size());
        if (!row.valid)
            continue;
        EXPECT_EQ(row.major, entries[0].major);
        EXPECT_EQ(row.minor, entries[0].minor);
        EXPECT_EQ(row.mountPoint, entries[0].mountPoint);
        EXPECT_EQ(row.fileSystem, entries[0].fileSystem);
        EXPECT_EQ(row.source, entries[0].source);
    }
    // All at once, in order, the broken ones skipped.
    std::string all;
    size_t valid = 0;
    for (const MountRow& row : c_Rows) {
        all += std::string(row.line) + "\n";
        valid += row.valid ? 1 : 0;
    }
    EXPECT_EQ(valid, ParseMountInfo(all).size());
}

TEST(MountTableTest, EveryCutOfAValidLineIsReadSafely)
{
    for (const MountRow& row : c_Rows) {
        const std::string line = row.line;
        for (size_t cut = 0; cut <= line.size(); ++cut) {
            const std::vector<MountEntry> entries = ParseMountInfo(line.substr(0, cut));
            ASSERT_LE(entries.size(), 1u);
            if (!entries.empty()) {
                EXPECT_EQ('/', entries[0].mountPoint[0]);
            }
        }
    }
}

class DriveDetectorTest : public ::testing::Test
{
protected:
    Detection::DriveDetector Detector()
    {
        Detection::DriveDetector::Roots roots;
        roots.sysfs = drives.SysfsRoot();
        roots.mountInfo = drives.MountInfo();
        return Detection::DriveDetector(roots);
    }
    static std::vector<std::string> Narrow(const std::vector<TString<wchar_t>>& wide)
    {
        std::vector<std::string> out;
        for (const auto& w : wide)
            out.push_back(std::string(w.begin(), w.end()));
        return out;
    }

    kxtest::FakeDrives drives;
};

TEST_F(DriveDetectorTest, MountedRemovableUsbDrivesWithTheirUsbDevice)
{
    drives.AddUsbDevice("2-1", 16);
    drives.AddUsbDevice("2-2", 32);
    Detection::DriveDetector detector = Detector();
    std::vector<TString<wchar_t>> found;
    detector.Refresh();
    detector.GetDrives(found);
    EXPECT_TRUE(found.empty()) << "nothing mounted but the root and /run";

    drives.Mount("2-2");
    drives.Mount("2-1");
    detector.Refresh();
    detector.GetDrives(found);
    EXPECT_EQ((std::vector<std::string>{drives.DriveFolder("2-1"), drives.DriveFolder("2-2")}), Narrow(found));
    TString<wchar_t> usb;
    ASSERT_TRUE(detector.GetUsbDevice(found[1], usb));
    EXPECT_TRUE(usb == L"2-2");
    EXPECT_FALSE(detector.GetUsbDevice(L"/", usb));

    drives.Unmount("2-1");
    detector.Refresh();
    detector.GetDrives(found);
    EXPECT_EQ((std::vector<std::string>{drives.DriveFolder("2-2")}), Narrow(found));
}

TEST_F(DriveDetectorTest, FixedDisksAndLinksOutOfTheTreeAreNoDrives)
{
    drives.AddUsbDevice("2-1", 16);
    drives.Mount("2-1");
    // A fixed disk: "removable" 0.
    const std::string removable = drives.SysfsRoot() +
                                  "/devices/pci0000:00/0000:00:1d.0/usb2/2-1/2-1:1.2/host3/target3:0:0/3:0:0:0/block/sd2-1/removable";
    kxtest::WriteFile(removable, "0\n");
    Detection::DriveDetector detector = Detector();
    std::vector<TString<wchar_t>> found;
    detector.Refresh();
    detector.GetDrives(found);
    EXPECT_TRUE(found.empty());

    // A link leading out of the tree to a look-alike.
    kxtest::WriteFile(removable, "1\n");
    kxtest::TempDir outside;
    mkdir(outside.File("usb").c_str(), 0755);
    kxtest::WriteFile(outside.File("usb/idVendor"), "1");
    kxtest::WriteFile(outside.File("usb/idProduct"), "1");
    mkdir(outside.File("usb/disk").c_str(), 0755);
    kxtest::WriteFile(outside.File("usb/disk/removable"), "1\n");
    const std::string link = drives.SysfsRoot() + "/dev/block/8:17";
    unlink(link.c_str());
    ASSERT_EQ(0, symlink(outside.File("usb/disk").c_str(), link.c_str()));
    detector.Refresh();
    detector.GetDrives(found);
    EXPECT_TRUE(found.empty());
}

TEST_F(DriveDetectorTest, AModemPortIsTracedToItsUsbDevice)
{
    drives.AddUsbDevice("2-1", 16);
    int master = -1, slave = -1;
    char name[256];
    ASSERT_EQ(0, openpty(&master, &slave, name, nullptr, nullptr));
    Detection::DriveDetector detector = Detector();
    TString<wchar_t> usb;
    const std::string node(name);
    EXPECT_FALSE(detector.GetUsbDeviceOfNode(std::wstring(node.begin(), node.end()), usb)) << "not linked yet";
    drives.LinkPort(node, "2-1");
    EXPECT_TRUE(detector.GetUsbDeviceOfNode(std::wstring(node.begin(), node.end()), usb));
    EXPECT_TRUE(usb == L"2-1");
    EXPECT_FALSE(detector.GetUsbDeviceOfNode(L"/nonexistent/tty", usb));
    EXPECT_FALSE(detector.GetUsbDeviceOfNode(L"/tmp", usb)) << "not a character device";
    close(master);
    close(slave);
}

} // namespace
