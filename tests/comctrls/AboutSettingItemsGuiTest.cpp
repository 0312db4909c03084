// The About page over a scripted modem found by the device core: the
// application's facts, the modem's (IMEI padded, IMSI, firmware), the
// numbers read from the SIM on the thread pool (+CNUM, ICCID), and what a
// SIM swap does to them.
#include "CommonSettingsFixture.h"

#include "UI/plugins/comctrls/about/LabeledAboutSettingItem.h"
#include "UI/plugins/comctrls/about/SimQuerySettingItem.h"
#include "UI/toolkit/controls/App.h"
#include "connection/ConnectionProfilesManager.h"
#include "connection/UserSettings.h"
#include "support/Gate.h"

#include <atomic>

namespace {

using kxtest::CommonSettingsFixture;
using UICommonCtrls::LabeledAboutSettingItem;

// Identity of the program as the shell publishes it.
class IdentityScope
{
public:
    IdentityScope() : m_Saved(UIKit::App::m_identity)
    {
        UIKit::App::m_identity.m_strCompanyName = L"Kx Company";
        UIKit::App::m_identity.m_strVersion = L"2.1.0.7";
        UIKit::App::m_identity.m_strCopyright = L"(c) Kx";
        UIKit::App::m_identity.m_strWebSite = L"";
    }
    ~IdentityScope() { UIKit::App::m_identity = m_Saved; }

private:
    UIKit::App::Identity m_Saved;
};

LabeledAboutSettingItem& Entry(CommonSettingsFixture& t, const wchar_t* key)
{
    UIKit::SettingItemPtr item = t.Item(key);
    EXPECT_TRUE(item) << Toolkit::UTF8::ToUTF8(key);
    return dynamic_cast<LabeledAboutSettingItem&>(*item);
}

// What a fill of the row shows: its value, or "(hidden)".
std::wstring Shown(CommonSettingsFixture& t, const wchar_t* key)
{
    LabeledAboutSettingItem& entry = Entry(t, key);
    return t.Fill<UIKit::LabeledListItemCtrl>(entry) ? std::wstring(entry.GetValue()) : L"(hidden)";
}

// A SIM entry filled until its background read has answered.
std::wstring ReadFromSim(CommonSettingsFixture& t, const wchar_t* key)
{
    auto& entry = dynamic_cast<UICommonCtrls::SimQuerySettingItem&>(*t.Item(key));
    entry.Initialize();
    EXPECT_TRUE(t.Pump([&] { return !entry.IsQueryPending(); })) << Toolkit::UTF8::ToUTF8(key);
    return Shown(t, key);
}

// A scripted modem plugged and selected once the device has read its IMSI.
UIKit::DCControler::DevicePtr PlugSim(CommonSettingsFixture& t, kxtest::ScriptedModem& modem,
                                      unsigned long long serial)
{
    t.Plug(3, modem, serial);
    EXPECT_TRUE(t.Pump([&] {
        UIKit::DCControler::DevicePtr device = t.controller->GetSelectedDevice();
        return device && device->GetImsi() != 0;
    }));
    return t.controller->GetSelectedDevice();
}

TEST(AboutSettingItemsGuiTest, WithoutAModemOnlyTheApplicationsFactsAreListed)
{
    KX_REQUIRE_GUI();
    IdentityScope identity;
    CommonSettingsFixture t;
    ASSERT_TRUE(t.loaded);
    UIKit::SettingItemPtr about = t.Item(L"CommonCtrls::About");
    ASSERT_TRUE(about);
    EXPECT_EQ(13u, about->GetItems().size()) << "the sample pack places every About entry";

    EXPECT_EQ(L"Kx Company", Shown(t, L"CommonCtrls::AboutCompany"));
    EXPECT_EQ(L"2.1.0.7", Shown(t, L"CommonCtrls::AboutSWVersion"));
    EXPECT_EQ(L"(hidden)", Shown(t, L"CommonCtrls::AboutWEBSite")) << "an empty value is not listed";
    EXPECT_EQ(L"(c) Kx", t.Item(L"CommonCtrls::AboutCopyright")->GetLabel());
    for (const wchar_t* key : {L"CommonCtrls::AboutIMEI", L"CommonCtrls::AboutIMSI", L"CommonCtrls::AboutMSIDSN",
                               L"CommonCtrls::AboutICCID", L"CommonCtrls::AboutAPN", L"CommonCtrls::AboutModel"})
        EXPECT_EQ(L"(hidden)", Shown(t, key)) << Toolkit::UTF8::ToUTF8(key);
}

// The phone number, the ICCID and the APN belong to one SIM: another SIM
// in the same modem shows its own, never the first one's.
TEST(AboutSettingItemsGuiTest, TheModemsFactsAndTheSimsNumbersFollowASimSwap)
{
    KX_REQUIRE_GUI();
    CommonSettingsFixture t(true);
    ASSERT_TRUE(t.loaded);
    kxtest::ScriptedModem modem;
    UIKit::DCControler::DevicePtr device = PlugSim(t, modem, 35);
    ASSERT_TRUE(device);

    EXPECT_EQ(L"000000000000035", Shown(t, L"CommonCtrls::AboutIMEI"));
    EXPECT_EQ(L"1010123456789", Shown(t, L"CommonCtrls::AboutIMSI"));
    EXPECT_EQ(L"KX-100", Shown(t, L"CommonCtrls::AboutModel"));
    EXPECT_EQ(L"+1-555-123-4567", ReadFromSim(t, L"CommonCtrls::AboutMSIDSN"));
    EXPECT_EQ(L"89010100000000000000", ReadFromSim(t, L"CommonCtrls::AboutICCID"));

    // Another SIM: the modem answers for it, and the device has read its
    // IMSI.
    modem.WithState([](kxtest::ModemState& st) {
        st.imsi = "001010999999999";
        st.iccid = "89010100000000000099";
        st.msisdn = "+15559876543";
    });
    device->SetImsi(1010999999999ULL);
    EXPECT_EQ(L"1010999999999", Shown(t, L"CommonCtrls::AboutIMSI"));
    EXPECT_EQ(L"+1-555-987-6543", ReadFromSim(t, L"CommonCtrls::AboutMSIDSN"));
    EXPECT_EQ(L"89010100000000000099", ReadFromSim(t, L"CommonCtrls::AboutICCID"));

    // The modem goes: nothing of its SIM stays on the page.
    t.controller->DropDevice(35);
    ASSERT_TRUE(t.Pump([&] { return !t.controller->GetSelectedDevice(); }));
    EXPECT_EQ(L"(hidden)", Shown(t, L"CommonCtrls::AboutICCID"));
    EXPECT_EQ(L"(hidden)", Shown(t, L"CommonCtrls::AboutMSIDSN"));
    EXPECT_EQ(L"", Entry(t, L"CommonCtrls::AboutICCID").GetValue());
    EXPECT_EQ(L"", Entry(t, L"CommonCtrls::AboutMSIDSN").GetValue());
}

// The APN row shows the default profile of the modem and SIM in use; a SIM
// without one shows none, never the previous SIM's, and the row goes with
// the modem.
TEST(AboutSettingItemsGuiTest, TheApnIsTheSimsOwn)
{
    KX_REQUIRE_GUI();
    CommonSettingsFixture t(true);
    ASSERT_TRUE(t.loaded);
    kxtest::SingletonScope<Connection::ConnectionProfilesManager> profiles(
        Connection::ConnectionProfilesManager::Create());
    kxtest::SingletonScope<Connection::UserSettings> preferences(new Connection::UserSettings);
    kxtest::ScriptedModem modem;
    UIKit::DCControler::DevicePtr device = PlugSim(t, modem, 37);
    ASSERT_TRUE(device);
    EXPECT_EQ(L"(hidden)", Shown(t, L"CommonCtrls::AboutAPN")) << "no profile yet";
    Connection::ConnectionProfilePtr first(
        new Connection::ConnectionProfile(L"First", L"Op", L"first.apn", L"", L"", L"", L"", L""));
    ASSERT_TRUE(preferences->SetDefaultProfile(device->GetUid(), device->GetImsi(), first));
    EXPECT_EQ(L"first.apn", Shown(t, L"CommonCtrls::AboutAPN"));

    device->SetImsi(1010999999999ULL);
    EXPECT_EQ(L"(hidden)", Shown(t, L"CommonCtrls::AboutAPN")) << "the first SIM's APN stayed";
    Connection::ConnectionProfilePtr second(
        new Connection::ConnectionProfile(L"Second", L"Op", L"second.apn", L"", L"", L"", L"", L""));
    ASSERT_TRUE(preferences->SetDefaultProfile(device->GetUid(), device->GetImsi(), second));
    EXPECT_EQ(L"second.apn", Shown(t, L"CommonCtrls::AboutAPN"));

    t.controller->DropDevice(37);
    ASSERT_TRUE(t.Pump([&] { return !t.controller->GetSelectedDevice(); }));
    EXPECT_EQ(L"(hidden)", Shown(t, L"CommonCtrls::AboutAPN"));
    EXPECT_EQ(L"", Entry(t, L"CommonCtrls::AboutAPN").GetValue());
}

// The settings tree drops its items while a read is under way: the late
// answer reaches nobody (under ASan a use of the freed entry fails).
TEST(AboutSettingItemsGuiTest, AnAnswerAfterTheEntryWentReachesNobody)
{
    KX_REQUIRE_GUI();
    CommonSettingsFixture t(true);
    ASSERT_TRUE(t.loaded);
    // The modem's thread passes the gate and then says it answered: both
    // outlive the modem, whatever fails below.
    devtest::Gate gate;
    gate.Close();
    std::atomic<bool> answered{false};
    kxtest::ScriptedModem modem;
    modem.On("AT+CRSM=176,12258,0,0,10", [&](const kxtest::ModemCommand&, kxtest::ModemState&) {
        gate.Pass();
        answered = true;
        return kxtest::ModemReply().Line("+CRSM: 144,0,\"98101000000000000000\"").Ok();
    });
    ASSERT_TRUE(PlugSim(t, modem, 36));
    {
        UIKit::SettingItemPtr iccid = t.Item(L"CommonCtrls::AboutICCID");
        iccid->Initialize();
        ASSERT_TRUE(dynamic_cast<UICommonCtrls::SimQuerySettingItem&>(*iccid).IsQueryPending());
        ASSERT_TRUE(gate.WaitSomeoneWaits());
        t.settings->UnloadSettingItemFromPlugins();
    }
    gate.Open();
    ASSERT_TRUE(t.Pump([&] { return answered.load(); }));
    // The answer's way back to the pool worker.
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(500));
    t.settings->LoadSettingItemFromPlugins();
}

} // namespace
