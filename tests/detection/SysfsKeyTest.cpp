// A class device's "dev" text and the /dev node it names must give the same
// key: the discoverers find a port's node through it.
#include "detection/SysfsClass.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using Detection::SysfsClass;

TEST(SysfsKeyTest, AClassDeviceKeyIsItsNodeKey)
{
    kxtest::TempDir dir;
    struct Node
    {
        unsigned int major, minor;
    };
    // ttyUSB/ttyACM majors with minors below and past 255 (a hub of many
    // serial ports), and a pseudo-terminal's.
    const Node nodes[] = {{188, 0}, {188, 255}, {188, 256}, {166, 300}, {136, 1025}, {4, 64}};
    for (const Node& n : nodes) {
        const std::string text = std::to_string(n.major) + ":" + std::to_string(n.minor);
        const std::string path = dir.File("node" + std::to_string(n.major) + "_" + std::to_string(n.minor));
        if (mknod(path.c_str(), S_IFCHR | 0600, makedev(n.major, n.minor)) != 0)
            GTEST_SKIP() << "cannot make device nodes here (errno " << errno << ")";
        struct stat st;
        ASSERT_EQ(0, stat(path.c_str(), &st));
        EXPECT_EQ(static_cast<unsigned int>(st.st_rdev), SysfsClass::KeyNumberOfDev(text.c_str())) << text;
    }
    // Keys of different devices differ.
    EXPECT_NE(SysfsClass::KeyNumberOfDev("188:256"), SysfsClass::KeyNumberOfDev("189:0"));
    EXPECT_EQ(0u, SysfsClass::KeyNumberOfDev("188"));
}
