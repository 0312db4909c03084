// The device-information readers on real-shaped replies, each through a
// reply pattern as a model's command table would hold it.
#include "deviceplugins/InfoReplies.h"

#include "comcore/CommunicationError.h"
#include "deviceplugins/ReplyTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Devices;
using kxtest::Fields;

namespace {

std::unique_ptr<InfoSettings> Model()
{
    return kxtest::InfoModel();
}

// Levels of a +CIND signal indicator (0..5).
std::unique_ptr<InfoSettings> IndicatorModel()
{
    return kxtest::InfoModel("0;1;2;3;4;5", 99);
}

} // namespace

TEST(SignalLevelsTest, StrengthFollowsTheModelsThresholds)
{
    struct Row
    {
        const char* levels;
        const char* raw;
        uint32_t percent;
    } rows[] = {
        {"0;10;20;30", "35", 100}, {"0;10;20;30", "30", 99}, {"0;10;20;30", "11", 66},  {"0;10;20;30", "10", 33},
        {"0;10;20;30", "0", 0},    {"0;10;20;30", "99", 0},  {"0;;10;20;30;", "25", 99}, {"5", "3", 0},
        {"", "12", 0},             {"2;9;14;19;31", "31", 100}, {"2;9;14;19;31", "17", 75},
        {"0;10;20;30", "garbage", 0}, {"0;10;20;30", " 17,99", 66}, {"0;10;20;30", "-5", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.levels) + " raw " + r.raw);
        EXPECT_EQ(r.percent, ParseSignalValue(*kxtest::InfoModel(r.levels, 99), r.raw));
    }
    InfoSettings noScale;
    EXPECT_EQ(0u, ParseSignalValue(noScale, "20")) << "a model without a signal scale";
    EXPECT_FALSE(IsSignalError(noScale, 99));
}

// +CIND? as modems order their indicators; each model's pattern names the
// positions it knows.
TEST(CINDTest, ReadsEveryIndicatorTheReplyCarries)
{
    const std::string sierra = "\\+CIND: (?<battchg>\\d+),(?<signal>\\d+),(?<service>\\d+),\\d+,(?<roam>\\d+)";
    const std::string withNetwork =
        "\\+CIND: (?<battchg>\\d*),(?<signal>\\d+),(?<network>\\w*),(?<roam>\\d),(?<chargerconnected>\\d)";
    const std::string signalOnly = "\\+CIND: (?:\\d*,)?(?<network>[A-Z]+)";
    // Values before the reply: battery 7, charger on, signal 7, roaming,
    // type 9; a value the reply does not carry keeps them.
    struct Row
    {
        const char* name;
        std::string pattern;
        std::string line;
        uint32_t battery;
        bool charger;
        uint32_t signal;
        bool roaming;
        uint32_t type;
        UnknownValues unknown;
    } rows[] = {
        {"27.007 order on a Sierra modem", sierra, "+CIND: 3,4,1,0,0,0,1,0", 60, true, 80, false, 9,
         {false, true, false, false, true}},
        {"full battery, roaming", sierra, "+CIND: 5,5,1,0,1", 100, true, 100, true, 9, {false, true, false, false, true}},
        {"no service beats roaming", sierra, "+CIND: 2,3,0,0,1", 40, true, 60, false, NetworkTypeNoService,
         {false, true, false, false, false}},
        {"every value", withNetwork, "+CIND: 1,5,HSDPA,0,1", 20, true, 100, false, NetworkTypeHsdpa,
         {false, false, false, false, false}},
        {"charger off", withNetwork, "+CIND: 1,5,HSDPA,0,0", 20, false, 100, false, NetworkTypeHsdpa,
         {false, false, false, false, false}},
        {"unmapped network text still counts as known", withNetwork, "+CIND: 1,2,WiMAX,0,0", 20, false, 40, false,
         NetworkTypeUnknown, {false, false, false, false, false}},
        {"signal error: no service, network not read", withNetwork, "+CIND: 4,99,HSDPA,1,0", 80, false, 0, true,
         NetworkTypeNoService, {false, false, false, false, true}},
        {"empty battery field reads as 0", withNetwork, "+CIND: ,3,GSM,0,0", 0, false, 60, false, NetworkTypeGsm,
         {false, false, false, false, false}},
        {"without signal: no error test", signalOnly, "+CIND: 3,GSM", 7, true, 7, true, NetworkTypeGsm,
         {true, true, true, true, false}},
        {"reply the pattern does not take", sierra, "+CIND: ERROR", 7, true, 7, true, 9, {true, true, true, true, true}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DeviceInformation info;
        info.batteryCharge = 7;
        info.chargerConnected = true;
        info.signalStrength = 7;
        info.roaming = true;
        info.networkType = 9;
        UnknownValues unknown;
        ReadCIND(*IndicatorModel(), Fields(r.pattern, r.line), info, unknown);
        EXPECT_EQ(r.battery, info.batteryCharge);
        EXPECT_EQ(r.charger, info.chargerConnected);
        EXPECT_EQ(r.signal, info.signalStrength);
        EXPECT_EQ(r.roaming, info.roaming);
        EXPECT_EQ(r.type, info.networkType);
        EXPECT_EQ(r.unknown.battery, unknown.battery);
        EXPECT_EQ(r.unknown.charger, unknown.charger);
        EXPECT_EQ(r.unknown.signal, unknown.signal);
        EXPECT_EQ(r.unknown.roaming, unknown.roaming);
        EXPECT_EQ(r.unknown.networkType, unknown.networkType);
    }
}

TEST(CINDTest, ServiceIndicatorGivesTheRegistration)
{
    const std::string sierra = "\\+CIND: (?<battchg>\\d+),(?<signal>\\d+),(?<service>\\d+),\\d+,(?<roam>\\d+)";
    const std::string withoutService = "\\+CIND: (?<battchg>\\d+),(?<signal>\\d+),(?<roam>\\d+)";
    struct Row
    {
        const char* name;
        std::string pattern;
        std::string line;
        uint32_t registration;
        bool unknown;
    } rows[] = {
        {"service, home", sierra, "+CIND: 3,4,1,0,0", RegistrationHome, false},
        {"service, roaming", sierra, "+CIND: 3,4,1,0,1", RegistrationRoaming, false},
        {"no service", sierra, "+CIND: 3,4,0,0,1", RegistrationNone, false},
        {"no service indicator", withoutService, "+CIND: 3,4,1", RegistrationDenied, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DeviceInformation info;
        info.registration = RegistrationDenied;
        UnknownValues unknown;
        ReadCIND(*IndicatorModel(), Fields(r.pattern, r.line), info, unknown);
        EXPECT_EQ(r.registration, info.registration);
        EXPECT_EQ(r.unknown, unknown.registration);
    }
}

TEST(CINDTest, GarbledBatteryLevelIsHeldAtFullCharge)
{
    // Past the five steps of 20 %, also so far past that the steps would
    // wrap a 32-bit charge round to a few percent.
    for (const char* line : {"+CIND: 9", "+CIND: 214748365"}) {
        SCOPED_TRACE(line);
        DeviceInformation info;
        UnknownValues unknown;
        ReadCIND(*IndicatorModel(), Fields("\\+CIND: (?<battchg>\\d+)", line), info, unknown);
        EXPECT_EQ(100u, info.batteryCharge);
    }
    EXPECT_TRUE(kxtest::Log().Contains(L"out of range"));
}

TEST(CBCTest, BatteryAndCharger)
{
    const std::string standard = "\\+CBC: (?<bcs>\\d*),(?<bcl>\\d*)";
    const std::string sierra = "\\+CBC: (?<bcs>\\d+),(?<bcl>\\d+),\\d+";
    struct Row
    {
        const char* name;
        std::string pattern, line;
        uint32_t charge;
        bool charger;
    } rows[] = {
        {"27.007 on battery", standard, "+CBC: 0,85", 85, false},
        {"27.007 charging", standard, "+CBC: 1,40", 40, true},
        {"27.007 no battery (bcs 2)", standard, "+CBC: 2,0", 0, false},
        {"Sierra with voltage", sierra, "+CBC: 1,100,4200", 100, true},
        {"empty fields", standard, "+CBC: ,", 0, false},
        {"no bcl: unknown, not the previous value", "\\+CBC: (?<bcs>\\d+)", "+CBC: 1", c_uBatteryLevelUnknown, true},
        {"garbled level", standard, "+CBC: 0,250", 100, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DeviceInformation info;
        info.batteryCharge = 55;
        UnknownValues unknown;
        ReadCBC(Fields(r.pattern, r.line), info, unknown);
        EXPECT_EQ(r.charge, info.batteryCharge);
        EXPECT_EQ(r.charger, info.chargerConnected);
        EXPECT_FALSE(unknown.battery);
        EXPECT_FALSE(unknown.charger);
    }
}

TEST(CSQTest, SignalFromRssiOnly)
{
    const std::string pattern = "\\+CSQ: (?<rssi>\\d+),(?<ber>\\d+)";
    struct Row
    {
        const char* name;
        std::string line;
        bool read;
        uint32_t strength;
    } rows[] = {
        {"27.007 good signal", "+CSQ: 25,99", true, 99},
        {"27.007 weak", "+CSQ: 5,0", true, 33},
        {"27.007 unknown (99)", "+CSQ: 99,99", true, 0},
        {"Huawei leading space", "+CSQ:  17,99", false, 42},
        {"empty rssi", "+CSQ: ,99", false, 42},
        {"truncated", "+CSQ: 2", false, 42},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DeviceInformation info;
        info.signalStrength = 42;
        UnknownValues unknown;
        EXPECT_EQ(r.read, ReadCSQ(*Model(), Fields(pattern, r.line), info, unknown));
        EXPECT_EQ(r.strength, info.signalStrength);
        EXPECT_EQ(!r.read, unknown.signal);
    }
}

// One pattern for the read form (+CREG: <n>,<stat>...) and the unsolicited
// form (+CREG: <stat>...), for circuit, packet and EPS registration.
TEST(CREGTest, RoamingOnlyForStatusFiveAndTheRegistration)
{
    const std::string pattern = "\\+C[EG]?REG: (?:(?<n>\\d),)?(?<stat>\\d+)(?=,|$)";
    const uint32_t before = RegistrationDenied;
    struct Row
    {
        const char* name;
        std::string line;
        bool read;
        bool roaming;
        uint32_t registration;
    } rows[] = {
        {"27.007 read, home", "+CREG: 0,1", true, false, RegistrationHome},
        {"27.007 read, roaming", "+CREG: 0,5", true, true, RegistrationRoaming},
        {"27.007 read with location", "+CREG: 2,5,\"1A2B\",\"0000C3D4\",2", true, true, RegistrationRoaming},
        {"27.007 unsolicited roaming", "+CREG: 5", true, true, RegistrationRoaming},
        {"27.007 unsolicited with location", "+CREG: 1,\"1A2B\",\"C3D4\"", true, false, RegistrationHome},
        {"packet read, searching", "+CGREG: 0,2", true, false, RegistrationSearching},
        {"EPS unsolicited roaming", "+CEREG: 5,\"00C3\",\"01A2D001\",7", true, true, RegistrationRoaming},
        {"EPS read, denied", "+CEREG: 2,3", true, false, RegistrationDenied},
        {"27.007 read, not registered", "+CREG: 0,0", true, false, RegistrationNone},
        {"27.007 read, unknown", "+CREG: 0,4", true, false, RegistrationNone},
        {"stat 10 is not 5", "+CEREG: 0,10", true, false, RegistrationNone},
        {"empty fields", "+CREG: ,", false, true, before},
        {"read form cut after n: taken as status 0", "+CREG: 0,", true, false, RegistrationNone},
        {"garbled", "+CREG: x", false, true, before},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DeviceInformation info;
        info.roaming = true;
        info.registration = before;
        UnknownValues unknown;
        EXPECT_EQ(r.read, ReadCREG(Fields(pattern, r.line), info, unknown));
        EXPECT_EQ(r.roaming, info.roaming);
        EXPECT_EQ(!r.read, unknown.roaming);
        EXPECT_EQ(!r.read, unknown.registration);
        EXPECT_EQ(r.registration, info.registration);
    }
}

// Without +CREG and without a "service" indicator: registered while the
// modem has service and names an operator.
TEST(CREGTest, RegistrationFromServiceAndOperator)
{
    struct Row
    {
        const char* name;
        uint32_t type;
        bool roaming;
        const char* op;
        uint32_t registration;
    } rows[] = {
        {"service and operator", NetworkTypeWcdma, false, "KX Network", RegistrationHome},
        {"roaming", NetworkTypeGsm, true, "KX Abroad", RegistrationRoaming},
        {"no operator name", NetworkTypeWcdma, false, "", RegistrationNone},
        {"no service", NetworkTypeNoService, false, "KX Network", RegistrationNone},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DeviceInformation info;
        info.networkType = r.type;
        info.roaming = r.roaming;
        EXPECT_EQ(r.registration, RegistrationOfService(info, r.op));
    }
}

// The network-type query of several makers.
TEST(NetworkTypeQueryTest, TechnologyFromTheModelsTexts)
{
    const std::string huawei =
        "\\^SYSINFO: \\d+,\\d+,\\d+,(?<network_alt>\\d+),\\d+,\\d*(?:,(?<network>\\d+))?";
    const std::string sierra = "\\*CNTI: 0,(?<network>.+)";
    const std::string option = "_OCTI: \\d,(?<network>\\d)";
    const std::string zte = "\\+ZPAS: \"(?<network>[^\"]*)\"";
    const std::string withSignal = "\\$NWSTAT: (?<signal>-?\\d*),(?<network>\\w*)";
    struct Row
    {
        const char* name;
        std::string pattern, line;
        uint32_t type;
        bool typeUnknown;
        uint32_t signal;
    } rows[] = {
        {"Huawei WCDMA submode", huawei, "^SYSINFO: 2,3,0,5,1,,4", NetworkType3G, false, 42},
        {"Huawei HSDPA submode", huawei, "^SYSINFO: 2,3,0,5,1,,7", NetworkTypeHsdpa, false, 42},
        {"Huawei unmapped submode, sys_mode mapped", huawei, "^SYSINFO: 2,3,0,5,1,,17", NetworkType3G, false, 42},
        {"Huawei old firmware without submode", huawei, "^SYSINFO: 2,3,0,5,1,", NetworkTypeUnknown, true, 42},
        {"Sierra HSDPA", sierra, "*CNTI: 0,HSDPA", NetworkTypeHsdpa, false, 42},
        {"Sierra unknown technology", sierra, "*CNTI: 0,HSPA+", NetworkTypeUnknown, true, 42},
        {"Option EDGE", option, "_OCTI: 1,3", NetworkTypeEdge, false, 42},
        {"ZTE no service", zte, "+ZPAS: \"No Service\",\"CS_ONLY\"", NetworkTypeNoService, false, 42},
        {"ZTE UMTS", zte, "+ZPAS: \"UMTS\",\"CS_PS\"", NetworkType3G, false, 42},
        {"signal and technology", withSignal, "$NWSTAT: 25,HSUPA", NetworkTypeHsupa, false, 99},
        {"signal error ends the reading", withSignal, "$NWSTAT: 99,HSUPA", NetworkTypeNoService, false, 0},
        {"empty signal is no error", withSignal, "$NWSTAT: ,GSM", NetworkTypeGsm, false, 0},
        {"negative signal reading", withSignal, "$NWSTAT: -71,LTE", NetworkTypeLte, false, 0},
        {"reply the pattern does not take", zte, "+ZPAS: UMTS", NetworkTypeUnknown, true, 42},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DeviceInformation info;
        info.signalStrength = 42;
        info.networkType = NetworkTypeEdge;
        UnknownValues unknown;
        ReadNetworkType(*Model(), Fields(r.pattern, r.line), info, unknown);
        EXPECT_EQ(r.type, info.networkType);
        EXPECT_EQ(r.typeUnknown, unknown.networkType);
        EXPECT_EQ(r.signal, info.signalStrength);
    }
}

TEST(NetworkModeTest, FlightNumberIsMatchedBeforeTheLimitedRange)
{
    const std::string cfun = "\\+CFUN: (?<mode>\\d+)";
    auto limitedBelowFlightModel = Model();
    const InfoSettings& limitedBelowFlight = *limitedBelowFlightModel;
    limitedBelowFlightModel->m_NetworkModes = {
        {NetworkModeFull, 1}, {NetworkModeLimited, 2}, {NetworkModeFlight, 4}, {NetworkModeDetach, 0}};
    auto noLimitedModel = Model();
    const InfoSettings& noLimited = *noLimitedModel;
    noLimitedModel->m_NetworkModes = {
        {NetworkModeFull, 1}, {NetworkModeLimited, 0}, {NetworkModeFlight, 4}, {NetworkModeDetach, 7}};
    struct Row
    {
        const char* name;
        const InfoSettings* model;
        std::string line;
        uint32_t mode;
    } rows[] = {
        {"27.007 full", &limitedBelowFlight, "+CFUN: 1", NetworkModeFull},
        {"27.007 flight (4) above limited (2)", &limitedBelowFlight, "+CFUN: 4", NetworkModeFlight},
        {"at the limited number", &limitedBelowFlight, "+CFUN: 2", NetworkModeLimited},
        {"above the limited number", &limitedBelowFlight, "+CFUN: 5", NetworkModeLimited},
        {"minimum functionality", &limitedBelowFlight, "+CFUN: 0", NetworkModeDetach},
        {"no limited number: exact match", &noLimited, "+CFUN: 7", NetworkModeDetach},
        {"no limited number, unknown value", &noLimited, "+CFUN: 9", NetworkModeLimited /* unchanged */},
        {"empty mode reads as 0", &noLimited, "+CFUN: ", NetworkModeLimited},
        {"no mode group", &noLimited, "+CFUN?", NetworkModeLimited},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DeviceInformation info;
        info.networkMode = NetworkModeLimited;
        ReadCFUN(*r.model, Fields(cfun + "?", r.line), info);
        EXPECT_EQ(r.mode, info.networkMode);
    }
}

TEST(NetworkModeTest, PersistentFlightModeDecidesBeforeTheModeQuery)
{
    const std::string pattern = "\\^RFSWITCH: (?<mode>\\d+)";
    auto model = Model();
    const InfoSettings& m = *model;
    DeviceInformation info;
    info.networkMode = NetworkModeFull;
    EXPECT_FALSE(ReadPersistentFlightMode(m, Fields(pattern, "^RFSWITCH: 1"), info));
    EXPECT_EQ(uint32_t(NetworkModeFull), info.networkMode);
    EXPECT_FALSE(ReadPersistentFlightMode(m, Fields(pattern, "^RFSWITCH:"), info)) << "no mode: ask the mode";
    EXPECT_TRUE(ReadPersistentFlightMode(m, Fields(pattern, "^RFSWITCH: 0"), info));
    EXPECT_EQ(uint32_t(NetworkModeFlight), info.networkMode);
}

TEST(SelectionModeTest, SelectionModeAndMenu)
{
    const std::string sysCfg = "\\^SYSCFG: (?<mode>\\d+),(?<acqorder>\\d+)";
    DeviceInformation info;
    info.networkSelectionMode = NetworkSelectionMode2G;
    ReadNetworkSelectionMode(*Model(), Fields(sysCfg, "^SYSCFG: 14,2,3FFFFFFF,1,2"), info);
    EXPECT_EQ(uint32_t(NetworkSelectionMode3G), info.networkSelectionMode);
    ReadNetworkSelectionMode(*Model(), Fields(sysCfg, "^SYSCFG: 16,2"), info);
    EXPECT_EQ(uint32_t(NetworkSelectionMode3G), info.networkSelectionMode) << "an unknown number changes nothing";
    ReadNetworkSelectionMode(*Model(), Fields(sysCfg, "^SYSCFG: 2,0"), info);
    EXPECT_EQ(uint32_t(NetworkSelectionModeAutomatic), info.networkSelectionMode);

    const std::string menu = "\\+CSSM: (?<mode>\\d*)";
    info.networkSelectionMenu = 1;
    ReadNetworkSelectionMenu(Fields(menu, "+CSSM: 0"), info);
    EXPECT_EQ(0u, info.networkSelectionMenu);
    ReadNetworkSelectionMenu(Fields(menu, "+CSSM: 1"), info);
    EXPECT_EQ(1u, info.networkSelectionMenu);
    ReadNetworkSelectionMenu(Fields(menu, "+CSSM: 2"), info);
    EXPECT_EQ(0u, info.networkSelectionMenu);
    ReadNetworkSelectionMenu(Fields(menu, "+CSS"), info);
    EXPECT_EQ(0u, info.networkSelectionMenu) << "no group: unchanged";
}

// Which query the cycle asks next, from what the earlier replies left
// unknown.
TEST(InfoCycleTest, FallbackQueriesOnlyForWhatIsStillUnknown)
{
    auto sequence = [](UnknownValues unknown, std::function<void(InfoQuery, UnknownValues&)> answer) {
        std::vector<InfoQuery> asked;
        for (InfoQuery q = NextInfoQuery(unknown, InfoQuery::Indicators); q != InfoQuery::None;
             q = NextInfoQuery(unknown, q)) {
            asked.push_back(q);
            answer(q, unknown);
        }
        return asked;
    };
    auto silent = [](InfoQuery, UnknownValues&) {};
    UnknownValues all;
    EXPECT_EQ((std::vector<InfoQuery>{InfoQuery::Battery, InfoQuery::Signal, InfoQuery::Registration,
                                      InfoQuery::NetworkType}),
              sequence(all, silent))
        << "no indicators: every fall-back";

    UnknownValues known{false, false, false, false, false};
    EXPECT_TRUE(sequence(known, silent).empty()) << "an indicator reply with everything costs nothing more";

    UnknownValues noCharger{false, true, false, false, false};
    EXPECT_EQ(std::vector<InfoQuery>{InfoQuery::Battery}, sequence(noCharger, silent));

    // +CSQ answers the signal: the network-type query is still asked for
    // the type alone.
    auto csqAnswers = [](InfoQuery q, UnknownValues& u) {
        if (q == InfoQuery::Signal)
            u.signal = false;
    };
    UnknownValues signalAndType{false, false, true, false, true};
    EXPECT_EQ((std::vector<InfoQuery>{InfoQuery::Signal, InfoQuery::NetworkType}), sequence(signalAndType, csqAnswers));
    UnknownValues signalOnly{false, false, true, false, false};
    EXPECT_EQ((std::vector<InfoQuery>{InfoQuery::Signal}), sequence(signalOnly, csqAnswers));
    EXPECT_EQ((std::vector<InfoQuery>{InfoQuery::Signal, InfoQuery::NetworkType}), sequence(signalOnly, silent))
        << "the network-type query also gives the signal";
    EXPECT_EQ(InfoQuery::Indicators, NextInfoQuery(all, InfoQuery::None));
}

TEST(InfoCycleTest, FailedCommandEndsTheCycleOnlyOnSilenceOrCancel)
{
    using namespace ComCore;
    struct Row
    {
        uint32_t code;
        bool cancel;
        CycleStep step;
        SelectionMenuFailure menu;
        ExtendedNameFailure name;
    } rows[] = {
        {ComErrorReplyMismatch, false, CycleStep::GoOn, SelectionMenuFailure::GoOn, ExtendedNameFailure::NextQuery},
        {ComErrorReplyMismatch, true, CycleStep::Abort, SelectionMenuFailure::Abort, ExtendedNameFailure::Abort},
        {ComErrorProtocolIO, false, CycleStep::Abort, SelectionMenuFailure::Abort, ExtendedNameFailure::Abort},
        {ComErrorReply, false, CycleStep::GoOn, SelectionMenuFailure::DropQuery, ExtendedNameFailure::EndStep},
        {ComErrorReply, true, CycleStep::Abort, SelectionMenuFailure::DropQuery, ExtendedNameFailure::EndStep},
        {ComErrorInvalidParameter, false, CycleStep::GoOn, SelectionMenuFailure::GoOn, ExtendedNameFailure::NextQuery},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.code) + (r.cancel ? " cancel" : ""));
        EXPECT_EQ(r.step, AfterFailedCommand(r.code, r.cancel));
        EXPECT_EQ(r.menu, AfterFailedSelectionMenu(r.code, r.cancel));
        EXPECT_EQ(r.name, AfterFailedExtendedName(r.code, r.cancel));
    }
}

TEST(InfoCycleTest, TimedOutExtendedNamesProbeIsAskedAgain)
{
    using namespace ComCore;
    unsigned int timeouts = 0;
    EXPECT_EQ(ExtendedNamesProbe::Retry, AfterExtendedNamesProbe(false, ComErrorProtocolIO, timeouts));
    EXPECT_EQ(ExtendedNamesProbe::Keep, AfterExtendedNamesProbe(true, ComErrorNone, timeouts))
        << "a transient time-out does not disable extended names";
    EXPECT_EQ(0u, timeouts);

    EXPECT_EQ(ExtendedNamesProbe::Drop, AfterExtendedNamesProbe(false, ComErrorReply, timeouts)) << "ERROR: no names";
    timeouts = 0;
    EXPECT_EQ(ExtendedNamesProbe::Drop, AfterExtendedNamesProbe(false, ComErrorReplyMismatch, timeouts));

    timeouts = 0;
    for (unsigned int i = 1; i < c_uExtendedNamesProbeTimeouts; ++i)
        EXPECT_EQ(ExtendedNamesProbe::Retry, AfterExtendedNamesProbe(false, ComErrorProtocolIO, timeouts));
    EXPECT_EQ(ExtendedNamesProbe::Drop, AfterExtendedNamesProbe(false, ComErrorProtocolIO, timeouts))
        << "a modem that never answers stops costing a time-out per cycle";
}

TEST(ModeTablesTest, BothDirectionsTakeTheFirstEntry)
{
    const std::map<NetworkSelectionMode, unsigned int> table = {
        {NetworkSelectionModeAutomatic, 2}, {NetworkSelectionMode3G, 14}, {NetworkSelectionMode2G, 2}};
    uint32_t value = 77;
    EXPECT_TRUE(ModeFromDeviceNumber(table, 2, value));
    EXPECT_EQ(0u, value) << "ascending enumeration order";
    value = 77;
    EXPECT_FALSE(ModeFromDeviceNumber(table, 5, value));
    EXPECT_EQ(77u, value);
    EXPECT_TRUE(DeviceNumberOfMode(table, 3, value));
    EXPECT_EQ(2u, value);
    EXPECT_FALSE(DeviceNumberOfMode(table, 1, value));
}
