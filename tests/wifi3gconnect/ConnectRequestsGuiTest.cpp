// Connect and disconnect requests of the connect plug-in over the real
// network choice: the progress its views receive, the roaming answer, the
// error screens of a failed mobile connection, and a Wi-Fi attempt's end
// with the profile kept or deleted.
#include "wifi3gconnect/ConnectFixture.h"

#include "UI/plugins/wifi3gconnect/ConnectionOperation.h"
#include "UI/plugins/wifi3gconnect/ErrorController.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "preferences/AppPreferences.h"

namespace kxtest {
namespace {

using kxvoravtest::ConnectScript;
using kxvoravtest::TestNetworkPtr;

class ConnectRequestsGuiTest : public ConnectGuiTest
{
protected:
    TestNetworkPtr AddModem(const std::wstring& key, const ConnectScript& script, bool roaming = false)
    {
        TestNetworkPtr modem(new kxvoravtest::TestNetwork(key, VoravEzivazo::TechnologyModem | 0x801, 50, roaming));
        modem->SetScript(script);
        Monitor(VoravEzivazo::TechnologyModem).Add(modem);
        return modem;
    }
    TestNetworkPtr AddWifi(const std::wstring& ssid, const ConnectScript& script)
    {
        TestNetworkPtr wifi(new kxvoravtest::TestNetwork(L"wifi-" + ssid, VoravEzivazo::TechnologyWifi | 0x8000, 50,
                                                           false, false, ssid));
        wifi->SetScript(script);
        Monitor(VoravEzivazo::TechnologyWifi).Add(wifi);
        return wifi;
    }
    void StoreProfile(const std::wstring& ssid)
    {
        ASSERT_TRUE(Profiles().CreateProfile(Wifi::ConnectionProfile(false, ssid, Wifi::MacAddr(), Wifi::Wpa2Psk,
                                                                     Wifi::Ccmp, false, 0, L"pass phrase",
                                                                     Wifi::NoSmartClient, L"", L"", false)));
    }
    bool HasProfile(const std::wstring& ssid)
    {
        Wifi::ConnectionProfilesManager::ProfileList list;
        Profiles().GetProfiles(ssid, list);
        return !list.empty();
    }
    bool ConnectedBefore(const std::wstring& ssid)
    {
        Preferences::AppPreferencesPtr hive =
            Preferences::AppPreferences::Open(Wifi3GConnect::NetworkConnectionOperation::c_strNetworkConnectionHive);
        return hive && hive->ContainsKey(Toolkit::UTF8::ToUTF8(ssid));
    }
    // The Wi-Fi attempt is over when the list may be used again.
    bool WifiAttemptOver()
    {
        return PumpUntil([&] { return Main()->IsWifiConnectionAllowed(); }, std::chrono::milliseconds(20000));
    }
    Wifi3GConnect::MainController::Wifi3GState Current()
    {
        std::vector<Wifi3GConnect::MainController::Wifi3GState> stack = Main()->GetStateStack();
        return stack.empty() ? Wifi3GConnect::MainController::NoScreen : stack.back();
    }
};

// The views see each step once (a repeated step folded, Connected passed
// on each time), the modem network becomes the one the panels show; a
// disconnection gives Disconnecting, Disconnected and a list change.
TEST_F(ConnectRequestsGuiTest, MobileConnectionProgressReachesTheViews)
{
    Start();
    ConnectScript script;
    script.statuses = {VoravEzivazo::Init, VoravEzivazo::Dialing, VoravEzivazo::Dialing, VoravEzivazo::Connected,
                       VoravEzivazo::Connected};
    TestNetworkPtr modem = AddModem(L"modem-1", script);
    ViewRecorder views(*Vorav());

    EXPECT_TRUE(Main()->Request3GConnection());
    ASSERT_TRUE(views.WaitFor("progress modem-1 8", 2));
    EXPECT_EQ((std::vector<std::string>{"progress modem-1 1", "progress modem-1 3", "progress modem-1 8",
                                        "progress modem-1 8"}),
              views.Lines("progress"));
    ASSERT_TRUE(Vorav()->GetMobileNetwork());
    EXPECT_EQ(L"modem-1", std::wstring(Vorav()->GetMobileNetwork()->GetKey()));
    EXPECT_EQ(1, modem->Connects());

    EXPECT_TRUE(Main()->RequestDisconnection());
    ASSERT_TRUE(views.WaitFor("progress modem-1 13"));
    ASSERT_TRUE(views.WaitFor("changed 2"));
    const std::vector<std::string> lines = views.Lines();
    auto disconnected = std::find(lines.begin(), lines.end(), "progress modem-1 13");
    EXPECT_NE(lines.end(), std::find(lines.begin(), disconnected, "progress modem-1 11"));
    EXPECT_NE(lines.end(), std::find(disconnected, lines.end(), "changed 2"));
    EXPECT_FALSE(modem->IsConnected());
}

// The roaming question is answered at once from the user's setting: a
// roaming modem connects only while roaming connections are allowed; a
// refusal ends on the error screen of a failed connection.
TEST_F(ConnectRequestsGuiTest, RoamingModemFollowsTheUsersSetting)
{
    Start();
    TestNetworkPtr modem = AddModem(L"modem-r", ConnectScript(), true);

    Settings().EnableConnectionsInRoaming(false);
    ASSERT_TRUE(Main()->Request3GConnection());
    ASSERT_TRUE(PumpUntil([&] { return Current() == Wifi3GConnect::MainController::ConnectionErrorState; },
                          std::chrono::milliseconds(20000)));
    EXPECT_FALSE(modem->IsConnected());
    EXPECT_EQ(Text("LB_ICONNECT_ERROR"), Main()->GetTitleText());
    EXPECT_TRUE(PumpUntil([&] { return Modal(); }));
    Main()->doFlush();
    EXPECT_TRUE(PumpUntil([&] { return !Modal(); }));

    Settings().EnableConnectionsInRoaming(true);
    ASSERT_TRUE(Main()->Request3GConnection());
    EXPECT_TRUE(PumpUntil([&] { return modem->IsConnected(); }, std::chrono::milliseconds(20000)));
}

// A failed mobile connection names what failed; the screen is modal until
// confirmed, which goes back to the main screen.
TEST_F(ConnectRequestsGuiTest, FailedMobileConnectionShowsItsError)
{
    Start();
    struct Case
    {
        VoravEzivazo::ConnectionError error;
        const char* message;
        const wchar_t* names;  // what the sample pack's text must name, or null
    };
    const Case cases[] = {
        {VoravEzivazo::ModemInitFailed, "LB_ICONNECT_ERROR_INITMODEM", nullptr},
        // Each dial-up cause with what to do about it, and the access
        // point name only where the call was not taken.
        {VoravEzivazo::DialingFailed, "LB_ICONNECT_ERROR_NO_ANSWER", L"access point name"},
        {VoravEzivazo::AuthenticationFailed, "LB_ICONNECT_ERROR_AUTHENT", L"password"},
        {VoravEzivazo::DialupProgramMissing, "LB_ICONNECT_ERROR_PPP_MISSING", L"install the package ppp"},
        {VoravEzivazo::DialupNotPermitted, "LB_ICONNECT_ERROR_PPP_RIGHTS", L"sudo rule"},
        {VoravEzivazo::LineCut, "LB_ICONNECT_ERROR_LINE_CUT", L"hung up"},
        {VoravEzivazo::ModemPortUnavailable, "LB_ICONNECT_ERROR_PORT", L"another program"},
        {VoravEzivazo::GeneralFailure, "LB_ICONNECT_ERROR_EXPLANATION", nullptr},
        // The missing sudo rule, and where Help gives it; not the APN.
        {VoravEzivazo::AdminCredentialsRefused, "LB_ICONNECT_ERROR_SUDO_RULE", L"sudo rule"},
        // No pack binds the no-profile screen here: the text says where a
        // profile is added, not to try again.
        {VoravEzivazo::NoProfile, "LB_ICONNECT_ERROR_NO_PROFILE", L"Connection profiles"},
    };
    TestNetworkPtr modem = AddModem(L"modem-e", ConnectScript());
    Main()->SetVisible(true);
    Main()->doMakeScreenAndDisplay(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        modem->SetScript(ConnectScript::Fails(c.error));
        ASSERT_TRUE(Main()->Request3GConnection());
        ASSERT_TRUE(PumpUntil([&] { return Current() == Wifi3GConnect::MainController::ConnectionErrorState; },
                              std::chrono::milliseconds(20000)));
        EXPECT_EQ(Text(c.message), Main()->GetMessageText());
        const std::wstring shown(Main()->GetMessageText());
        if (c.names) {
            EXPECT_NE(std::wstring::npos, shown.find(c.names)) << shown;
        }
        if (c.error == VoravEzivazo::AdminCredentialsRefused || c.error == VoravEzivazo::DialupNotPermitted) {
            EXPECT_NE(std::wstring::npos, shown.find(L"What you need")) << shown;
        }
        // A new profile needs one; elsewhere only a call not taken does.
        if (c.error != VoravEzivazo::DialingFailed && c.error != VoravEzivazo::NoProfile) {
            EXPECT_EQ(std::wstring::npos, shown.find(L"access point")) << shown;
        }
        EXPECT_TRUE(PumpUntil([&] { return Modal(); }));
        Main()->doFlush();
        EXPECT_EQ(L"Wifi3GConnect::MainScreen", std::wstring(Main()->GetReturnScreenName()));
        EXPECT_EQ(4, Main()->GetReturnAnimation());
        EXPECT_TRUE(PumpUntil([&] { return !Modal(); }));
        EXPECT_EQ(std::vector<Wifi3GConnect::MainController::Wifi3GState>{
                      Wifi3GConnect::MainController::MainScreenState},
                  Main()->GetStateStack());
    }
}

// With the pack's no-profile screen bound (the sample GSM settings' event),
// a SIM without a profile is led there, not to an error screen: once
// however many failures come while it is current, and again after its
// sequence was left (its Cancel).
TEST_F(ConnectRequestsGuiTest, MobileConnectionWithoutAProfileOffersOne)
{
    Start();
    f->LoadEvents(L"gsmsettings");
    RecordingStatePtr offer =
        f->AddState(L"UIGsmSettings::TActivateNoProfileState", L"NoProfile", L"UIGsmSettings::NoProfileState");
    TestNetworkPtr modem = AddModem(L"modem-n", ConnectScript::Fails(VoravEzivazo::NoProfile));
    Main()->SetVisible(true);
    Main()->doMakeScreenAndDisplay(nullptr);
    const auto noError = [&] {
        return Current() == Wifi3GConnect::MainController::MainScreenState && !Modal();
    };

    ASSERT_TRUE(Main()->Request3GConnection());
    ASSERT_TRUE(PumpUntil([&] { return offer->activations == 1; }, std::chrono::milliseconds(20000)));
    EXPECT_TRUE(noError());
    Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>();
    ASSERT_TRUE(sequences->GetCurrentSequence());
    EXPECT_EQ(L"NoProfile", std::wstring(sequences->GetCurrentSequence()->GetName()));

    // A second failure while it is current: nothing more shown.
    Main()->Connection3GFailed(VoravEzivazo::NoProfile);
    EXPECT_EQ(1, offer->activations);
    EXPECT_TRUE(noError());

    // Left, as its Cancel does: the next failure leads there again.
    sequences->PreviousSequence(4);
    Main()->Connection3GFailed(VoravEzivazo::NoProfile);
    EXPECT_EQ(2, offer->activations);
    EXPECT_TRUE(noError());
    EXPECT_EQ(1, modem->Connects());
}

// A network that never connected loses the profile of a failed attempt
// (so the key is asked again); its first success is recorded, after which
// a failure keeps the profile. Each failure ends the list's attempt and
// shows the Wi-Fi error; Escape on it leaves the modal state too.
TEST_F(ConnectRequestsGuiTest, WifiAttemptKeepsOrDeletesTheProfile)
{
    Start();
    ViewRecorder views(*Main());
    TestNetworkPtr wifi = AddWifi(L"home", ConnectScript::Fails(VoravEzivazo::AuthenticationFailed));
    StoreProfile(L"home");

    EXPECT_TRUE(Main()->RequestWIFIConnection(wifi));
    ASSERT_TRUE(views.WaitFor("cancel"));
    ASSERT_TRUE(WifiAttemptOver());
    EXPECT_FALSE(HasProfile(L"home"));
    EXPECT_FALSE(ConnectedBefore(L"home"));
    // The error screen comes from the GUI thread's loop, after the attempt.
    EXPECT_TRUE(PumpUntil([&] { return Modal(); }));
    EXPECT_EQ(Text("LB_ICONNECT_ERROR_WIFI_FAILED"), Main()->GetErrorController()->GetMessageText());
    Main()->GetErrorController()->doRollback();
    EXPECT_TRUE(PumpUntil([&] { return !Modal(); }));
    EXPECT_EQ(4, Main()->GetErrorController()->GetReturnAnimation());

    StoreProfile(L"home");
    wifi->SetScript(ConnectScript());
    EXPECT_TRUE(Main()->RequestWIFIConnection(wifi));
    ASSERT_TRUE(PumpUntil([&] { return wifi->IsConnected(); }, std::chrono::milliseconds(20000)));
    ASSERT_TRUE(WifiAttemptOver());
    EXPECT_TRUE(ConnectedBefore(L"home"));

    // Connected already: nothing to try, the list only hears the end.
    EXPECT_TRUE(Main()->RequestWIFIConnection(wifi));
    EXPECT_TRUE(views.WaitFor("cancel", 2));
    EXPECT_EQ(2, wifi->Connects());

    ASSERT_TRUE(Main()->RequestDisconnection());
    ASSERT_TRUE(PumpUntil([&] { return !wifi->IsConnected(); }, std::chrono::milliseconds(20000)));
    wifi->SetScript(ConnectScript::Fails(VoravEzivazo::AuthenticationFailed));
    EXPECT_TRUE(Main()->RequestWIFIConnection(wifi));
    ASSERT_TRUE(views.WaitFor("cancel", 3));
    ASSERT_TRUE(WifiAttemptOver());
    EXPECT_TRUE(HasProfile(L"home"));
    EXPECT_TRUE(PumpUntil([&] { return Modal(); }));
    Main()->GetErrorController()->doFlush();
    EXPECT_TRUE(PumpUntil([&] { return !Modal(); }));
}

} // namespace
} // namespace kxtest
