// Decoration from the decoration tables of the sample device parameters
// database, and from small databases made for a case.
#include "DetectionPaths.h"
#include "detection/SqlDecorator.h"
#include "support/LogCapture.h"
#include "support/SqliteCli.h"
#include "support/TempDir.h"
#include "toolkit/system/PathManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

using Detection::PortInfo;
using Detection::SqlDecorator;

namespace {

TEST(DecorationTest, SampleTablesDecorateByInterfaceAndByHardware)
{
    SqlDecorator decorator(kxtest::SampleDevicesDb());
    ASSERT_TRUE(decorator.IsOpened());
    struct Case
    {
        std::wstring path;
        bool found;
        uint32_t features;
        uint32_t protocol;
        unsigned multiplexGroup;
        bool singleThread;
    } cases[] = {
        {L"USB\\VID_12D1&PID_1001&MI_00\\1_ttyUSB0", true, 0x1000B, 1, 0, false},
        {L"USB\\VID_12D1&PID_1001&MI_01\\2_ttyUSB1", true, 0x200, 0, 2, false},
        {L"USB\\VID_12D1&PID_1001&MI_02\\3_ttyUSB2", true, 0x1000A, 1, 1, true},
        // Interface 0x0A, as the kernel prints it.
        {L"USB\\VID_1199&PID_68A3&MI_0A\\0_wwan0", true, 0x100000, 0, 3, false},
        // Only rows for this platform.
        {L"USB\\VID_1199&PID_68A3&MI_00\\4_ttyUSB4", true, 0x1000B, 5, 0, false},
        // The AT port of a modem with a network interface, and that
        // interface: never a serial AT port.
        {L"USB\\VID_05C6&PID_9000&MI_03\\5_ttyUSB5", true, 0x1000B, 1, 0, false},
        {L"USB\\VID_05C6&PID_9000&MI_04\\0_wwan0", true, 0x100000, 0, 3, false},
        {L"USB\\VID_05C6&PID_9001&MI_04\\0_wwan0", false, 0, 0, 0, false},
        {L"ROOT\\TTY\\SIERRA\\48128_TTYUSB0", true, 0x1000B, 5, 0, false},
        {L"USB\\VID_1234&PID_5678&MI_02\\310_ttyACM0", false, 0, 0, 0, false},
        {L"/dev/ttyS0", false, 0, 0, 0, false},
        {L"ROOT\\net\\0000", false, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        PortInfo info;
        info.features = 0xDEAD;
        info.serialNumber = 42;
        info.manufacturer = L"old";
        const bool found = decorator.Decorate(c.path, info);
        const std::string name = Toolkit::UTF8::ToUTF8(c.path);
        EXPECT_EQ(c.found, found) << name;
        if (!found) {
            EXPECT_EQ(0xDEADu, info.features) << name << ": left as it was";
            EXPECT_EQ(42u, info.serialNumber) << name;
            continue;
        }
        EXPECT_EQ(c.features, info.features) << name;
        EXPECT_EQ(c.protocol, static_cast<uint32_t>(info.protocol)) << name;
        EXPECT_EQ(c.multiplexGroup, info.multiplexGroup) << name;
        EXPECT_EQ(c.singleThread, info.singleThreadChecking) << name;
        EXPECT_EQ(0u, info.serialNumber) << name << ": the check results are reset";
        EXPECT_TRUE(info.manufacturer.empty()) << name;
    }
}

TEST(DecorationTest, SerialSettingsComeWholeAndNullColumnsReset)
{
    SqlDecorator decorator(kxtest::SampleDevicesDb());
    PortInfo info;
    ASSERT_TRUE(decorator.Decorate(L"USB\\VID_1BBB&PID_0017&MI_00\\1_ttyACM0", info));
    const ComCore::SerialTransportConfiguration& c = info.serialSettings;
    EXPECT_TRUE(c.override);
    EXPECT_EQ(4096u, c.inputBufferSize);
    EXPECT_EQ(10u, c.readWriteDelay);
    EXPECT_EQ(1u, c.dtrControl);
    EXPECT_EQ(1, c.rtsControl);
    EXPECT_EQ(512, c.xoffLim);
    EXPECT_EQ(2048, c.xonLim);
    EXPECT_EQ(8, c.byteSize);
    EXPECT_EQ(17, c.xonChar);
    EXPECT_EQ(19, c.xoffChar);
    EXPECT_EQ(2000u, c.readTotalTimeoutConstant);
    EXPECT_EQ((std::vector<ComCore::SerialPortSpeed>{4098, 4097, 13}), c.speeds);
    EXPECT_EQ(1u, info.transport);
    EXPECT_TRUE(info.protocolEvents);

    // The next port's row has NULL limits, characters and two NULL speeds:
    // they are reset, not carried over from the port before.
    ASSERT_TRUE(decorator.Decorate(L"USB\\VID_12D1&PID_1001&MI_01\\2_ttyUSB1", info));
    EXPECT_EQ(0, c.xoffLim);
    EXPECT_EQ(0, c.xonLim);
    EXPECT_EQ(0, c.xonChar);
    EXPECT_EQ(0, c.xoffChar);
    EXPECT_EQ((std::vector<ComCore::SerialPortSpeed>{4098}), c.speeds) << "a NULL speed adds none";
    EXPECT_EQ(500u, c.readTotalTimeoutConstant);
    EXPECT_FALSE(info.protocolEvents);
}

TEST(DecorationTest, PortsWithoutUsbVendorAreNeverModems)
{
    // Even a table that names vendor 0000 does not make a built-in serial
    // port or network card a modem.
    kxtest::TempDir dir;
    const std::string db = dir.File("devicesParameters.db");
    std::string schema = kxtest::ReadFile(std::string(KX_SOURCE_TREE) + "/data/devicesParameters/50-ports.sql");
    ASSERT_FALSE(schema.empty());
    schema += "INSERT INTO DecorationDevice VALUES (9, 'USB', '0000', '0000');"
              "INSERT INTO DecorationDeviceInterface VALUES (9, 1, '00', NULL, 2);"
              "INSERT INTO DecorationDeviceInterface VALUES (5, 1, NULL, '0000', 2);";
    kxtest::WriteFile(dir.File("tables.sql"), schema);
    ASSERT_EQ(0, kxtest::RunCommand({"sqlite3", db, ".read " + dir.File("tables.sql")}));
    SqlDecorator decorator(Toolkit::UTF8::ToUNICODE(db));
    PortInfo info;
    EXPECT_FALSE(decorator.Decorate(L"USB\\VID_0000&PID_0000&MI_00\\1088_ttyS0", info));
    EXPECT_FALSE(decorator.Decorate(L"USB\\VID_0000&PID_086D&MI_00\\0_eth0", info));
    EXPECT_EQ(0u, info.features);
    EXPECT_TRUE(decorator.Decorate(L"USB\\VID_12D1&PID_1001&MI_00\\1_ttyUSB0", info));
}

TEST(DecorationTest, EverySampleSerialPortKindHasASpeed)
{
    // A serial port without any speed can never be opened.
    std::string out;
    ASSERT_EQ(0, kxtest::RunCommand({"sqlite3", Toolkit::UTF8::ToUTF8(kxtest::SampleDevicesDb()),
                                     "SELECT di.id FROM DecorationDeviceInformation AS di INNER JOIN "
                                     "DecorationSerialConfiguration AS s ON s.id = di.decorationserialconfigurationid "
                                     "WHERE di.transport = 1 AND s.speed1 IS NULL AND s.speed2 IS NULL AND "
                                     "s.speed3 IS NULL;"},
                                    &out));
    EXPECT_EQ("", out);
}

TEST(DecorationTest, HardwareRowDecoratesAPortWithoutInterfaceRow)
{
    kxtest::TempDir dir;
    const std::string db = dir.File("devicesParameters.db");
    std::string schema = kxtest::ReadFile(std::string(KX_SOURCE_TREE) + "/data/devicesParameters/50-ports.sql");
    ASSERT_FALSE(schema.empty());
    schema += "INSERT INTO DecorationDeviceInterface VALUES (5, 2, NULL, 'ABCD', 2);";
    kxtest::WriteFile(dir.File("tables.sql"), schema);
    ASSERT_EQ(0, kxtest::RunCommand({"sqlite3", db, ".read " + dir.File("tables.sql")}));
    SqlDecorator decorator(Toolkit::UTF8::ToUNICODE(db));
    PortInfo info;
    ASSERT_TRUE(decorator.Decorate(L"USB\\VID_ABCD&PID_0001&MI_05\\5_ttyUSB5", info));
    EXPECT_EQ(0x1000Au, info.features);
    EXPECT_TRUE(info.singleThreadChecking);
}

TEST(DecorationTest, MissingDatabaseIsAnErrorAndIsNotCreated)
{
    kxtest::TempDir dir;
    const std::string db = dir.File("devicesParameters.db");
    SqlDecorator decorator(Toolkit::UTF8::ToUNICODE(db));
    PortInfo info;
    EXPECT_FALSE(decorator.Decorate(L"USB\\VID_12D1&PID_1001&MI_00\\1_ttyUSB0", info));
    EXPECT_FALSE(decorator.Decorate(L"USB\\VID_12D1&PID_1001&MI_02\\1_ttyUSB2", info));
    EXPECT_TRUE(kxtest::Log().Contains(L"Missing device parameters database"));
    struct stat st;
    EXPECT_NE(0, stat(db.c_str(), &st)) << "no empty database made on the spot";
}

TEST(DecorationTest, BrokenTablesAreLoggedAndDecorateNothing)
{
    kxtest::TempDir dir;
    const std::string db = dir.File("devicesParameters.db");
    ASSERT_EQ(0, kxtest::RunCommand({"sqlite3", db, "CREATE TABLE DecorationDevice (ID INTEGER);"}));
    SqlDecorator decorator(Toolkit::UTF8::ToUNICODE(db));
    PortInfo info;
    EXPECT_FALSE(decorator.Decorate(L"USB\\VID_12D1&PID_1001&MI_00\\1_ttyUSB0", info));
    EXPECT_TRUE(kxtest::Log().Contains(L"Error while retrieving decoration from DB : "));
}

TEST(DecorationTest, DefaultDecoratorReadsTheConfigurationFolder)
{
    kxtest::TempDir dir;
    Toolkit::smart_ptr<Toolkit::PathManager>* previous = Toolkit::PathManager::s_pInstance;
    // The decorator only reads the configuration folder of the singleton.
    Toolkit::PathManager::s_pInstance = nullptr;
    SqlDecorator none;
    EXPECT_FALSE(none.IsOpened()) << "no folders known: nothing opened or created";
    Toolkit::PathManager::s_pInstance = previous;
    struct stat st;
    EXPECT_NE(0, stat("devicesParameters.db", &st));
}

} // namespace
