// The network and SIM jobs' courses against the scripted modem through the
// real serial transport and AT engine.
#include "deviceplugins/NetworkOperations.h"

#include "comcore/ATProtocol.h"
#include "deviceplugins/CommandTable.h"
#include "deviceplugins/ReplyTestSupport.h"
#include "support/LogCapture.h"
#include "support/SerialPty.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Devices;
using kxtest::ModemCommand;
using kxtest::ModemReply;
using kxtest::ModemState;
using kxtest::TableCommand;

namespace {

const char* const c_Cops = "\\+COPS: (?<mode>\\d+)(?:,(?<format>\\d+),\"(?<name>[^\"]*)\"(?:,(?<act>\\d+))?)?";
const char* const c_Entry =
    "^(?<status>\\d+),\"(?<name>[^\"]*)\",\"(?<short>[^\"]*)\",\"(?<code>[^\"]*)\"(?:,(?<act>\\d+))?$";

class NetworkOperationsPtyTest : public ::testing::Test
{
protected:
    NetworkOperationsPtyTest() : model(kxtest::InfoModel())
    {
        protocol.lowerChannel = ComCore::SerialTransport::CreateInstance(modem.WPath(), kxtest::RawConfiguration());
    }
    ~NetworkOperationsPtyTest() override
    {
        while (protocol.lowerChannel && protocol.lowerChannel->openCount > 0)
            protocol.lowerChannel->Close();
    }

    void Table(const std::vector<TableCommand>& commands) { kxtest::AddCommands(table, commands); }

    std::vector<std::string> Sent() const { return modem.Commands(); }
    bool WasSent(const std::string& command) const
    {
        const std::vector<std::string> sent = modem.Commands();
        return std::find(sent.begin(), sent.end(), command) != sent.end();
    }
    void ExpectClosed() const { EXPECT_EQ(0, protocol.lowerChannel->openCount) << "closed on every path"; }

    kxtest::ScriptedModem modem;
    std::unique_ptr<InfoSettings> model;
    ATCmdSettings table;
    ComCore::ATProtocol protocol{nullptr};
};

const TableCommand c_GetFlight{ATCmdId::GetPersistentFlightMode, "AT^RFSWITCH?", "\\^RFSWITCH: (?<mode>\\d+)"};
const TableCommand c_SetFlight{ATCmdId::SetPersistentFlightMode, "AT^RFSWITCH={mode}", ""};
const TableCommand c_GetMode{ATCmdId::GetNetworkMode, "AT+CFUN?", "\\+CFUN: (?<mode>\\d+)"};
const TableCommand c_SetMode{ATCmdId::SetNetworkMode, "AT+CFUN={mode}", ""};
const TableCommand c_Cimi{ATCmdId::CIMI, "AT+CIMI", "^(?<imsi>\\d+)$"};

} // namespace

TEST_F(NetworkOperationsPtyTest, GetModeFlightQueryDecidesFirst)
{
    modem.On("AT^RFSWITCH?", ModemReply().Line("^RFSWITCH: 0,1").Ok());
    Table({c_GetFlight});
    uint32_t mode = 0;
    EXPECT_EQ(0u, RunGetMode(protocol, table, *model, mode)) << "even without the network-mode query";
    EXPECT_EQ(uint32_t(NetworkModeFlight), mode);
    EXPECT_EQ(std::vector<std::string>{"AT^RFSWITCH?"}, Sent());
    ExpectClosed();
}

TEST_F(NetworkOperationsPtyTest, GetModeReadsTheNetworkMode)
{
    modem.On("AT^RFSWITCH?", ModemReply().Line("^RFSWITCH: 1,1").Ok());
    modem.On("AT+CFUN?", ModemReply().Line("+CFUN: 5").Ok());
    Table({c_GetFlight, c_GetMode});
    model->m_NetworkModes[NetworkModeLimited] = 4;
    uint32_t mode = 0;
    EXPECT_EQ(0u, RunGetMode(protocol, table, *model, mode));
    EXPECT_EQ(uint32_t(NetworkModeLimited), mode);

    model->m_NetworkModes[NetworkModeLimited] = 0;
    mode = 0;
    EXPECT_EQ(0u, RunGetMode(protocol, table, *model, mode)) << "a number no entry has is no error";
    EXPECT_EQ(uint32_t(NetworkModeNone), mode);
    ExpectClosed();
}

TEST_F(NetworkOperationsPtyTest, GetModeFailures)
{
    modem.On("AT+CFUN?", ModemReply().CmeError(3));
    uint32_t mode = 0;
    Table({c_GetMode});
    EXPECT_EQ(3u, RunGetMode(protocol, table, *model, mode));
    ATCmdSettings empty;
    EXPECT_EQ(2u, RunGetMode(protocol, empty, *model, mode));
    modem.On("AT^RFSWITCH?", ModemReply().Line("^RFSWITCH:").Ok());
    Table({c_GetFlight});
    EXPECT_EQ(3u, RunGetMode(protocol, table, *model, mode)) << "flight query without its number";
    EXPECT_EQ(0u, mode);
    ExpectClosed();
}

TEST_F(NetworkOperationsPtyTest, SetModeThroughThePersistentSwitch)
{
    modem.On("AT^RFSWITCH=0", ModemReply().Ok());
    modem.On("AT^RFSWITCH=1", ModemReply().Ok());
    modem.On("AT+CFUN=1", ModemReply().Ok());
    Table({c_SetFlight, c_SetMode, c_Cimi});

    EXPECT_EQ(1u, RunSetMode(protocol, table, *model, NetworkModeNone));
    EXPECT_TRUE(Sent().empty()) << "a mode without a number opens nothing";

    EXPECT_EQ(0u, RunSetMode(protocol, table, *model, NetworkModeFlight));
    EXPECT_EQ(std::vector<std::string>{"AT^RFSWITCH=0"}, Sent()) << "flight: the switch alone, no settling";

    modem.ClearRecord();
    EXPECT_EQ(0u, RunSetMode(protocol, table, *model, NetworkModeFull));
    EXPECT_EQ((std::vector<std::string>{"AT^RFSWITCH=1", "AT+CFUN=1", "AT+CIMI"}), Sent());
    ExpectClosed();
}

TEST_F(NetworkOperationsPtyTest, SetModeFailures)
{
    modem.On("AT^RFSWITCH=1", ModemReply().Error());
    Table({c_SetFlight, c_SetMode, c_Cimi});
    EXPECT_EQ(3u, RunSetMode(protocol, table, *model, NetworkModeFull));
    EXPECT_EQ(std::vector<std::string>{"AT^RFSWITCH=1"}, Sent()) << "no mode command after a refused switch";

    // No mode command: 2, after the settling queries (which all fail here).
    modem.ClearRecord();
    modem.On("AT+CIMI", ModemReply().CmeError(10));
    ATCmdSettings noMode;
    kxtest::AddCommands(noMode, {c_Cimi});
    EXPECT_EQ(2u, RunSetMode(protocol, noMode, *model, NetworkModeLimited, 1));
    EXPECT_EQ(std::vector<std::string>(c_uSettleAttempts, "AT+CIMI"), Sent());
    ExpectClosed();
}

TEST_F(NetworkOperationsPtyTest, SelectionModeBothWays)
{
    modem.On("AT^SYSCFG?", ModemReply().Line("^SYSCFG: 2,1,3FFFFFFF,1,2").Ok());
    modem.OnMatch("AT\\^SYSCFG=.*", ModemReply().Ok());
    modem.OnMatch("AT\\+SELMODE=.*", ModemReply().Ok());
    Table({{ATCmdId::GetNetworkSelectionMode, "AT^SYSCFG?", "\\^SYSCFG: (?<mode>\\d+),(?<acqorder>\\d+)"},
           {ATCmdId::SetNetworkSelectionMode, "AT^SYSCFG={mode},{acqorder},3FFFFFFF,1,2", ""}});
    uint32_t selection = 9, acquisition = 9;
    EXPECT_EQ(0u, RunGetSelectionMode(protocol, table, *model, selection, acquisition));
    EXPECT_EQ(uint32_t(NetworkSelectionModeAutomatic), selection);
    EXPECT_EQ(uint32_t(NetworkAcquisitionMode2G), acquisition);

    modem.ClearRecord();
    EXPECT_EQ(1u, RunSetSelectionMode(protocol, table, *model, 1, NetworkAcquisitionModeAutomatic));
    EXPECT_TRUE(modem.Commands().empty()) << "a mode without a number is refused, automatic not sent for it";
    EXPECT_EQ(0u, RunSetSelectionMode(protocol, table, *model, NetworkSelectionModeAutomatic,
                                      NetworkAcquisitionModeAutomatic));
    EXPECT_TRUE(WasSent("AT^SYSCFG=2,0,3FFFFFFF,1,2"));

    ATCmdSettings single;
    kxtest::AddCommands(single, {{ATCmdId::SetNetworkSelectionMode, "AT+SELMODE={mode}", ""}});
    EXPECT_EQ(0u, RunSetSelectionMode(protocol, single, *model, NetworkSelectionModeAutomatic, NetworkAcquisitionMode2G));
    EXPECT_TRUE(WasSent("AT+SELMODE=1")) << "no acqorder placeholder: the acquisition number";

    ATCmdSettings empty;
    EXPECT_EQ(2u, RunGetSelectionMode(protocol, empty, *model, selection, acquisition));
    EXPECT_EQ(2u, RunSetSelectionMode(protocol, empty, *model, 0, 0));
    ExpectClosed();
}

TEST_F(NetworkOperationsPtyTest, GetOperatorAsksAgainInLongNames)
{
    modem.On("AT+COPS=3,0", [](const ModemCommand&, ModemState& st) {
        st.values["format"] = "0";
        return ModemReply().Ok();
    });
    modem.On("AT+COPS?", [](const ModemCommand&, ModemState& st) {
        if (st.values["format"] == "0")
            return ModemReply().Line("+COPS: 0,0,\"Vodafone.de\",2").Ok();
        return ModemReply().Line("+COPS: 0,2,\"26202\",2").Ok();
    });
    Table({{ATCmdId::COPS_Q, "AT+COPS?", c_Cops}, {ATCmdId::SetOperatorFormat, "AT+COPS={code},{format}", ""}});
    OperatorInfo op;
    bool made = false;
    EXPECT_EQ(0u, RunGetOperator(protocol, table, op, made));
    EXPECT_TRUE(made);
    EXPECT_EQ("Vodafone.de", op.name);
    EXPECT_EQ(0u, op.nameType);
    EXPECT_EQ(2, op.accessTechnology);
    EXPECT_EQ((std::vector<std::string>{"AT+COPS?", "AT+COPS=3,0", "AT+COPS?"}), Sent());
    ExpectClosed();
}

TEST_F(NetworkOperationsPtyTest, GetOperatorFailures)
{
    modem.On("AT+COPS?", ModemReply().CmeError(30));
    OperatorInfo op;
    bool made = true;
    ATCmdSettings empty;
    EXPECT_EQ(2u, RunGetOperator(protocol, empty, op, made));
    EXPECT_FALSE(made) << "no query: the output stays null";
    Table({{ATCmdId::COPS_Q, "AT+COPS?", c_Cops}});
    EXPECT_EQ(3u, RunGetOperator(protocol, table, op, made));
    EXPECT_TRUE(made);
    EXPECT_EQ(-1, op.mode);
    EXPECT_EQ(c_iOperatorReadFailed, op.accessTechnology);
    ExpectClosed();
}

TEST_F(NetworkOperationsPtyTest, OperatorListScanInOneLine)
{
    // A scan as a Huawei modem answers it, with an empty entry, a name in
    // parentheses, a garbled entry and the trailing lists.
    modem.On("AT+COPS=?", ModemReply()
                              .Delay(50)
                              .Line("+COPS: (2,\"Orange F\",\"Orange\",\"20801\",2),(),(1,\"SFR (FR)\",\"SFR\","
                                    "\"20810\",0),(3,\"Free\",\"\"),(1,\"004F0072\",\"OR\",\"20815\",2),,(0,1,2,3,4),(0,1,2)")
                              .Ok());
    Table({{ATCmdId::GetOperatorsList, "AT+COPS=?", "", 0x1E0AD000}});
    std::vector<OperatorInfo> list{OperatorInfo()};
    EXPECT_EQ(2u, RunGetOperatorsList(protocol, table, list)) << "no entry pattern";
    EXPECT_TRUE(list.empty());

    kxtest::AddExtendedReply(table, ATCmdExtendedReply::ExtRepOperatorData, c_Entry);
    ASSERT_EQ(0u, RunGetOperatorsList(protocol, table, list));
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ("Orange F", list[0].name);
    EXPECT_EQ(2u, list[0].status);
    EXPECT_EQ("SFR (FR)", list[1].name);
    EXPECT_EQ("20810", list[1].numericCode);
    EXPECT_EQ(0, list[1].accessTechnology);
    EXPECT_EQ("Or", list[2].name);
    ExpectClosed();
}

TEST_F(NetworkOperationsPtyTest, OperatorListOneLinePerOperator)
{
    modem.On("AT+COPS=?",
             ModemReply().Line("+COPS: 2,\"Orange F\",\"Orange\",\"20801\",2").Line("+COPS: 1,\"SFR\",\"SFR\",\"20810\"").Ok(),
             1);
    modem.On("AT+COPS=?", ModemReply().CmeError(30));
    Table({{ATCmdId::GetOperatorsList, "AT+COPS=?",
            "\\+COPS: (?<status>\\d),\"(?<name>[^\"]*)\",\"(?<short>[^\"]*)\",\"(?<code>\\d+)\"(?:,(?<act>\\d))?"}});
    std::vector<OperatorInfo> list;
    ASSERT_EQ(0u, RunGetOperatorsList(protocol, table, list));
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ("20801", list[0].numericCode);
    EXPECT_EQ(2, list[0].accessTechnology);
    EXPECT_EQ("SFR", list[1].name);
    EXPECT_EQ(-1, list[1].accessTechnology);

    EXPECT_EQ(3u, RunGetOperatorsList(protocol, table, list)) << "failed scan";
    EXPECT_TRUE(list.empty());
    ExpectClosed();
}

TEST_F(NetworkOperationsPtyTest, SelectionThatFailsAndSucceedsRestoresTheFormat)
{
    modem.On("AT+COPS=1,2,\"20801\",2", ModemReply().CmeError(32), 1);
    modem.OnMatch("AT\\+COPS=1,2,\"20801\"(,2)?", ModemReply().Ok());
    modem.On("AT+COPS=0", ModemReply().Ok());
    modem.On("AT+COPS=3,0", ModemReply().Ok());
    Table({{ATCmdId::SetOperatorManual, "AT+COPS=1,2,\"{code}\"{ext}", "", 0x1E0AD000},
           {ATCmdId::SetAutomaticOperator, "AT+COPS=0", ""},
           {ATCmdId::SetOperatorFormat, "AT+COPS={code},{format}", ""}});
    OperatorInfo op;
    op.numericCode = "20801";
    op.accessTechnology = 2;
    EXPECT_EQ(3u, RunSetOperator(protocol, table, &op)) << "network refused";
    EXPECT_EQ((std::vector<std::string>{"AT+COPS=1,2,\"20801\",2", "AT+COPS=3,0"}), Sent());
    modem.ClearRecord();
    EXPECT_EQ(0u, RunSetOperator(protocol, table, &op));
    EXPECT_EQ((std::vector<std::string>{"AT+COPS=1,2,\"20801\",2", "AT+COPS=3,0"}), Sent());
    modem.ClearRecord();
    op.accessTechnology = -1;
    EXPECT_EQ(0u, RunSetOperator(protocol, table, &op));
    EXPECT_TRUE(WasSent("AT+COPS=1,2,\"20801\"")) << "no technology: empty ext";
    modem.ClearRecord();
    EXPECT_EQ(0u, RunSetOperator(protocol, table, nullptr));
    EXPECT_EQ((std::vector<std::string>{"AT+COPS=0", "AT+COPS=3,0"}), Sent());
    ExpectClosed();
}

TEST_F(NetworkOperationsPtyTest, UnsafeOperatorIsRefusedBeforeAnythingIsSent)
{
    Table({{ATCmdId::SetOperatorManual, "AT+COPS=1,2,\"{code}\"{ext}", ""},
           {ATCmdId::SetOperatorFormat, "AT+COPS={code},{format}", ""}});
    const struct
    {
        const char* code;
        int32_t act;
    } rows[] = {{"20801\";+CFUN=0;\"", 2}, {"208", 2}, {"20801", -2}, {"", -1}, {"20801\r\nAT+CFUN=0", 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        OperatorInfo op;
        op.numericCode = r.code;
        op.accessTechnology = r.act;
        EXPECT_EQ(1u, RunSetOperator(protocol, table, &op));
    }
    EXPECT_TRUE(modem.WaitIdle(1000));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(modem.ReceivedText().empty()) << "not a byte reached the modem";
}

TEST_F(NetworkOperationsPtyTest, ICCIDAndOwnNumber)
{
    modem.On("AT+CRSM=176,12258,0,0,10", ModemReply().Line("+CRSM: 144,0,\"98940110122354607781\"").Ok());
    modem.On("AT+CNUM", ModemReply().Ok(), 1); // a SIM without an MSISDN
    modem.On("AT+CNUM", ModemReply().Line("+CNUM: \"\",\"+33612345678\",145").Ok());
    Table({{ATCmdId::GetICCID, "AT+CRSM=176,12258,0,0,10", "\\+CRSM: 144,0,\"(?<iccid>[0-9A-F]*)\""},
           {ATCmdId::GetMSISDN, "AT+CNUM", "\\+CNUM: \"(?<alpha>[^\"]*)\",\"(?<msisdn>[^\"]*)\",\\d+"}});
    TString<wchar_t> iccid;
    EXPECT_EQ(0u, RunGetICCID(protocol, table, iccid));
    EXPECT_EQ(L"89491001213245067718", iccid);

    TString<wchar_t> msisdn;
    EXPECT_EQ(3u, RunGetMSISDN(protocol, table, "<empty>", msisdn)) << "no entry";
    EXPECT_TRUE(msisdn.empty());
    EXPECT_EQ(0u, RunGetMSISDN(protocol, table, "<empty>", msisdn));
    EXPECT_EQ(L"+33612345678", msisdn);

    ATCmdSettings empty;
    EXPECT_EQ(2u, RunGetICCID(protocol, empty, iccid));
    EXPECT_EQ(2u, RunGetMSISDN(protocol, empty, "<empty>", msisdn));
    ExpectClosed();
}

TEST_F(NetworkOperationsPtyTest, PortThatCannotOpenGivesThree)
{
    protocol.lowerChannel = ComCore::SerialTransport::CreateInstance(L"/nonexistent/tty", kxtest::RawConfiguration());
    Table({c_GetMode, {ATCmdId::GetICCID, "AT+CCID", "(?<iccid>\\d+)"}});
    uint32_t mode = 0;
    TString<wchar_t> iccid;
    std::vector<OperatorInfo> list{OperatorInfo()};
    EXPECT_EQ(3u, RunGetMode(protocol, table, *model, mode));
    EXPECT_EQ(3u, RunGetICCID(protocol, table, iccid));
    EXPECT_EQ(3u, RunGetOperatorsList(protocol, table, list));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(modem.Commands().empty());
}
