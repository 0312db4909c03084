// The settings groups: defaults with an empty bag, what each key becomes,
// the dial number, the signal scale and the network-type mapping.
#include "support/DeviceConfigSupport.h"

#include "device/configuration/DeviceConfigException.h"
#include "device/configuration/Parameters.h"
#include "support/LogCapture.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Devices::DeviceSettingsDataBag;
using kxtest::PutNumber;
using kxtest::PutText;

namespace {

// The mandatory keys of the info settings, each set to its position.
DeviceSettingsDataBag MandatoryInfoBag()
{
    DeviceSettingsDataBag bag;
    const char* keys[] = {"PersistentFlightModeEnabled",   "PersistentFlightModeDisabled",
                          "NetworkModeFull",               "NetworkModeLimited",
                          "NetworkModeFlight",             "NetworkModeDetach",
                          "NetworkSelectionModeAutomatic", "NetworkSelectionMode3G",
                          "NetworkSelectionMode2G",        "NetworkAcquisitionModeAutomatic",
                          "NetworkAcquisitionMode2G",      "Refresh",
                          "SignalError"};
    int value = 10;
    for (const char* key : keys)
        PutNumber(bag, key, value++);
    return bag;
}

std::string InfoLoadError(const DeviceSettingsDataBag& bag, Devices::InfoSettings& info)
{
    return kxtest::MissingKeyMessage([&] { info.LoadFromDataBag(bag); });
}

TEST(CommunicationSettingsTest, DefaultsAndKeys)
{
    Devices::CommunicationSettings c;
    ComCore::ATProtocolConfiguration* configuration = c.m_pATProtocolConfiguration.get();
    c.LoadFromDataBag(DeviceSettingsDataBag());
    EXPECT_EQ(3000u, c.m_uPortAccessTimeout);
    EXPECT_EQ(1000u, c.m_uProtocolEventPeriod);
    ASSERT_TRUE(c.m_pATProtocolConfiguration);
    EXPECT_EQ(1u, c.m_pATProtocolConfiguration->finalReplies.count("OK"));

    DeviceSettingsDataBag bag;
    PutNumber(bag, "PortAccessTimeout", 500);
    PutNumber(bag, "ProtocolEventPeriod", 20000);
    c.LoadFromDataBag(bag);
    EXPECT_EQ(500u, c.m_uPortAccessTimeout);
    EXPECT_EQ(20000u, c.m_uProtocolEventPeriod);
    EXPECT_EQ(configuration, c.m_pATProtocolConfiguration.get()) << "the configuration is never replaced";
}

TEST(ConnectionSettingsTest, DefaultsKeysAndPluginChoiceByPortFeatures)
{
    Devices::ConnectionSettings c;
    c.LoadFromDataBag(DeviceSettingsDataBag());
    EXPECT_TRUE(c.m_strPluginLib.empty() && c.m_strDial.empty() && c.m_strConnectionStatus.empty());
    EXPECT_EQ(0u, c.m_uContext);
    EXPECT_FALSE(c.m_bInitStringWorkaround);
    EXPECT_TRUE(c.m_bIPCPCompression);
    EXPECT_TRUE(c.m_bShouldWaitForDisconnectionOnPowerSuspendOnLinux);

    DeviceSettingsDataBag bag;
    PutText(bag, "PluginLib", "Ppp.plugin");
    PutText(bag, "PluginEntry", "GetPpp");
    PutText(bag, "NdisPluginLib", "Ndis.plugin");
    PutText(bag, "NdisPluginEntry", "GetNdis");
    PutText(bag, "MbnPluginLib", "Mbn.plugin");
    PutText(bag, "MbnPluginEntry", "GetMbn");
    PutText(bag, "ConnectionStatus", "^\\^DSTAT: (?<status>\\d)");
    PutNumber(bag, "Context", 3);
    PutNumber(bag, "IPCPCompression", 0);
    PutNumber(bag, "InitStringWorkaround", 7);
    c.LoadFromDataBag(bag);
    EXPECT_EQ(3u, c.m_uContext);
    EXPECT_FALSE(c.m_bIPCPCompression);
    EXPECT_TRUE(c.m_bInitStringWorkaround);
    EXPECT_EQ("^\\^DSTAT: (?<status>\\d)", c.m_strConnectionStatus);

    struct Case
    {
        unsigned int features;
        const wchar_t* lib;
        const wchar_t* entry;
    } cases[] = {
        {0x10000, L"Ppp.plugin", L"GetPpp"},
        {0, L"Ppp.plugin", L"GetPpp"},
        {0x100000 | 0x10000, L"Ndis.plugin", L"GetNdis"},
        {0x200000, L"Mbn.plugin", L"GetMbn"},
        {0x200000 | 0x100000, L"Mbn.plugin", L"GetMbn"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.lib, c.GetPluginLib(k.features)) << std::hex << k.features;
        EXPECT_EQ(k.entry, c.GetPluginEntry(k.features)) << std::hex << k.features;
    }
}

TEST(ConnectionSettingsTest, DialNumberReplacesTheFirstFourCharacterPlaceholder)
{
    struct Case
    {
        const wchar_t* dial;
        unsigned int context;
        bool ok;
        const wchar_t* number;
    } cases[] = {
        {L"*99#", 7, true, L"*99#"},
        {L"*99***{cx}#", 1, true, L"*99***1#"},
        {L"*99***{cx}#", 12, true, L"*99***12#"},
        {L"*99***{abc", 1, true, L"*99***1"},
        {L"{cx}{cx}", 5, true, L"5{cx}"},
        {L"ATD{x}{", 3, true, L"ATD3"},
        // Cut off: an error, the output untouched.
        {L"*99***{cx", 1, false, L"untouched"},
        {L"*99#{", 1, false, L"untouched"},
    };
    kxtest::Log().Clear();
    for (const Case& k : cases) {
        Devices::ConnectionSettings c;
        DeviceSettingsDataBag bag;
        PutText(bag, "Dial", Toolkit::UTF8::ToUTF8(k.dial));
        PutNumber(bag, "Context", static_cast<int>(k.context));
        c.LoadFromDataBag(bag);
        TString<wchar_t> out(L"untouched"), byDefault(L"untouched");
        EXPECT_EQ(k.ok, c.GetDialNumber(out, k.context)) << k.dial;
        EXPECT_EQ(k.number, out) << k.dial;
        EXPECT_EQ(k.ok, c.GetDefaultDialNumber(byDefault)) << k.dial;
        EXPECT_EQ(out, byDefault) << k.dial;
    }
    EXPECT_TRUE(kxtest::Log().Contains(L"placeholder is cut off"));
}

TEST(DeviceSettingsTest, DefaultsAndKeys)
{
    Devices::DeviceSettings d;
    d.LoadFromDataBag(DeviceSettingsDataBag());
    EXPECT_FALSE(d.m_bMultiplex);
    EXPECT_EQ(0u, d.m_uFeatures);
    EXPECT_EQ(1u, d.m_uMinPort);
    EXPECT_EQ(3u, d.m_uReadyRetryCount);
    EXPECT_EQ(500u, d.m_uReadyRetryDelay);
    EXPECT_EQ("SM", d.m_strSimMem);
    EXPECT_EQ("ME", d.m_strDeviceMem);
    EXPECT_EQ(0u, d.m_uSetPinCodeDelay);
    EXPECT_EQ(0u, d.m_uFirmwareUI);
    EXPECT_FALSE(d.m_bResetAutomaticOperatorAtInit || d.m_bDisableDeviceOnExit);
    EXPECT_TRUE(d.m_strMSISDNAlpha.empty() && d.m_strFirmwarePlugin.empty() && d.m_strManufacturerAPIPlugin.empty());

    DeviceSettingsDataBag bag;
    PutNumber(bag, "Multiplex", 2);
    PutNumber(bag, "Features", 0x1000A);
    PutNumber(bag, "MinPort", 0);
    PutNumber(bag, "SetPinCodeDelay", 1500);
    PutText(bag, "SimMem", "SM");
    PutNumber(bag, "DeviceMem", 4); // a number where a text belongs
    PutText(bag, "MSISDNAlpha", "<empty>;Voice");
    PutText(bag, "ManufacturerAPIPlugin", "Mf\xC3\xBC" "API*.plugin");
    PutText(bag, "UnsolicitedFlashResponseToken", "^FLASH");
    PutNumber(bag, "DisableDeviceOnExit", 0);
    d.LoadFromDataBag(bag);
    EXPECT_TRUE(d.m_bMultiplex);
    EXPECT_EQ(0x1000Au, d.m_uFeatures);
    EXPECT_EQ(0u, d.m_uMinPort);
    EXPECT_EQ(1500u, d.m_uSetPinCodeDelay);
    EXPECT_EQ("", d.m_strDeviceMem);
    EXPECT_EQ("<empty>;Voice", d.m_strMSISDNAlpha);
    EXPECT_EQ(L"Mf\u00fcAPI*.plugin", d.m_strManufacturerAPIPlugin);
    EXPECT_EQ("^FLASH", d.m_strUnsolicitedFlashResponseToken);
    EXPECT_FALSE(d.m_bDisableDeviceOnExit);
}

TEST(MessagesSettingsTest, DefaultsAndKeys)
{
    Devices::MessagesSettings m;
    m.LoadFromDataBag(DeviceSettingsDataBag());
    EXPECT_FALSE(m.m_bSinglePduRetrieval);
    EXPECT_EQ(1000u, m.m_uSMSPeriodicity);
    EXPECT_EQ(0u, m.m_uSMSLoopPeriodicity) << "no key: no asynchronous import";
    EXPECT_EQ(1u, m.m_uSmsDeviceBaseIndex);
    EXPECT_EQ(1u, m.m_uSmsSimBaseIndex);
    EXPECT_EQ(0xFFFFFFFFu, m.m_uSupportedMemories);
    EXPECT_TRUE(m.m_strATSmsReceivedTk.empty() && m.m_strSMSLib.empty());

    DeviceSettingsDataBag bag;
    PutText(bag, "SMSLib", "Sms*.plugin");
    PutNumber(bag, "SinglePduRetrieval", 9);
    PutNumber(bag, "SMSLoopPeriodicity", 30000);
    PutNumber(bag, "SupportedMemories", 1);
    PutNumber(bag, "SmsSimBaseIndex", 0);
    PutText(bag, "ATSmsReceivedTk", "+CMTI");
    m.LoadFromDataBag(bag);
    EXPECT_EQ(L"Sms*.plugin", m.m_strSMSLib);
    EXPECT_TRUE(m.m_bSinglePduRetrieval);
    EXPECT_EQ(30000u, m.m_uSMSLoopPeriodicity);
    EXPECT_EQ(1u, m.m_uSupportedMemories);
    EXPECT_EQ(0u, m.m_uSmsSimBaseIndex);
    EXPECT_EQ("+CMTI", m.m_strATSmsReceivedTk);
}

TEST(ContactsSettingsTest, DefaultsAndKeys)
{
    Devices::ContactsSettings c;
    c.LoadFromDataBag(DeviceSettingsDataBag());
    EXPECT_EQ("UCS2", c.m_strDevCharset);
    EXPECT_EQ("UCS2", c.m_strSimCharset);
    EXPECT_FALSE(c.m_bSingleContactRetrieval);
    EXPECT_TRUE(c.m_strDeviceLib.empty() && c.m_strSimLib.empty() && c.m_strEntry.empty());

    DeviceSettingsDataBag bag;
    PutText(bag, "SimLib", "Sim*.plugin");
    PutText(bag, "Entry", "GetContactsAdapter");
    PutText(bag, "SimCharset", "GSM");
    PutNumber(bag, "SingleContactRetrieval", 1);
    c.LoadFromDataBag(bag);
    EXPECT_EQ(L"Sim*.plugin", c.m_strSimLib);
    EXPECT_EQ(L"GetContactsAdapter", c.m_strEntry);
    EXPECT_EQ("GSM", c.m_strSimCharset);
    EXPECT_EQ("UCS2", c.m_strDevCharset);
    EXPECT_TRUE(c.m_bSingleContactRetrieval);
}

TEST(InfoSettingsTest, MandatoryKeysAloneLoadAndEveryOneOfThemIsRequired)
{
    Devices::InfoSettings info;
    ASSERT_EQ("", InfoLoadError(MandatoryInfoBag(), info));
    EXPECT_EQ(10u, info.m_uPersistentFlightModeEnabled);
    EXPECT_EQ(11u, info.m_uPersistentFlightModeDisabled);
    EXPECT_EQ((std::map<Devices::NetworkMode, unsigned int>{{Devices::NetworkModeFull, 12},
                                                           {Devices::NetworkModeLimited, 13},
                                                           {Devices::NetworkModeFlight, 14},
                                                           {Devices::NetworkModeDetach, 15}}),
              info.m_NetworkModes);
    EXPECT_EQ(16u, info.m_NetworkSelectionModes[Devices::NetworkSelectionModeAutomatic]);
    EXPECT_EQ(18u, info.m_NetworkSelectionModes[Devices::NetworkSelectionMode2G]);
    EXPECT_EQ(20u, info.m_NetworkAcquisitionModes[Devices::NetworkAcquisitionMode2G]);
    EXPECT_EQ(21u, info.m_uRefresh);
    EXPECT_TRUE(info.m_strRefreshToken.empty());
    ASSERT_TRUE(info.m_pRefreshRegex);
    EXPECT_EQ("", info.m_pRefreshRegex->GetPattern());
    ASSERT_TRUE(info.m_pSignalStrength);
    EXPECT_EQ(22u, info.m_pSignalStrength->m_uSignalError);
    EXPECT_EQ(0u, info.m_pSignalStrength->GetSignalStrength(5)) << "no levels";
    EXPECT_TRUE(info.m_NetworkTypeMapping.empty());
    EXPECT_FALSE(info.m_bHasNetworkModeSupport || info.m_bHasNetworkSelectionSupport);
    EXPECT_TRUE(info.m_strInfoPlugin.empty());

    for (const auto& entry : MandatoryInfoBag()) {
        DeviceSettingsDataBag bag = MandatoryInfoBag();
        bag.erase(entry.first);
        Devices::InfoSettings partial;
        EXPECT_EQ("Get'" + std::string(entry.first) + "' #decType data is not present!", InfoLoadError(bag, partial));
    }
    Devices::InfoSettings empty;
    EXPECT_EQ("Get'PersistentFlightModeEnabled' #decType data is not present!",
              InfoLoadError(DeviceSettingsDataBag(), empty));
}

TEST(InfoSettingsTest, RefreshPeriodTokenAndPatternAreReadEachFromItsOwnKey)
{
    struct Case
    {
        const char* token;
        const char* pattern;
        unsigned int period;
        const char* expectedToken;
    } cases[] = {
        {nullptr, nullptr, 2000, ""},
        {"+CREG", nullptr, 20000, "+CREG"},
        {"+CREG", "^\\+CREG: (?<stat>\\d)", 20000, "+CREG"},
        // A pattern alone neither becomes the token nor slows the polling.
        {nullptr, "^\\+CREG: (?<stat>\\d)", 2000, ""},
    };
    for (const Case& k : cases) {
        DeviceSettingsDataBag bag = MandatoryInfoBag();
        PutNumber(bag, "Refresh", 2000);
        if (k.token)
            PutText(bag, "RefreshToken", k.token);
        if (k.pattern)
            PutText(bag, "RefreshRegex", k.pattern);
        Devices::InfoSettings info;
        info.LoadFromDataBag(bag);
        EXPECT_EQ(k.period, info.m_uRefresh) << k.token << " " << k.pattern;
        EXPECT_EQ(k.expectedToken, info.m_strRefreshToken);
        EXPECT_EQ(k.pattern ? k.pattern : "", info.m_pRefreshRegex->GetPattern());
    }

    DeviceSettingsDataBag bag = MandatoryInfoBag();
    PutNumber(bag, "Refresh", -1);
    PutText(bag, "RefreshToken", "+CREG");
    Devices::InfoSettings info;
    info.LoadFromDataBag(bag);
    EXPECT_EQ(0xFFFFFFFFu, info.m_uRefresh) << "ten times a huge period does not wrap to a short one";
}

TEST(InfoSettingsTest, MissingSignalErrorFailsAfterTheRefreshWasSet)
{
    DeviceSettingsDataBag bag = MandatoryInfoBag();
    bag.erase("SignalError");
    PutText(bag, "RefreshToken", "+CIEV");
    Devices::InfoSettings info;
    EXPECT_EQ("Get'SignalError' #decType data is not present!", InfoLoadError(bag, info));
    EXPECT_EQ("+CIEV", info.m_strRefreshToken);
    EXPECT_EQ(210u, info.m_uRefresh);
    EXPECT_FALSE(info.m_pSignalStrength);
}

TEST(InfoSettingsTest, FlagsPluginsAndASecondLoadKeepTheFirstTableEntries)
{
    DeviceSettingsDataBag bag = MandatoryInfoBag();
    PutNumber(bag, "HasNetworkModeSupport", 5);
    PutNumber(bag, "HasNetworkSelectionSupport", 0);
    PutText(bag, "InfoPlugin", "DeviceInfoLib.plugin");
    PutText(bag, "SimEntry", "GetSimAdapterPlugin");
    PutText(bag, "NetworkTypeGprs", "1;2");
    Devices::InfoSettings info;
    info.LoadFromDataBag(bag);
    EXPECT_TRUE(info.m_bHasNetworkModeSupport);
    EXPECT_FALSE(info.m_bHasNetworkSelectionSupport);
    EXPECT_EQ(L"DeviceInfoLib.plugin", info.m_strInfoPlugin);
    EXPECT_EQ(L"GetSimAdapterPlugin", info.m_strSimEntry);

    DeviceSettingsDataBag second = MandatoryInfoBag();
    PutNumber(second, "NetworkModeFull", 99);
    PutNumber(second, "SignalError", 77);
    PutText(second, "NetworkTypeEdge", "2;3");
    info.LoadFromDataBag(second);
    EXPECT_EQ(12u, info.m_NetworkModes[Devices::NetworkModeFull]);
    EXPECT_EQ(77u, info.m_pSignalStrength->m_uSignalError);
    EXPECT_EQ(Devices::NetworkTypeGprs, info.GetNetworkTypeFromMapping("2"));
    EXPECT_EQ(Devices::NetworkTypeEdge, info.GetNetworkTypeFromMapping("3"));
}

TEST(InfoSettingsTest, NetworkTypeTextsMapExactlyAndTheEarlierKeyWins)
{
    DeviceSettingsDataBag bag = MandatoryInfoBag();
    PutText(bag, "NetworkTypeGprs", "1;2");
    PutText(bag, "NetworkTypeEdge", ";2;;3;");
    PutText(bag, "NetworkTypeHSDPA", "HSPA");
    PutText(bag, "NetworkTypeHSUPA", "HSPA;HSUPA");
    PutText(bag, "NetworkTypeNoService", "NONE");
    PutText(bag, "NetworkTypeLTE", "LTE");
    Devices::InfoSettings info;
    info.LoadFromDataBag(bag);
    struct Case
    {
        const char* text;
        Devices::NetworkType type;
    } cases[] = {
        {"1", Devices::NetworkTypeGprs},     {"2", Devices::NetworkTypeGprs},   {"3", Devices::NetworkTypeEdge},
        {"4", Devices::NetworkTypeUnknown},  {" 2", Devices::NetworkTypeUnknown}, {"", Devices::NetworkTypeUnknown},
        {"HSPA", Devices::NetworkTypeHsdpa}, {"HSUPA", Devices::NetworkTypeHsupa}, {"hspa", Devices::NetworkTypeUnknown},
        {"NONE", Devices::NetworkTypeNoService}, {"LTE", Devices::NetworkTypeLte},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.type, info.GetNetworkTypeFromMapping(k.text)) << "'" << k.text << "'";
    EXPECT_EQ(2051u, static_cast<unsigned int>(Devices::NetworkTypeHsdpa));
    EXPECT_EQ(2050u, static_cast<unsigned int>(Devices::NetworkTypeHsupa));
}

TEST(CustomSignalStrengthTest, LevelsAreInclusiveUpperBoundsInTheGivenOrder)
{
    const Devices::CustomSignalStrength scale("0;10;20;31", 99);
    struct Case
    {
        unsigned int raw, percent;
    } cases[] = {{0, 0},   {1, 33},   {10, 33},  {11, 66}, {20, 66}, {21, 99},
                 {31, 99}, {32, 100}, {98, 100}, {99, 0},  {100, 100}, {0xFFFFFFFF, 100}};
    for (const Case& k : cases)
        EXPECT_EQ(k.percent, scale.GetSignalStrength(k.raw)) << k.raw;
    EXPECT_TRUE(scale.IsSignalError(99));
    EXPECT_FALSE(scale.IsSignalError(98));

    struct Levels
    {
        const char* levels;
        unsigned int raw, percent;
    } others[] = {
        {";;0;10;;20;31;", 15, 66},         // empty pieces dropped
        {"5", 1, 0},                        // one level
        {"", 1, 0},                         // none
        {" 4;x;9", 3, 0},                   // blanks skipped: 3 <= 4 at index 0
        {" 4;x;9", 5, 100},                 // "x" reads as 0; step 50, 5 <= 9 at index 2
        {"30;10", 20, 0},                   // not sorted: 20 <= 30 first
        // Too many digits hold at the largest level (wrapping would read
        // the middle level as 7).
        {"0;4294967303;4294967295", 100, 50},
    };
    for (const Levels& k : others)
        EXPECT_EQ(k.percent, Devices::CustomSignalStrength(k.levels, 1000).GetSignalStrength(k.raw))
            << "'" << k.levels << "' " << k.raw;
}

} // namespace
