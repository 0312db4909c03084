// Instance paths and the decoration key taken from them.
#include "detection/IDiscoverer.h"
#include "detection/SqlDecorator.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

using Detection::IDiscoverer;

namespace {

typedef std::vector<std::pair<TString<char>, TString<char>>> Attributes;

std::wstring PathOf(const Attributes& attributes, const std::wstring& node, unsigned int key)
{
    TString<wchar_t> path;
    IDiscoverer::MakeInstancePathFromAttributes(attributes, node, key, path);
    return path;
}

TEST(InstancePathTest, UsbInstancePathFromTheDeviceAttributes)
{
    const TString<char> modalias("usb:v1234p5678d0100dc02dsc00dp00ic02isc02ip01in02");
    struct Case
    {
        Attributes attributes;
        std::wstring node;
        unsigned int key;
        std::wstring expected;
    } cases[] = {
        {{{"modalias", modalias}, {"bInterfaceNumber", "02\n"}}, L"/dev/ttyACM0", 310,
         L"USB\\VID_1234&PID_5678&MI_02\\310_ttyACM0"},
        // The kernel prints the interface number in hexadecimal.
        {{{"bInterfaceNumber", "0a"}, {"modalias", modalias}}, L"/dev/ttyUSB3", 771,
         L"USB\\VID_1234&PID_5678&MI_0A\\771_ttyUSB3"},
        {{{"bInterfaceNumber", "10"}}, L"/dev/ttyUSB3", 771, L"USB\\VID_0000&PID_0000&MI_10\\771_ttyUSB3"},
        // A built-in serial port.
        {{{"uevent", "DRIVER=serial8250"}}, L"/dev/ttyS0", 1088, L"USB\\VID_0000&PID_0000&MI_00\\1088_ttyS0"},
        // Too short after the "v": no identifiers.
        {{{"modalias", "usb:v1234p5678"}}, L"wwan0", 0, L"USB\\VID_0000&PID_0000&MI_00\\0_wwan0"},
        {{{"modalias", "usb:v12abp00CDd"}}, L"wwan0", 0, L"USB\\VID_12AB&PID_00CD&MI_00\\0_wwan0"},
        // A later attribute wins.
        {{{"modalias", modalias}, {"modalias", "usb:v1111p2222d0000"}}, L"x", 1, L"USB\\VID_1111&PID_2222&MI_00\\1_x"},
        // The name is compared on its first 6 characters only.
        {{{"modalias", modalias}, {"modali", "usb:v1111p2222d0000"}}, L"x", 1, L"USB\\VID_1111&PID_2222&MI_00\\1_x"},
        {{{"modalibus", "usb:v3333p4444d0000"}}, L"x", 1, L"USB\\VID_3333&PID_4444&MI_00\\1_x"},
        {{{"modal", "usb:v3333p4444d0000"}}, L"x", 1, L"USB\\VID_0000&PID_0000&MI_00\\1_x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, PathOf(c.attributes, c.node, c.key));

    TString<wchar_t> path;
    IDiscoverer::GetDeviceInstancePath(nullptr, L"/dev/ttyS0", 5, path);
    EXPECT_EQ(L"/dev/ttyS0", path) << "no sysfs device: the node path";
    IDiscoverer::MakeUsbDeviceInstancePath(path, 1, 2, 0x123, L"s");
    EXPECT_EQ(L"USB\\VID_0001&PID_0002&MI_123\\s", path);
}

TEST(InstancePathTest, RootIdentifierAndRootPath)
{
    struct Case
    {
        std::wstring path;
        std::wstring root;
        std::wstring rootPath;
    } cases[] = {
        {L"USB\\VID_1234&PID_5678&MI_02\\310_ttyACM0", L"VID_1234&PID_5678", L"VROOT\\VID_1234&PID_5678\\310"},
        {L"usb\\vid_12ab&pid_00cd", L"VID_12AB&PID_00CD", L""},
        {L"no backslash", L"", L""},
        {L"ROOT\\net\\0000", L"net", L""},
        {L"USB\\VID_1234&PID_5678_X\\1", L"VID_1234&PID_5678", L"VROOT\\VID_1234&PID_5678_X\\1"},
        {L"USB\\VID_1234&PID_5678\\", L"VID_1234&PID_5678", L""},
        {L"USB\\VID_1234&PID_5678\\abc", L"VID_1234&PID_5678", L"VROOT\\VID_1234&PID_5678\\abc"},
    };
    for (const Case& c : cases) {
        TString<wchar_t> root, rootPath(L"stale");
        IDiscoverer::GetDeviceRootIdentifier(c.path, root);
        IDiscoverer::MakeUsbRootDeviceInstancePath(c.path, rootPath);
        EXPECT_EQ(c.root, root) << Toolkit::UTF8::ToUTF8(c.path);
        EXPECT_EQ(c.rootPath, rootPath) << Toolkit::UTF8::ToUTF8(c.path);
    }
    EXPECT_TRUE(IDiscoverer::IsDeviceRootIdentifierValid(L"VID_1234&PID_5678"));
    EXPECT_TRUE(IDiscoverer::IsDeviceRootIdentifierValid(L"VEN_8086&DEV_1234"));
    EXPECT_FALSE(IDiscoverer::IsDeviceRootIdentifierValid(L"PID_5678&VID_1234"));
    EXPECT_FALSE(IDiscoverer::IsDeviceRootIdentifierValid(L"vid_1234&pid_5678"));
}

TEST(InstancePathTest, DecorationKeyOfAnInstancePath)
{
    struct Case
    {
        std::wstring path;
        const char* bus;
        const char* vendor;
        const char* product;
        const char* interface;
    } cases[] = {
        {L"USB\\VID_1234&PID_5678&MI_02\\310_ttyACM0", "USB", "1234", "5678", "02"},
        {L"USB\\VID_1234&PID_5678\\310_ttyACM0", "USB", "1234", "5678", "00"},
        {L"ROOT\\net\\0000", "ROOT", "net", "0000", "00"},
        {L"ROOT\\TTY\\SIERRA\\48128_TTYUSB0", "ROOT", "TTY", "SIERRA", "00"},
        {L"/dev/ttyS0", nullptr, nullptr, "/dev/ttyS0", "00"},
        // The "&" lies beyond the second backslash: not a USB vendor.
        {L"USB\\VID_1234\\X&Y", "USB", "VID_1234", "X", "00"},
    };
    for (const Case& c : cases) {
        Detection::SqlDecorator::Key key;
        Detection::SqlDecorator::ParseInstancePath(c.path, key);
        const std::string name = Toolkit::UTF8::ToUTF8(c.path);
        auto check = [&](const DB::StringField& f, const char* expected, const char* what) {
            EXPECT_EQ(expected != nullptr, f.HasValue()) << name << " " << what;
            if (expected) {
                EXPECT_EQ(expected, f.GetValue()) << name << " " << what;
            }
        };
        check(key.bus, c.bus, "bus");
        check(key.vendor, c.vendor, "vendor");
        check(key.product, c.product, "product");
        check(key.interface, c.interface, "interface");
    }
}

} // namespace
