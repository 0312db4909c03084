// The AT checkers of the generic plug-in against the scripted modem on a
// pseudo-terminal, through the real serial transport.
#include "DetectionPaths.h"
#include "detection/DiscoveryPlugin.h"
#include "support/ScriptedModem.h"
#include "support/SerialPty.h"
#include "toolkit/core/IPluginLoader.h"

#include <gtest/gtest.h>

namespace {

using kxtest::ModemReply;

class ATCheckerPtyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        int unused = 0;
        Toolkit::IPluginLoader<Detection::DiscoveryPlugin, int> loader(
            L"LinuxDeviceDiscovery.plugin", L"GetDiscoveryPlugin", unused,
            Toolkit::UTF8::ToUNICODE(kxtest::PluginDir()));
        ASSERT_EQ(1, loader.Load());
        plugin = loader.m_Results.front();
        plugin->GetCheckers(templates);
        ASSERT_EQ(2u, templates.size());
    }
    void TearDown() override
    {
        templates.clear();
        plugin = Detection::DiscoveryPluginPtr();
    }

    // A fresh checker of the kind (0 strict, 1 lazy) checks the modem's port.
    Detection::ICheckerPtr Check(kxtest::ScriptedModem& modem, int kind, bool& result, bool quick = false)
    {
        Detection::ICheckerPtr checker = templates[kind]->Create();
        ComCore::SerialTransportConfiguration c = kxtest::RawConfiguration();
        c.readTotalTimeoutConstant = 300;
        Detection::TransportPtr transport = ComCore::SerialTransport::CreateInstance(modem.WPath(), c);
        result = checker->Check(transport, quick);
        EXPECT_EQ(0u, transport->openCount) << "the check closes what it opened";
        return checker;
    }

    Detection::DiscoveryPluginPtr plugin;
    std::vector<Detection::ICheckerPtr> templates;
};

TEST_F(ATCheckerPtyTest, CheckersServeTheirProtocolsUnderTheATBit)
{
    EXPECT_EQ(Detection::PortProtocolAT, templates[0]->m_Protocol);
    EXPECT_EQ(Detection::PortProtocolLazyAT, templates[1]->m_Protocol);
    EXPECT_EQ(0x10000u, templates[0]->m_Configuration);
    EXPECT_EQ(0x10000u, templates[1]->m_Configuration);
}

TEST_F(ATCheckerPtyTest, IdentityFromTheThreeCommands)
{
    struct Case
    {
        std::string cgsn;
        uint64_t serial;
    } cases[] = {
        {"+CGSN: 353270040000001", 353270040000001ull},
        {"IMEI: 353270040000001", 353270040000001ull},
        {"353270040000002", 353270040000002ull},
        // Longer than 64 bits can hold: the last 19 digits.
        {"123456789012345678901234", 6789012345678901234ull},
    };
    for (const Case& c : cases) {
        kxtest::ScriptedModem modem;
        modem.On("AT+CGSN", ModemReply().Line(c.cgsn).Ok());
        modem.On("AT+CGMI", ModemReply().Line("+CGMI: ACME").Line("second line").Ok());
        modem.On("AT+CGMM", ModemReply().Line("Rocket 3G").Line("Rev 2").Ok());
        for (int kind : {0, 1}) {
            bool ok = false;
            Detection::ICheckerPtr checker = Check(modem, kind, ok);
            EXPECT_TRUE(ok) << c.cgsn;
            EXPECT_EQ(c.serial, checker->m_uSerialNumber) << c.cgsn;
            EXPECT_EQ(L"ACME", checker->m_strManufacturer);
            EXPECT_EQ(L"Rocket 3G", checker->m_strModel);
        }
        EXPECT_EQ((std::vector<std::string>{"AT+CGSN", "AT+CGMI", "AT+CGMM", "AT+CGSN", "AT+CGMI", "AT+CGMM"}),
                  modem.Commands());
    }
}

TEST_F(ATCheckerPtyTest, ErrorToSerialNumberFailsTheStrictCheckOnly)
{
    kxtest::ScriptedModem modem;
    modem.On("AT+CGSN", ModemReply().Error());
    bool ok = true;
    Detection::ICheckerPtr strict = Check(modem, 0, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(0u, strict->m_uSerialNumber);
    Detection::ICheckerPtr lazy = Check(modem, 1, ok);
    EXPECT_TRUE(ok) << "the port answered";
    EXPECT_EQ(0u, lazy->m_uSerialNumber);
    EXPECT_TRUE(lazy->m_strManufacturer.empty());
    Check(modem, 1, ok, true);
    EXPECT_FALSE(ok) << "the quick check needs the serial number";
}

TEST_F(ATCheckerPtyTest, SilentPortFailsBothChecks)
{
    kxtest::ScriptedModem modem;
    modem.SetDefaultReply(ModemReply());
    modem.On("AT+CGSN", ModemReply());
    bool ok = true;
    Check(modem, 0, ok);
    EXPECT_FALSE(ok);
    Check(modem, 1, ok);
    EXPECT_FALSE(ok) << "a time-out is no answer";
}

TEST_F(ATCheckerPtyTest, SerialNumberLineWithoutDigitsFailsAndQuickCheckStopsAfterIt)
{
    kxtest::ScriptedModem modem;
    modem.On("AT+CGSN", ModemReply().Line("353270040000001").Line("no digits here").Ok(), 2);
    bool ok = true;
    Check(modem, 0, ok);
    EXPECT_FALSE(ok);
    Check(modem, 1, ok);
    EXPECT_FALSE(ok) << "kept lines that do not match: not the lazy case";

    modem.ClearRecord();
    Detection::ICheckerPtr quick = Check(modem, 0, ok, true);
    EXPECT_TRUE(ok);
    EXPECT_EQ(353270040000001ull, quick->m_uSerialNumber);
    EXPECT_EQ((std::vector<std::string>{"AT+CGSN"}), modem.Commands());
}

TEST_F(ATCheckerPtyTest, PortThatDoesNotOpenFailsWithoutTraffic)
{
    Detection::ICheckerPtr checker = templates[0]->Create();
    Detection::TransportPtr transport =
        ComCore::SerialTransport::CreateInstance(L"/nonexistent/ttyACM9", kxtest::RawConfiguration());
    EXPECT_FALSE(checker->Check(transport, false));
    EXPECT_FALSE(checker->Check(Detection::TransportPtr(), false));
}

} // namespace
