// The information cycle against the scripted modem through the real serial
// transport and AT engine, with a command table built the way the model
// reader builds it.
#include "deviceplugins/InformationCycle.h"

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

namespace {

const uint32_t c_uExt = kxtest::c_uCommandExt;
const uint32_t c_uShortExt = kxtest::c_uShortCommandExt;

// The commands of a model as the device parameters would give them.
const kxtest::TableCommand c_Commands[] = {
    {ATCmdId::CIND_Q, "AT+CIND?",
     "\\+CIND: (?<battchg>\\d*),(?<signal>\\d+),(?<network>\\w*),(?<roam>\\d),(?<chargerconnected>\\d)", c_uExt},
    {ATCmdId::CBC_Q, "AT+CBC", "\\+CBC: (?<bcs>\\d+),(?<bcl>\\d+)", c_uExt},
    {ATCmdId::CSQ, "AT+CSQ", "\\+CSQ: (?<rssi>\\d+),\\d+", c_uExt},
    {ATCmdId::CREG_Q, "AT+CREG?", "\\+CREG: (?:\\d,)?(?<stat>\\d+)", c_uExt},
    {ATCmdId::GetNetworkType, "AT*CNTI=0", "\\*CNTI: 0,(?<network>.+)", c_uExt},
    {ATCmdId::GetPersistentFlightMode, "AT^RFSWITCH?", "\\^RFSWITCH: (?<mode>\\d+)", c_uExt},
    {ATCmdId::GetNetworkMode, "AT+CFUN?", "\\+CFUN: (?<mode>\\d+)", c_uExt},
    {ATCmdId::GetNetworkSelectionMode, "AT^SYSCFG?", "\\^SYSCFG: (?<mode>\\d+),(?<acqorder>\\d+)", c_uExt},
    {ATCmdId::GetNetworkSelectionMenu, "AT+CSSM?", "\\+CSSM: (?<mode>\\d+)", c_uExt},
    {ATCmdId::SetOperatorFormat, "AT+COPS={code},{format}", "", c_uExt},
    {ATCmdId::COPS_Q, "AT+COPS?",
     "\\+COPS: (?<mode>\\d+)(?:,(?<format>\\d+),\"(?<name>[^\"]*)\"(?:,(?<act>\\d+))?)?", c_uExt},
    {ATCmdId::XCOPS_L, "AT*XCOPS=?", "", c_uShortExt},
    {ATCmdId::XCOPS_S, "AT*XCOPS={type}", "\\*XCOPS: (?<type>\\d+),(?<name>.*)", c_uShortExt},
    {ATCmdId::ActivateUnsolDevInfo, "AT*ERINFO=1", "", c_uExt},
};

// A test scripts its own modem rules, calls MakeTable, then Run, and checks the values, the
// operator and the commands recorded. The order matters: MakeTable adds the default rules and
// builds the cycle, so cycle is null until then, and model changes such as the refresh token are
// made before it.
class InformationCyclePtyTest : public ::testing::Test
{
protected:
    InformationCyclePtyTest() : model(kxtest::InfoModel("0;1;2;3;4;5", 99))
    {
        // With the limited mode at 2, a +CFUN reply of 1 reads as full mode, and the 4 used in a
        // later test lies above the limit.
        model->m_NetworkModes[NetworkModeLimited] = 2;
        // The channel is created here but not opened. Run opens it and closes it again, which the
        // openCount checks rely on.
        protocol.lowerChannel = ComCore::SerialTransport::CreateInstance(modem.WPath(), kxtest::RawConfiguration());
    }

    // The modem's usual answers; a test's own rules, added before, win.
    void DefaultReplies()
    {
        // The operator as the modem knows it, in both formats.
        modem.On("AT+COPS=3,2", [](const ModemCommand&, ModemState& st) {
            // The format is kept in the modem's state so that the next AT+COPS? can answer in it,
            // as a real modem does.
            st.values["format"] = "2";
            return ModemReply().Ok();
        });
        modem.On("AT+COPS=3,0", [](const ModemCommand&, ModemState& st) {
            st.values["format"] = "0";
            return ModemReply().Ok();
        });
        modem.On("AT+COPS?", [](const ModemCommand&, ModemState& st) {
            // After AT+COPS=3,2 the reply is +COPS: 0,2,"20801",2; after AT+COPS=3,0 it is +COPS:
            // 0,0,"KX Network",2. If no format was ever set, the entry is not "2" and the long
            // name is given.
            const bool numeric = st.values["format"] == "2";
            const std::string name = numeric ? "20801" : st.operatorName;
            return ModemReply()
                .Line("+COPS: 0," + std::string(numeric ? "2" : "0") + ",\"" + name + "\"," +
                      std::to_string(st.accessTechnology))
                .Ok();
        });
        // Battery 4 is expected as 80 and signal 3 as 60, so a step is worth 20. The text HSDPA
        // gives the network type, 0 means not roaming and 1 means the charger is connected.
        modem.On("AT+CIND?", ModemReply().Line("+CIND: 4,3,HSDPA,0,1").Ok());
        // The table's pattern takes the first number alone: 1 lets the cycle go on to AT+CFUN?, 0
        // means flight mode.
        modem.On("AT^RFSWITCH?", ModemReply().Line("^RFSWITCH: 1,1").Ok());
        modem.On("AT+CFUN?", ModemReply().Line("+CFUN: 1").Ok());
        // The pattern captures 14 and 2 and leaves the remaining fields unread. The tests expect
        // this pair to read as 3G.
        modem.On("AT^SYSCFG?", ModemReply().Line("^SYSCFG: 14,2,3FFFFFFF,1,2").Ok());
        modem.On("AT+CSSM?", ModemReply().Line("+CSSM: 0").Ok());
        // These are the name types on offer. The cycle tries them from the highest down, so 9
        // comes first.
        modem.On("AT*XCOPS=?", ModemReply().Line("*XCOPS: (2,4,6,9)").Ok());
        // The name pattern ends in .* and so captures the quotes too, yet the tests expect Orange
        // F without them: they are stripped after the match. This rule is a regular expression,
        // hence the escaped asterisk.
        modem.OnMatch("AT\\*XCOPS=9", ModemReply().Line("*XCOPS: 9,\"Orange F\"").Ok());
    }


    // An open channel may be left behind when a test stops halfway. Opens are counted, so one
    // Close may not be enough and the loop runs until the count is zero.
    ~InformationCyclePtyTest() override
    {
        while (protocol.lowerChannel && protocol.lowerChannel->openCount > 0)
            protocol.lowerChannel->Close();
    }

    // The table with every command but those listed.
    void MakeTable(std::vector<ATCmdId> without = {})
    {
        // The defaults go in here, behind whatever the test has scripted. A rule for the same
        // command added after MakeTable would stand behind the default and not be used.
        DefaultReplies();
        std::vector<kxtest::TableCommand> kept;
        for (const kxtest::TableCommand& c : c_Commands)
            if (std::find(without.begin(), without.end(), c.id) == without.end())
                kept.push_back(c);
        kxtest::AddCommands(table, kept);
        // What a cycle learns, such as a refused menu or an answered names probe, lives in this
        // object. Tests of later cycles therefore call Run again and do not call MakeTable a
        // second time.
        cycle.reset(new InformationCycle(table, *model));
    }

    InformationCycle::Outcome Run(bool cancel = false)
    {
        // Clearing the record first makes Sent and Count speak of the latest cycle alone, so a
        // check on the first cycle has to come before the second Run.
        modem.ClearRecord();
        // The cancel callback gives the same answer each time it is asked. The trigger callback
        // counts its calls and reports success.
        return cycle->Run(
            protocol, [cancel]() { return cancel; }, [this]() {
                ++triggers;
                return true;
            });
    }

    // Commands are compared as whole strings: AT*XCOPS=? does not count as AT*XCOPS=9.
    size_t Count(const std::string& command) const
    {
        const std::vector<std::string> sent = modem.Commands();
        return static_cast<size_t>(std::count(sent.begin(), sent.end(), command));
    }
    bool Sent(const std::string& command) const { return Count(command) > 0; }

    // Members are destroyed in reverse order, so the cycle goes before the table and model it was
    // built from, and the modem outlives the channel that talks to it.
    kxtest::ScriptedModem modem;
    std::unique_ptr<InfoSettings> model;
    ATCmdSettings table;
    ComCore::ATProtocol protocol{nullptr};
    std::unique_ptr<InformationCycle> cycle;
    int triggers = 0;
};

} // namespace

TEST_F(InformationCyclePtyTest, IndicatorsWithEveryValueCostNoFallback)
{
    MakeTable();
    ASSERT_EQ(InformationCycle::Completed, Run());
    const DeviceInformation& v = cycle->Values();
    EXPECT_EQ(80u, v.batteryCharge);
    EXPECT_TRUE(v.chargerConnected);
    EXPECT_EQ(60u, v.signalStrength);
    EXPECT_FALSE(v.roaming);
    EXPECT_EQ(uint32_t(NetworkTypeHsdpa), v.networkType);
    EXPECT_EQ(uint32_t(NetworkModeFull), v.networkMode);
    EXPECT_EQ(uint32_t(NetworkSelectionMode3G), v.networkSelectionMode);
    EXPECT_EQ(0u, v.networkSelectionMenu);
    EXPECT_EQ("Orange F", cycle->CurrentOperator().name) << "the extended name";
    EXPECT_EQ("20801", cycle->CurrentOperator().numericCode);
    EXPECT_EQ(2, cycle->CurrentOperator().accessTechnology);
    // Battery, signal, roaming and network type all came with the indicators, so none of the four
    // single queries has anything left to supply.
    for (const char* fallback : {"AT+CBC", "AT+CSQ", "AT+CREG?", "AT*CNTI=0"})
        EXPECT_FALSE(Sent(fallback)) << fallback;
    EXPECT_EQ(1u, Count("AT*XCOPS=?"));
    EXPECT_EQ(0, protocol.lowerChannel->openCount) << "the cycle closes what it opened";

    ASSERT_EQ(InformationCycle::Completed, Run());
    EXPECT_FALSE(Sent("AT*XCOPS=?")) << "the list query is a first-cycle probe";
    EXPECT_TRUE(Sent("AT*XCOPS=9"));
}

TEST_F(InformationCyclePtyTest, RefusedIndicatorsFallBackOnEveryQuery)
{
    // An ERROR is still an answer, so the cycle goes on with the single queries. No answer at all
    // to the same command ends it, as the silent port test shows.
    modem.On("AT+CIND?", ModemReply().Error());
    // The level 55 is taken as it stands, unlike the indicator's battery step, which is scaled.
    modem.On("AT+CBC", ModemReply().Line("+CBC: 0,55").Ok());
    modem.On("AT*CNTI=0", ModemReply().Line("*CNTI: 0,EDGE").Ok());
    // AT+CSQ and AT+CREG? are answered from the modem's state here. An rssi of 3 gives 60, the
    // same as signal 3 in the indicators, and registration status 5 means registered while
    // roaming.
    modem.WithState([](ModemState& st) {
        st.rssi = 3;
        st.cregStatus = 5;
    });
    MakeTable();
    ASSERT_EQ(InformationCycle::Completed, Run());
    for (const char* fallback : {"AT+CBC", "AT+CSQ", "AT+CREG?", "AT*CNTI=0"})
        EXPECT_TRUE(Sent(fallback)) << fallback;
    const DeviceInformation& v = cycle->Values();
    EXPECT_EQ(55u, v.batteryCharge);
    EXPECT_EQ(60u, v.signalStrength);
    EXPECT_TRUE(v.roaming);
    EXPECT_EQ(uint32_t(NetworkTypeEdge), v.networkType);
}

TEST_F(InformationCyclePtyTest, SilentPortEndsTheCycleAndHandsNothingOver)
{
    // A reply with neither a line nor a final result leaves the command to time out. Being the
    // first command of the cycle, it stops everything behind it.
    modem.On("AT+CIND?", ModemReply());
    MakeTable();
    EXPECT_EQ(InformationCycle::Aborted, Run());
    EXPECT_FALSE(Sent("AT+CBC"));
    EXPECT_FALSE(Sent("AT+COPS?"));
    // An aborted cycle must close the port just as a completed one does.
    EXPECT_EQ(0, protocol.lowerChannel->openCount);
}

TEST_F(InformationCyclePtyTest, PersistentFlightModeSkipsTheModeQuery)
{
    modem.On("AT^RFSWITCH?", ModemReply().Line("^RFSWITCH: 0,1").Ok());
    MakeTable();
    ASSERT_EQ(InformationCycle::Completed, Run());
    EXPECT_EQ(uint32_t(NetworkModeFlight), cycle->Values().networkMode);
    EXPECT_FALSE(Sent("AT+CFUN?"));
}

TEST_F(InformationCyclePtyTest, FlightNumberAboveTheLimitedOneReadsAsFlight)
{
    // +CFUN: 4 (flight) with the model's limited number at 2.
    modem.On("AT+CFUN?", ModemReply().Line("+CFUN: 4").Ok());
    // Without the persistent flight mode query, the flight reading can come from +CFUN alone.
    MakeTable({ATCmdId::GetPersistentFlightMode});
    ASSERT_EQ(InformationCycle::Completed, Run());
    EXPECT_EQ(uint32_t(NetworkModeFlight), cycle->Values().networkMode);
}

TEST_F(InformationCyclePtyTest, RefusedSelectionMenuIsDroppedForGood)
{
    // A refusal sets the menu value to 1 and removes the query for the life of this cycle object.
    // A reply that merely fails to match the pattern does neither.
    modem.On("AT+CSSM?", ModemReply().CmeError(4));
    MakeTable();
    ASSERT_EQ(InformationCycle::Completed, Run());
    EXPECT_EQ(1u, cycle->Values().networkSelectionMenu);
    EXPECT_FALSE(cycle->HasSelectionMenu());
    ASSERT_EQ(InformationCycle::Completed, Run());
    EXPECT_FALSE(Sent("AT+CSSM?"));
    EXPECT_EQ(1u, cycle->Values().networkSelectionMenu);
}

TEST_F(InformationCyclePtyTest, TimedOutExtendedNamesProbeIsAskedAgainNextCycle)
{
    // The last argument limits the rule to one use, after which the default list reply takes over.
    // Silence here leaves the cycle Completed, unlike silence at the indicators.
    modem.On("AT*XCOPS=?", ModemReply(), 1); // silent once, then answered
    MakeTable();
    ASSERT_EQ(InformationCycle::Completed, Run());
    // A timeout proves nothing about support, so the feature stays on and the name from AT+COPS?
    // serves meanwhile.
    EXPECT_TRUE(cycle->HasExtendedNames());
    EXPECT_FALSE(Sent("AT*XCOPS=9")) << "no names before the probe is answered";
    EXPECT_EQ("KX Network", cycle->CurrentOperator().name);

    ASSERT_EQ(InformationCycle::Completed, Run());
    EXPECT_TRUE(Sent("AT*XCOPS=?"));
    EXPECT_TRUE(Sent("AT*XCOPS=9"));
    EXPECT_EQ("Orange F", cycle->CurrentOperator().name);

    ASSERT_EQ(InformationCycle::Completed, Run());
    EXPECT_FALSE(Sent("AT*XCOPS=?"));
}

TEST_F(InformationCyclePtyTest, RefusedExtendedNamesAreNeverAsked)
{
    modem.On("AT*XCOPS=?", ModemReply().Error());
    MakeTable();
    // The second pass matters: names are asked there if the refusal in the first one was not
    // remembered.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(InformationCycle::Completed, Run());
        EXPECT_FALSE(Sent("AT*XCOPS=9"));
    }
    EXPECT_FALSE(cycle->HasExtendedNames());
    EXPECT_EQ("KX Network", cycle->CurrentOperator().name);
}

TEST_F(InformationCyclePtyTest, ExtendedNamesInTypeOrderUntilOneGivesAName)
{
    // Type 9 answers with an empty name, so the cycle moves on to 6. The error there stops it
    // before type 4, which would have given Four, and the name from AT+COPS? stays.
    modem.On("AT*XCOPS=9", ModemReply().Line("*XCOPS: 9,\"\"").Ok());
    modem.On("AT*XCOPS=6", ModemReply().Error());
    modem.On("AT*XCOPS=4", ModemReply().Line("*XCOPS: 4,\"Four\"").Ok());
    MakeTable();
    ASSERT_EQ(InformationCycle::Completed, Run());
    EXPECT_TRUE(Sent("AT*XCOPS=9"));
    EXPECT_TRUE(Sent("AT*XCOPS=6"));
    EXPECT_FALSE(Sent("AT*XCOPS=4")) << "an error reply ends the step for this cycle";
    EXPECT_EQ("KX Network", cycle->CurrentOperator().name);
}

TEST_F(InformationCyclePtyTest, FailedAlphanumericQueryKeepsTheNumericOperator)
{
    // Switching to the alphanumeric format arms a single failure, so the numeric query before it
    // succeeds and only the name query after it is refused.
    modem.On("AT+COPS=3,0", [](const ModemCommand&, ModemState& st) {
        st.values["format"] = "0";
        st.values["broken"] = "1";
        return ModemReply().Ok();
    });
    modem.OnMatch("AT\\+COPS\\?", [](const ModemCommand&, ModemState& st) {
        if (st.values["broken"] == "1") {
            // Disarmed at once, so that just one query fails.
            st.values["broken"] = "";
            return ModemReply().CmeError(30);
        }
        return ModemReply().Line("+COPS: 0,2,\"20801\",2").Ok();
    });
    // Leaving out the list query keeps an extended name from replacing the operator name under
    // test.
    MakeTable({ATCmdId::XCOPS_L});
    ASSERT_EQ(InformationCycle::Completed, Run());
    EXPECT_EQ("20801", cycle->CurrentOperator().name);
    // Name type 2 is the numeric format, showing that the name is the code from the first pass.
    EXPECT_EQ(2u, cycle->CurrentOperator().nameType);
    EXPECT_EQ(0, cycle->CurrentOperator().mode);
    EXPECT_EQ(2, cycle->CurrentOperator().accessTechnology);
}

TEST_F(InformationCyclePtyTest, FailedOperatorQueryWithoutNumericPassGivesNoOperator)
{
    // This rule refuses the query in both formats, so no numeric result is left to fall back on.
    // The cycle still completes.
    modem.On("AT+COPS?", ModemReply().CmeError(30));
    // The network field is empty, which the pattern's \w* accepts, so the line as a whole still
    // matches.
    modem.On("AT+CIND?", ModemReply().Line("+CIND: 4,3,,0,1").Ok());
    MakeTable({ATCmdId::XCOPS_L, ATCmdId::GetNetworkType});
    ASSERT_EQ(InformationCycle::Completed, Run());
    EXPECT_EQ(OperatorInfo::NoOperator(), cycle->CurrentOperator());
    EXPECT_EQ(uint32_t(NetworkTypeUnknown), cycle->Values().networkType)
        << "an empty network text counts as known";
}

TEST_F(InformationCyclePtyTest, UnknownNetworkTypeComesFromTheOperator)
{
    modem.On("AT+CIND?", ModemReply().Error());
    // WiMAX is not a type the cycle knows, so it falls back on the operator's access technology: 2
    // stands for UTRAN, hence 3G.
    modem.On("AT*CNTI=0", ModemReply().Line("*CNTI: 0,WiMAX").Ok());
    MakeTable({ATCmdId::XCOPS_L});
    ASSERT_EQ(InformationCycle::Completed, Run());
    EXPECT_EQ(uint32_t(NetworkType3G), cycle->Values().networkType) << "access technology 2";
}

TEST_F(InformationCyclePtyTest, RefreshTriggerAndIndicationsOncePerCycleObject)
{
    // The token is set before MakeTable so that the cycle is built from a model that has it.
    model->m_strRefreshToken = "*ERINFO";
    MakeTable();
    ASSERT_EQ(InformationCycle::Completed, Run());
    EXPECT_EQ(1, triggers);
    EXPECT_EQ(1u, Count("AT*ERINFO=1"));
    ASSERT_EQ(InformationCycle::Completed, Run());
    EXPECT_EQ(1, triggers);
    EXPECT_FALSE(Sent("AT*ERINFO=1"));
}

TEST_F(InformationCyclePtyTest, NoRefreshTokenNoTriggerNoIndications)
{
    // The table does contain AT*ERINFO=1, so it is the missing token, not a missing command, that
    // keeps it from being sent.
    MakeTable();
    ASSERT_EQ(InformationCycle::Completed, Run());
    EXPECT_EQ(0, triggers);
    EXPECT_FALSE(Sent("AT*ERINFO=1"));
}

TEST_F(InformationCyclePtyTest, CancelEndsTheCycleOnlyAtAFailedCommand)
{
    modem.On("AT^RFSWITCH?", [](const ModemCommand&, ModemState& st) {
        if (st.values["refuse"] == "1")
            return ModemReply().Error();
        return ModemReply().Line("^RFSWITCH: 1,1").Ok();
    });
    MakeTable();
    // The cancel callback answers true throughout, but it has no effect while commands succeed.
    EXPECT_EQ(InformationCycle::Completed, Run(true)) << "every command succeeds";

    modem.WithState([](ModemState& st) { st.values["refuse"] = "1"; });
    // The refused AT^RFSWITCH? is where the cancel takes effect, so AT+CFUN? is not reached. The
    // same refusal without a cancel, in the next run, is passed over and the cycle completes.
    EXPECT_EQ(InformationCycle::Aborted, Run(true));
    EXPECT_FALSE(Sent("AT+CFUN?"));
    EXPECT_EQ(InformationCycle::Completed, Run(false));
}

TEST_F(InformationCyclePtyTest, PortThatCannotOpenSendsNothing)
{
    // Replaces the fixture's channel, which has not been opened yet. The scripted modem stays
    // connected to nothing, so its record must be empty.
    protocol.lowerChannel = ComCore::SerialTransport::CreateInstance(L"/nonexistent/tty", kxtest::RawConfiguration());
    MakeTable();
    EXPECT_EQ(InformationCycle::NotOpened, Run());
    EXPECT_TRUE(modem.Commands().empty());
}

TEST_F(InformationCyclePtyTest, IndicatorsReplyThePatternDoesNotTakeFallsBackToo)
{
    modem.On("AT+CIND?", ModemReply().Line("+CIND: garbled").Ok()); // code 13, not a silent port
    MakeTable();
    ASSERT_EQ(InformationCycle::Completed, Run());
    for (const char* fallback : {"AT+CBC", "AT+CSQ", "AT+CREG?", "AT*CNTI=0"})
        EXPECT_TRUE(Sent(fallback)) << fallback;
}

TEST_F(InformationCyclePtyTest, ListQueryWithoutNameQueryNeverAsksNames)
{
    // The list query alone is of no use without the command that fetches a name, so the feature
    // counts as absent. Two cycles are run because the first could be just the probe.
    MakeTable({ATCmdId::XCOPS_S});
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(InformationCycle::Completed, Run());
    EXPECT_FALSE(cycle->HasExtendedNames());
    EXPECT_EQ("KX Network", cycle->CurrentOperator().name);
}

TEST_F(InformationCyclePtyTest, ValuesNoReplyCarriedKeepTheirLastReading)
{
    // After the first cycle, replies the patterns do not take.
    modem.On("AT+CSSM?", [](const ModemCommand&, ModemState& st) {
        return ModemReply().Line(st.values["garbled"] == "1" ? "+CSSM: ?" : "+CSSM: 0").Ok();
    });
    modem.On("AT+CFUN?", [](const ModemCommand&, ModemState& st) {
        return ModemReply().Line(st.values["garbled"] == "1" ? "+CFUN" : "+CFUN: 1").Ok();
    });
    MakeTable();
    ASSERT_EQ(InformationCycle::Completed, Run());
    EXPECT_EQ(0u, cycle->Values().networkSelectionMenu);
    // From here on the replies end in OK but carry no number the patterns accept. The menu keeps
    // its 0 and the mode stays full, where a refusal would have turned the menu to 1.
    modem.WithState([](ModemState& st) { st.values["garbled"] = "1"; });
    ASSERT_EQ(InformationCycle::Completed, Run());
    EXPECT_TRUE(Sent("AT+CSSM?"));
    EXPECT_EQ(0u, cycle->Values().networkSelectionMenu);
    EXPECT_EQ(uint32_t(NetworkModeFull), cycle->Values().networkMode);
}

// The cycle's steps in their order, each asking only what the model's table
// has: indicators, the fall-backs for what they left unknown, the radio
// mode, the selection mode and menu, the operator (numeric code, name,
// extended name). The second cycle of each model, after the first one's
// probe of the extended names.
TEST_F(InformationCyclePtyTest, EachStepAsksWhatTheModelHasInTheCyclesOrder)
{
    // AT+COPS? appears twice, once for the numeric code and once for the name. The list ends at
    // AT*XCOPS=9 because that type already yields a name.
    const std::vector<std::string> tail = {"AT^SYSCFG?", "AT+CSSM?", "AT+COPS=3,2", "AT+COPS?", "AT+COPS=3,0",
                                           "AT+COPS?",   "AT*XCOPS=9"};
    auto with = [](std::vector<std::string> head, const std::vector<std::string>& rest) {
        head.insert(head.end(), rest.begin(), rest.end());
        return head;
    };
    struct Case
    {
        const char* name;
        std::vector<ATCmdId> without;
        std::vector<std::string> sent;
    };
    // Without the format command AT+COPS? is sent once, as there is nothing to switch. Without the
    // operator query the whole operator step goes, including the format changes and the extended
    // name.
    const Case cases[] = {
        {"every command", {}, with({"AT+CIND?", "AT^RFSWITCH?", "AT+CFUN?"}, tail)},
        {"no indicators: every fall-back",
         {ATCmdId::CIND_Q},
         with({"AT+CBC", "AT+CSQ", "AT+CREG?", "AT*CNTI=0", "AT^RFSWITCH?", "AT+CFUN?"}, tail)},
        {"no indicators, no fall-backs", {ATCmdId::CIND_Q, ATCmdId::CBC_Q, ATCmdId::CSQ, ATCmdId::CREG_Q,
                                          ATCmdId::GetNetworkType},
         with({"AT^RFSWITCH?", "AT+CFUN?"}, tail)},
        {"no persistent flight mode", {ATCmdId::GetPersistentFlightMode}, with({"AT+CIND?", "AT+CFUN?"}, tail)},
        {"no selection queries",
         {ATCmdId::GetNetworkSelectionMode, ATCmdId::GetNetworkSelectionMenu},
         {"AT+CIND?", "AT^RFSWITCH?", "AT+CFUN?", "AT+COPS=3,2", "AT+COPS?", "AT+COPS=3,0", "AT+COPS?",
          "AT*XCOPS=9"}},
        {"no operator format", {ATCmdId::SetOperatorFormat},
         {"AT+CIND?", "AT^RFSWITCH?", "AT+CFUN?", "AT^SYSCFG?", "AT+CSSM?", "AT+COPS?", "AT*XCOPS=9"}},
        {"no operator query", {ATCmdId::COPS_Q}, {"AT+CIND?", "AT^RFSWITCH?", "AT+CFUN?", "AT^SYSCFG?", "AT+CSSM?"}},
    };
    // Called once for all cases, since the modem is shared. MakeTable is not used, as it would add
    // the rules again for each case.
    DefaultReplies();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ATCmdSettings commands;
        std::vector<kxtest::TableCommand> kept;
        for (const kxtest::TableCommand& command : c_Commands)
            if (std::find(c.without.begin(), c.without.end(), command.id) == c.without.end())
                kept.push_back(command);
        kxtest::AddCommands(commands, kept);
        // A new cycle for each case keeps what one model's probes taught from reaching the next.
        InformationCycle own(commands, *model);
        auto run = [&] { return own.Run(protocol, [] { return false; }, [] { return false; }); };
        ASSERT_EQ(InformationCycle::Completed, run());
        // Drops the first cycle's commands, among them the list query AT*XCOPS=?, which the
        // expected lists do not contain.
        modem.ClearRecord();
        ASSERT_EQ(InformationCycle::Completed, run());
        // Comparing whole lists checks the order and the repeats, and also that nothing extra was
        // sent.
        EXPECT_EQ(c.sent, modem.Commands());
    }
}
