// The AT command table: loading from a bag, the "_EXT" word, the retry
// replies, and the shipped generic modem's commands sent to the scripted
// modem through the real serial transport.
#include "support/DeviceConfigSupport.h"

#include "comcore/ATProtocol.h"
#include "device/configuration/ATCmdSettings.h"
#include "device/configuration/DeviceConfigException.h"
#include "support/SerialPty.h"

#include <gtest/gtest.h>

using Devices::ATCmdExtendedReply;
using Devices::ATCmdId;
using Devices::ATCmdSettings;
using Devices::DeviceSettingsDataBag;
using kxtest::PutNumber;
using kxtest::PutText;

namespace {

// Every required key: "AT+<key>" commands and "^<key>$" patterns.
DeviceSettingsDataBag FullBag()
{
    DeviceSettingsDataBag bag;
    for (unsigned int i = 0; i < Devices::c_uATCmdCount; ++i) {
        const TString<char> key = Devices::GetATCmdKey(static_cast<ATCmdId>(i));
        PutText(bag, key + "_CMD", "AT+" + key);
    }
    for (unsigned int i = 0; i < Devices::c_uATCmdExtendedReplyCount; ++i) {
        const TString<char> key = Devices::GetATCmdExtendedReplyKey(static_cast<ATCmdExtendedReply>(i));
        PutText(bag, key, "^" + key + "$");
    }
    return bag;
}

std::string MissingKeyOf(const DeviceSettingsDataBag& bag)
{
    ATCmdSettings table;
    return kxtest::MissingKeyMessage([&] { table.LoadFromDataBag(bag); });
}

TEST(ATCmdSettingsTest, KeysAreTheEnumeratorNames)
{
    EXPECT_EQ("AT", Devices::GetATCmdKey(ATCmdId::AT));
    EXPECT_EQ("CPIN_Q", Devices::GetATCmdKey(ATCmdId::CPIN_Q));
    EXPECT_EQ("SetPhFSimStatus", Devices::GetATCmdKey(ATCmdId::SetPhFSimStatus));
    EXPECT_EQ("GetSmsMemories", Devices::GetATCmdKey(ATCmdId::GetSmsMemories));
    EXPECT_EQ("GetBootStrapRevision", Devices::GetATCmdKey(ATCmdId::GetBootStrapRevision));
    EXPECT_EQ("", Devices::GetATCmdKey(static_cast<ATCmdId>(108)));
    EXPECT_EQ("ExtRepSimReady", Devices::GetATCmdExtendedReplyKey(ATCmdExtendedReply::ExtRepSimReady));
    EXPECT_EQ("ExtRepOperatorData", Devices::GetATCmdExtendedReplyKey(ATCmdExtendedReply::ExtRepOperatorData));
    EXPECT_EQ("GetProactiveCommandItemMenu_REP",
              Devices::GetATCmdExtendedReplyKey(ATCmdExtendedReply::GetProactiveCommandItemMenu_REP));
}

TEST(ATCmdSettingsTest, ExtendedWordBecomesTheCommandsTimeOutsFlagsAndRetries)
{
    struct Case
    {
        const char* name;
        bool present;
        int word;
        unsigned int replyMs, writeMs;
        bool expect, waitFinal, keepReading;
        unsigned int retries, delayMs;
    } cases[] = {
        {"absent: reply up to the final result", false, 0, 0, 0, true, true, false, 0, 0},
        {"zero: no reply at all", true, 0, 0, 0, false, false, false, 0, 0},
        {"30 units of 1000 ms", true, (30 << 24) | 0x9000, 30000, 0, true, false, false, 0, 0},
        {"30 units of 100 ms", true, (30 << 24) | 0x8000, 3000, 0, true, false, false, 0, 0},
        {"write time-out and keep reading", true, (7 << 16) | 0xA000, 0, 700, true, false, true, 0, 0},
        {"15 retries 25.5 s apart", true, 0xC000 | (255 << 4) | 15, 0, 0, true, true, false, 15, 25500},
        {"every field at its maximum", true, -1, 255000, 25500, true, true, true, 15, 25500},
    };
    for (const Case& c : cases) {
        DeviceSettingsDataBag bag = FullBag();
        if (c.present)
            PutNumber(bag, "CSQ_EXT", c.word);
        PutText(bag, "CSQ_REP", "^\\+CSQ: (?<rssi>\\d+)");
        ATCmdSettings table;
        table.LoadFromDataBag(bag);
        Devices::ATCommandPtr command = table.GetCommand(ATCmdId::CSQ);
        ASSERT_TRUE(command) << c.name;
        EXPECT_EQ("AT+CSQ", command->text) << c.name;
        ASSERT_TRUE(command->replyPattern) << c.name;
        EXPECT_EQ("^\\+CSQ: (?<rssi>\\d+)", command->replyPattern->GetPattern()) << c.name;
        EXPECT_EQ(c.replyMs, command->replyTimeout) << c.name;
        EXPECT_EQ(c.writeMs, command->writeTimeout) << c.name;
        EXPECT_EQ(c.expect, command->expectReply) << c.name;
        EXPECT_EQ(c.waitFinal, command->waitFinalReply) << c.name;
        EXPECT_EQ(c.keepReading, command->keepReading) << c.name;
        EXPECT_FALSE(command->firstLineOnly) << c.name << ": every reply line must match";
        EXPECT_EQ(c.retries, command->retryCount) << c.name;
        if (c.retries) {
            EXPECT_EQ(c.delayMs, command->retryDelay) << c.name;
        }
        // The template keeps the word as it came.
        const uint32_t expected = c.present ? static_cast<uint32_t>(c.word) : ATCmdSettings::c_uDefaultExtendedWord;
        EXPECT_EQ(expected, table.GetParameters(ATCmdId::CSQ)->Pack()) << c.name;
    }
}

TEST(ATCmdSettingsTest, RetryRepliesAreReadOnlyWithRetriesAndSplitWithoutEmptyPieces)
{
    DeviceSettingsDataBag bag = FullBag();
    PutNumber(bag, "CPIN_Q_EXT", 0xC000 | (10 << 4) | 2);
    PutText(bag, "CPIN_Q_ARE", ",+CME ERROR: 14,, SIM busy,");
    PutNumber(bag, "CIMI_EXT", 0xC000);
    PutText(bag, "CIMI_ARE", "+CME ERROR: 14");
    ATCmdSettings table;
    table.LoadFromDataBag(bag);

    Devices::ATCommandPtr pin = table.GetCommand(ATCmdId::CPIN_Q);
    ASSERT_TRUE(pin);
    EXPECT_EQ(2u, pin->retryCount);
    EXPECT_EQ(1000u, pin->retryDelay);
    EXPECT_EQ((std::vector<TString<char>>{"+CME ERROR: 14", " SIM busy"}), pin->retryErrors);
    EXPECT_TRUE(pin->IsErrorSupported("+CME ERROR: 14"));

    Devices::ATCommandPtr imsi = table.GetCommand(ATCmdId::CIMI);
    ASSERT_TRUE(imsi);
    EXPECT_EQ(0u, imsi->retryCount);
    EXPECT_TRUE(imsi->retryErrors.empty());
    EXPECT_TRUE(table.GetParameters(ATCmdId::CIMI)->m_ErrorReplies.empty());
}

TEST(ATCmdSettingsTest, CommandsAreNewObjectsPatternsAreShared)
{
    DeviceSettingsDataBag bag = FullBag();
    PutText(bag, "GetRetryCount_CMD", "");
    ATCmdSettings table;
    table.LoadFromDataBag(bag);

    EXPECT_FALSE(table.GetCommand(ATCmdId::GetRetryCount)) << "an empty command is not supported";
    EXPECT_TRUE(table.GetParameters(ATCmdId::GetRetryCount)) << "though its key was loaded";
    EXPECT_FALSE(table.GetCommand(static_cast<ATCmdId>(200)));
    EXPECT_FALSE(table.GetExtendedReplyPattern(static_cast<ATCmdExtendedReply>(20)));

    Devices::ATCommandPtr a = table.GetCommand(ATCmdId::CPBW_S), b = table.GetCommand(ATCmdId::CPBW_S);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_FALSE(a->replyPattern) << "no _REP: no pattern";

    Devices::RegExpPtr p = table.GetExtendedReplyPattern(ATCmdExtendedReply::ExtRepSimPin2);
    ASSERT_TRUE(p);
    EXPECT_EQ(p.get(), table.GetExtendedReplyPattern(ATCmdExtendedReply::ExtRepSimPin2).get());
    EXPECT_EQ("^ExtRepSimPin2$", p->GetPattern());

    ATCmdSettings empty;
    EXPECT_FALSE(empty.GetCommand(ATCmdId::AT));
    EXPECT_FALSE(empty.GetExtendedReplyPattern(ATCmdExtendedReply::ExtRepSimReady));
}

TEST(ATCmdSettingsTest, TheFirstMissingKeyInLoadingOrderIsReported)
{
    EXPECT_EQ("Set'CREG_Q_CMD' #decType data is not present!", MissingKeyOf(DeviceSettingsDataBag()));

    // AT (0) is loaded after CGMR (9).
    DeviceSettingsDataBag bag = FullBag();
    bag.erase("AT_CMD");
    bag.erase("CGMR_CMD");
    EXPECT_EQ("Set'CGMR_CMD' #decType data is not present!", MissingKeyOf(bag));

    // GetOperatorsList (39) before SetAutomaticOperator (41) before SetOperatorManual (40).
    bag = FullBag();
    bag.erase("SetOperatorManual_CMD");
    bag.erase("SetAutomaticOperator_CMD");
    EXPECT_EQ("Set'SetAutomaticOperator_CMD' #decType data is not present!", MissingKeyOf(bag));

    // The optional keys are never required.
    bag = FullBag();
    EXPECT_EQ("", MissingKeyOf(bag));

    // Extended replies: 1 to 17, then 0.
    bag.erase("ExtRepSimReady");
    bag.erase("ExtRepOperatorData");
    EXPECT_EQ("Set'ExtRepOperatorData' #decType data is not present!", MissingKeyOf(bag));
}

// The shipped generic modem against the scripted modem's standard identity.
class GenericModemPtyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxtest::ConfigFolderScope config(kxtest::SampleConfigDir());
        Devices::DriverManager drivers;
        m_Model = drivers.Find(L"KXTEST", L"KX-100");
        ASSERT_TRUE(m_Model);
        m_Protocol.reset(new ComCore::ATProtocol(m_Model->GetCommunicationSettings().m_pATProtocolConfiguration));
        m_Close.t = kxtest::OpenTransport(m_Modem);
        m_Protocol->lowerChannel = m_Close.t;
    }

    // Sends the model's command with `params` set; the first reply's groups.
    bool Send(ATCmdId id, const std::vector<std::pair<std::string, std::string>>& params = {},
              Devices::ATCommandPtr* sent = nullptr)
    {
        Devices::ATCommandPtr command = m_Model->GetATCmdSettings().GetCommand(id);
        if (!command)
            return false;
        for (const auto& p : params)
            EXPECT_TRUE(command->SetParam(p.first, p.second)) << p.first;
        if (sent)
            *sent = command;
        return m_Protocol->SendCommand(*command);
    }

    static std::string Group(const Devices::ATCommandPtr& command, const char* name, size_t line = 0)
    {
        if (command->replies.size() <= line)
            return "<no reply>";
        auto it = command->replies.begin();
        std::advance(it, line);
        TString<char> value;
        return (*it)->GetParam(name, value) ? value : "<none>";
    }

    kxtest::ScriptedModem m_Modem;
    kxtest::CloseAll m_Close;
    Devices::ParametersPtr m_Model;
    std::unique_ptr<ComCore::ATProtocol> m_Protocol;
};

TEST_F(GenericModemPtyTest, IdentityStatusAndSignalRepliesGiveTheGroupsTheirReadersExpect)
{
    Devices::ATCommandPtr c;
    ASSERT_TRUE(Send(ATCmdId::ATE0Q0));
    ASSERT_TRUE(Send(ATCmdId::AT));

    ASSERT_TRUE(Send(ATCmdId::CPIN_Q, {}, &c));
    EXPECT_EQ("READY", Group(c, "result"));
    Devices::RegExpPtr ready = m_Model->GetATCmdSettings().GetExtendedReplyPattern(ATCmdExtendedReply::ExtRepSimReady);
    ASSERT_TRUE(ready);
    EXPECT_TRUE(ready->IsMatch(TString<char>("READY")));
    EXPECT_FALSE(m_Model->GetATCmdSettings().GetExtendedReplyPattern(ATCmdExtendedReply::ExtRepSimPin)->IsMatch(
        TString<char>("SIM PIN2")))
        << "the PIN pattern does not take the PIN2 state";

    ASSERT_TRUE(Send(ATCmdId::CIMI, {}, &c));
    EXPECT_EQ("001010123456789", Group(c, "result"));
    ASSERT_TRUE(Send(ATCmdId::CGMR, {}, &c));
    EXPECT_EQ("1.0.0", Group(c, "result"));

    ASSERT_TRUE(Send(ATCmdId::CSQ, {}, &c));
    EXPECT_EQ("20", Group(c, "rssi"));
    EXPECT_EQ(80u, m_Model->GetInfoSettings().m_pSignalStrength->GetSignalStrength(20));

    m_Modem.WithState([](kxtest::ModemState& st) { st.cregStatus = 5; });
    ASSERT_TRUE(Send(ATCmdId::CREG_Q, {}, &c));
    EXPECT_EQ("5", Group(c, "stat"));

    ASSERT_TRUE(Send(ATCmdId::COPS_Q, {}, &c));
    EXPECT_EQ("0", Group(c, "mode"));
    EXPECT_EQ("0", Group(c, "format"));
    EXPECT_EQ("KX Network", Group(c, "name"));
    EXPECT_EQ("2", Group(c, "act"));

    ASSERT_TRUE(Send(ATCmdId::GetNetworkType, {}, &c));
    EXPECT_EQ(Devices::NetworkType3G, m_Model->GetInfoSettings().GetNetworkTypeFromMapping(Group(c, "network")));

    // Not registered: the short answer still matches, without an operator.
    m_Modem.WithState([](kxtest::ModemState& st) { st.cregStatus = 2; });
    ASSERT_TRUE(Send(ATCmdId::COPS_Q, {}, &c));
    EXPECT_EQ("0", Group(c, "mode"));
    EXPECT_EQ("<none>", Group(c, "name"));
}

TEST_F(GenericModemPtyTest, PinCommandsFillTheirParametersAndReadTheLockState)
{
    m_Modem.WithState([](kxtest::ModemState& st) { st.pinState = "SIM PIN"; });
    Devices::ATCommandPtr c;
    ASSERT_TRUE(Send(ATCmdId::CPIN_Q, {}, &c));
    EXPECT_TRUE(m_Model->GetATCmdSettings().GetExtendedReplyPattern(ATCmdExtendedReply::ExtRepSimPin)->IsMatch(
        TString<char>(Group(c, "result"))));

    ASSERT_TRUE(Send(ATCmdId::CPIN_S, {{"pin", "1234"}}));
    EXPECT_EQ("READY", m_Modem.WithState([](kxtest::ModemState& st) { return st.pinState; }));

    ASSERT_TRUE(Send(ATCmdId::EnablePinCode, {{"enable", "1"}, {"pin", "1234"}}));
    ASSERT_TRUE(Send(ATCmdId::CheckPinCodeRequest, {}, &c));
    EXPECT_EQ("1", Group(c, "mode"));

    ASSERT_TRUE(Send(ATCmdId::ChangePinCode, {{"cat", "SC"}, {"old", "1234"}, {"new", "4321"}}));
    EXPECT_EQ("4321", m_Modem.WithState([](kxtest::ModemState& st) { return st.pin; }));
    EXPECT_FALSE(Send(ATCmdId::EnablePinCode, {{"enable", "0"}, {"pin", "1234"}})) << "the old PIN is refused";
}

TEST_F(GenericModemPtyTest, PhonebookCommandsReadRangesAndEntries)
{
    m_Modem.WithState([](kxtest::ModemState& st) {
        st.phonebook[1] = kxtest::ModemState::Contact{"+33123", 145, "Ann"};
        st.phonebook[3] = kxtest::ModemState::Contact{"0456", 129, "Bob"};
    });
    Devices::ATCommandPtr c;
    ASSERT_TRUE(Send(ATCmdId::CPBS_S, {{"mem", "SM"}}));
    ASSERT_TRUE(Send(ATCmdId::CPBS_Q, {}, &c));
    EXPECT_EQ("SM", Group(c, "mem"));
    EXPECT_EQ("2", Group(c, "count"));
    EXPECT_EQ("250", Group(c, "max"));

    ASSERT_TRUE(Send(ATCmdId::CPBR_L, {}, &c));
    EXPECT_EQ("1", Group(c, "minindex"));
    EXPECT_EQ("250", Group(c, "maxindex"));
    EXPECT_EQ("20", Group(c, "maxnumlen"));
    EXPECT_EQ("14", Group(c, "maxnamelen"));
    EXPECT_EQ("<none>", Group(c, "glength"));

    ASSERT_TRUE(Send(ATCmdId::CPBR_S, {{"minindex", "1"}, {"maxindex", "250"}}, &c));
    ASSERT_EQ(2u, c->replies.size());
    EXPECT_EQ("1", Group(c, "id", 0));
    EXPECT_EQ("+33123", Group(c, "tel", 0));
    EXPECT_EQ("Ann", Group(c, "name", 0));
    EXPECT_EQ("3", Group(c, "id", 1));
    EXPECT_EQ("Bob", Group(c, "name", 1));

    ASSERT_TRUE(Send(ATCmdId::CPBW_S, {{"id", "2"}, {"tel", "789"}, {"type", "129"}, {"name", "Cy"}}));
    ASSERT_TRUE(Send(ATCmdId::CPBR_Q, {{"index", "2"}}, &c));
    EXPECT_EQ("Cy", Group(c, "name"));
    ASSERT_TRUE(Send(ATCmdId::DeletePhonebookEntry, {{"id", "2"}}));
    EXPECT_EQ(0u, m_Modem.WithState([](kxtest::ModemState& st) { return st.phonebook.count(2); }));
}

TEST_F(GenericModemPtyTest, MessagesAreListedAndSentThroughThePrompt)
{
    const std::string pdu = "0791448720003023240DD0E474D81C0EBB010000111011315214000BE474D81C0EBB5DE3771B";
    m_Modem.WithState([&](kxtest::ModemState& st) { st.sms[4] = kxtest::ModemState::Sms{0, pdu}; });
    Devices::ATCommandPtr c;
    ASSERT_TRUE(Send(ATCmdId::SetPduMode));
    ASSERT_TRUE(Send(ATCmdId::GetAllPdu, {}, &c));
    ASSERT_EQ(2u, c->replies.size());
    EXPECT_EQ("4", Group(c, "id", 0));
    EXPECT_EQ("0", Group(c, "status", 0));
    EXPECT_EQ(pdu, Group(c, "data", 1));

    ASSERT_TRUE(Send(ATCmdId::SendPdu1, {{"len", "23"}}));
    ASSERT_TRUE(Send(ATCmdId::SendPdu2, {{"data", "0011000B915121551532F40000AA0AE8329BFD4697D9EC37"}}, &c));
    EXPECT_EQ("1", Group(c, "id"));
    EXPECT_EQ(1u, m_Modem.WithState([](kxtest::ModemState& st) { return st.sentPdus.size(); }));

    ASSERT_TRUE(Send(ATCmdId::DeletePdu, {{"id", "4"}}));
    EXPECT_EQ(0u, m_Modem.WithState([](kxtest::ModemState& st) { return st.sms.size(); }));
}

} // namespace
