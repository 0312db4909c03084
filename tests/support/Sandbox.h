// A private mount namespace for the end-to-end detection tests: a copy of a
// fake sysfs tree from tests/data/sysfs bound on /sys, and a tmpfs on /dev
// that holds only the pseudo-terminals (/dev/pts and /dev/ptmx of the host),
// /dev/null (child programs redirect to it), an empty /dev/shm of its own
// (named semaphores) and the nodes a test makes.
//
// The test or benchmark re-runs itself under `unshare -m` (root) and makes
// a Sandbox inside. Outside a namespace nothing here touches /sys or /dev.
#pragma once

#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kxtest {

inline bool InDetectionNamespace()
{
    const char* v = std::getenv("KX_DETECTION_NS");
    return v && std::string(v) == "1";
}

// Outside: runs the current test again in a private mount namespace and
// reports its result; `inside` stays false (the caller returns). Inside:
// `inside` is true and the caller runs the scenario.
inline void RunInMountNamespace(bool& inside, std::chrono::milliseconds limit = std::chrono::milliseconds(90000))
{
    inside = InDetectionNamespace();
    if (inside)
        return;
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root for a private mount namespace";
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    char exe[4096] = {0};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    ASSERT_GT(n, 0) << "cannot find the test program";
    TempDir dir;
    const std::string output = dir.File("output.txt");
    ChildProcess child;
    const std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    if (!child.Start({"unshare", "-m", "--propagation", "private", exe, filter}, {{"KX_DETECTION_NS", "1"}},
                     output))
        GTEST_SKIP() << "unshare cannot be started";
    const int code = child.WaitExitCode(limit);
    const std::string text = ReadFile(output);
    if (code == 77 || text.find("unshare failed") != std::string::npos ||
        text.find("unshare: ") != std::string::npos)
        GTEST_SKIP() << "private mount namespaces are not allowed here:\n" << text;
    EXPECT_EQ(0, code) << text;
}

class Sandbox
{
public:
    // Copies the tree `name` and mounts it and a fresh /dev. Exits 77 (skip)
    // when mounting is not allowed.
    explicit Sandbox(const std::string& name)
    {
        m_Sys = m_Dir.File("sys");
        const std::string tree = std::string(KX_TEST_DATA_DIR) + "/sysfs/" + name;
        // Links and modes as they are, owners not: in a user namespace the
        // tree's owner may have no mapping.
        if (kxtest::RunCommand({"cp", "-R", "-d", "--preserve=mode,timestamps", tree, m_Sys}) != 0)
            Fail("cannot copy " + tree);
        const std::string dev = m_Dir.File("dev");
        mkdir(dev.c_str(), 0755);
        if (mount("tmpfs", dev.c_str(), "tmpfs", 0, "mode=755") != 0)
            Skip("tmpfs");
        mkdir((dev + "/pts").c_str(), 0755);
        // All of /dev/pts (devpts may be stacked there), and its ptmx. In a
        // user namespace the host's ptmx is closed to us (mode 000, its
        // owner unmapped): a devpts instance of our own then.
        const std::string pts = dev + "/pts";
        if (mount("/dev/pts", pts.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
            Skip("bind /dev/pts");
        if (access((pts + "/ptmx").c_str(), R_OK | W_OK) != 0 &&
            (umount2(pts.c_str(), MNT_DETACH) != 0 ||
             mount("devpts", pts.c_str(), "devpts", 0, "newinstance,ptmxmode=0666,mode=0620") != 0))
            Skip("devpts");
        if (symlink("pts/ptmx", (dev + "/ptmx").c_str()) != 0)
            Fail("ptmx link");
        kxtest::WriteFile(dev + "/null", "");
        if (mount("/dev/null", (dev + "/null").c_str(), nullptr, MS_BIND, nullptr) != 0)
            Skip("bind /dev/null");
        // Named semaphores live there (the program's restart hand-over): a
        // folder of the namespace's own, so none is shared with the host.
        const std::string shm = dev + "/shm";
        mkdir(shm.c_str(), 01777);
        if (mount("tmpfs", shm.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0)
            Skip("tmpfs on /dev/shm");
        if (mount(dev.c_str(), "/dev", nullptr, MS_MOVE, nullptr) != 0)
            Skip("move /dev");
        if (mount(m_Sys.c_str(), "/sys", nullptr, MS_BIND | MS_REC, nullptr) != 0)
            Skip("bind /sys");
    }

    // The sysfs path of a tree entry (below the copy mounted on /sys).
    std::string Sys(const std::string& relative) const { return m_Sys + "/" + relative; }

    // Gives the tty class device `name` the device number of `node`, so
    // that the /dev entry pointing at `node` is its node.
    void SetDevNumber(const std::string& ttyName, const std::string& node)
    {
        struct stat st;
        if (stat(node.c_str(), &st) != 0)
            Fail("no node " + node);
        char target[4096] = {0};
        const std::string link = Sys("class/tty/" + ttyName);
        if (readlink(link.c_str(), target, sizeof(target) - 1) <= 0)
            Fail("no class device " + ttyName);
        const std::string devFile = Sys("class/tty/") + target + "/dev";
        kxtest::WriteFile(devFile, std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev)) + "\n");
    }

    // A USB tty (interface `ifn`, two hexadecimal digits, of the USB device
    // `usbDevice`) whose node is `node`; the tree's /sys/class/tty must exist.
    void AddUsbTty(const std::string& usbDevice, const std::string& ifn, const std::string& vid,
                   const std::string& pid, const std::string& driver, const std::string& ttyName,
                   const std::string& node)
    {
        const std::string iface = "devices/pci0000:00/0000:00:1d.0/usb2/" + usbDevice + "/" + usbDevice + ":1." +
                                  std::to_string(std::stoi(ifn, nullptr, 16));
        const std::string tty = iface + "/tty/" + ttyName;
        kxtest::RunCommand({"mkdir", "-p", Sys(tty), Sys("bus/usb/drivers/" + driver), Sys("class/tty")});
        kxtest::WriteFile(Sys(iface + "/bInterfaceNumber"), ifn + "\n");
        kxtest::WriteFile(Sys(iface + "/modalias"), "usb:v" + vid + "p" + pid + "d0000dc00dsc00dp00icFFiscFFipFFin" + ifn + "\n");
        symlink(("../../../../../../bus/usb/drivers/" + driver).c_str(), Sys(iface + "/driver").c_str());
        kxtest::WriteFile(Sys(tty + "/uevent"), "DEVNAME=" + ttyName + "\n");
        symlink(("../../../" + usbDevice + ":1." + std::to_string(std::stoi(ifn, nullptr, 16))).c_str(),
                Sys(tty + "/device").c_str());
        symlink(("../../" + tty).c_str(), Sys("class/tty/" + ttyName).c_str());
        SetDevNumber(ttyName, node);
    }

    // Removes or restores the class entry of a tty (the kernel's view of an
    // unplug and a plug).
    void HideClassDevice(const std::string& ttyName)
    {
        char target[4096] = {0};
        const std::string link = Sys("class/tty/" + ttyName);
        if (readlink(link.c_str(), target, sizeof(target) - 1) > 0)
            m_Hidden[ttyName] = target;
        unlink(link.c_str());
    }
    void ShowClassDevice(const std::string& ttyName)
    {
        symlink(m_Hidden[ttyName].c_str(), Sys("class/tty/" + ttyName).c_str());
    }

    // `source` mounted over the existing file `target` (a fake program over
    // a real one's fixed path) for the namespace's life. False when the
    // target is missing or the mount is refused.
    static bool BindFile(const std::string& source, const std::string& target)
    {
        return access(target.c_str(), F_OK) == 0 &&
               mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
    }

    // A /dev entry that is the pseudo-terminal `node`.
    static void Plug(const std::string& devName, const std::string& node)
    {
        symlink(node.c_str(), ("/dev/" + devName).c_str());
    }
    static void Unplug(const std::string& devName) { unlink(("/dev/" + devName).c_str()); }

private:
    [[noreturn]] static void Skip(const std::string& what)
    {
        fprintf(stderr, "unshare failed: cannot mount (%s)\n", what.c_str());
        fflush(stderr);
        _exit(77);
    }
    [[noreturn]] static void Fail(const std::string& what)
    {
        fprintf(stderr, "sandbox: %s\n", what.c_str());
        fflush(stderr);
        _exit(2);
    }

    kxtest::TempDir m_Dir;
    std::string m_Sys;
    std::map<std::string, std::string> m_Hidden;
};

} // namespace kxtest
