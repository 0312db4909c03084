// The Wi-Fi key request as the network choice makes it (on a worker of its
// own, through the manager's listeners): an open network gets its profile
// at once, a protected one waits for the key screen's answer. Each answer
// ends only the request waiting; without a key screen, at Stop or when the
// application closes, a request ends cancelled instead of waiting for
// ever. Keys reach the profile store only, never the log.
#include "wifi3gconnect/ConnectFixture.h"

#include "UI/plugins/wifi3gconnect/WifiProfileEditScreen.h"
#include "UI/toolkit/controls/AppController.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "support/LogCapture.h"

#include <future>

namespace kxtest {
namespace {

using kxvoravtest::TestNetworkPtr;

const wchar_t* const c_szKeyScreen = L"Wifi3GConnect::WifiProfileEditScreen";
constexpr std::chrono::milliseconds c_Bound(20000);

class KeyRequestGuiTest : public ConnectGuiTest
{
protected:
    TestNetworkPtr Network(const std::wstring& ssid, VoravEzivazo::NetworkProtection protection)
    {
        TestNetworkPtr wifi(new kxvoravtest::TestNetwork(L"wifi-" + ssid, VoravEzivazo::TechnologyWifi | 0x8000, 50,
                                                         false, false, ssid, protection));
        Monitor(VoravEzivazo::TechnologyWifi).Add(wifi);
        return wifi;
    }
    // The network choice asks on a thread of its own; the future gives
    // the profile name it got.
    std::future<std::wstring> Ask(TestNetworkPtr network, const std::wstring& stored = std::wstring())
    {
        return std::async(std::launch::async, [this, network, stored] {
            TString<wchar_t> name(stored);
            Manager().OnConnectionProfileRequested(*network, name);
            return std::wstring(name);
        });
    }
    bool Ended(std::future<std::wstring>& request)
    {
        return PumpUntil([&] { return request.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                         c_Bound);
    }
    bool KeyScreenShown()
    {
        return PumpUntil(
            [&] {
                UIKit::ScreenCtrl* screen = Toolkit::Instance<UIKit::ScreenManager>()->Get(c_szKeyScreen);
                return screen && m_pDashboard->GetCurrentRunningScreen() == screen && Main()->IsProfileRequestWaiting();
            },
            c_Bound);
    }
    Wifi::ConnectionProfilePtr Stored(const std::wstring& ssid)
    {
        Wifi::ConnectionProfilesManager::ProfileList list;
        Profiles().GetProfiles(ssid, list);
        return list.empty() ? Wifi::ConnectionProfilePtr() : list.front();
    }
};

// An open network: no question, a profile named after it.
TEST_F(KeyRequestGuiTest, OpenNetworkGetsItsProfileAtOnce)
{
    Start();
    auto request = Ask(Network(L"cafe", VoravEzivazo::ProtectionNone));
    ASSERT_TRUE(Ended(request));
    EXPECT_EQ(L"cafe", request.get());
    Wifi::ConnectionProfilePtr profile = Stored(L"cafe");
    ASSERT_TRUE(profile);
    EXPECT_EQ(Wifi::Open, profile->GetAuthenticationMode());
    EXPECT_TRUE(profile->GetKey().empty());
    EXPECT_FALSE(Main()->IsProfileRequestWaiting());
}

// A protected network the Wi-Fi library does not know proposes shared WEP;
// the key typed is stored, and the key screen's OK leaves modal mode. A
// cancelled entry stores nothing. No key appears in the log.
TEST_F(KeyRequestGuiTest, ProtectedNetworkAsksForTheKey)
{
    Start();
    TestNetworkPtr wifi = Network(L"office", 5);
    auto request = Ask(wifi);
    ASSERT_TRUE(KeyScreenShown());
    ASSERT_TRUE(Main()->GetEditedProfile());
    EXPECT_EQ(L"office", std::wstring(Main()->GetEditedProfile()->GetSSID()));
    EXPECT_EQ(Wifi::Shared, Main()->GetEditedProfile()->GetAuthenticationMode());
    EXPECT_EQ(Wifi::Wep40, Main()->GetEditedProfile()->GetEncryptionMode());
    EXPECT_TRUE(Modal());
    Main()->ProfileEditionEnded(L"s3cret-Key;9", L"", L"", true);
    Main()->doFlush();
    ASSERT_TRUE(Ended(request));
    EXPECT_EQ(L"office", request.get());
    EXPECT_TRUE(PumpUntil([&] { return !Modal(); }));
    ASSERT_TRUE(Stored(L"office"));
    EXPECT_EQ(L"s3cret-Key;9", std::wstring(Stored(L"office")->GetKey()));
    EXPECT_FALSE(Main()->GetEditedProfile());

    TestNetworkPtr other = Network(L"lab", 5);
    auto cancelled = Ask(other);
    ASSERT_TRUE(KeyScreenShown());
    Main()->ProfileEditionEnded(L"", L"", L"", false);
    Main()->doRollback();
    ASSERT_TRUE(Ended(cancelled));
    EXPECT_EQ(L"", cancelled.get());
    EXPECT_FALSE(Stored(L"lab"));
    EXPECT_FALSE(Log().Contains(L"s3cret-Key"));
}

// OK then Enter: the second answer finds no request waiting and is
// dropped; the next request waits for its own answer.
TEST_F(KeyRequestGuiTest, AnswerEndsOnlyTheRequestWaiting)
{
    Start();
    auto first = Ask(Network(L"one", 5));
    ASSERT_TRUE(KeyScreenShown());
    Main()->ProfileEditionEnded(L"first key", L"", L"", true);
    Main()->ProfileEditionEnded(L"", L"", L"", false);
    Main()->doFlush();
    ASSERT_TRUE(Ended(first));
    EXPECT_EQ(L"one", first.get());

    auto second = Ask(Network(L"two", 5));
    ASSERT_TRUE(KeyScreenShown());
    EXPECT_EQ(std::future_status::timeout, second.wait_for(std::chrono::milliseconds(0)));
    Main()->ProfileEditionEnded(L"second key", L"", L"", true);
    Main()->doFlush();
    ASSERT_TRUE(Ended(second));
    EXPECT_EQ(L"two", second.get());
    ASSERT_TRUE(Stored(L"two"));
    EXPECT_EQ(L"second key", std::wstring(Stored(L"two")->GetKey()));
}

// A pack without a key screen: the request ends cancelled at once, said in
// the log, and the modal state is not entered.
TEST_F(KeyRequestGuiTest, WithoutAKeyScreenTheRequestEndsCancelled)
{
    Start(false);
    auto request = Ask(Network(L"nokey", 5));
    ASSERT_TRUE(Ended(request));
    EXPECT_EQ(L"", request.get());
    EXPECT_TRUE(Log().Contains(L"no Wi-Fi key screen"));
    EXPECT_FALSE(Modal());
    EXPECT_TRUE(Main()->GetStateStack().empty());
}

// The plug-in stops while a worker waits for a key: Stop answers it
// cancelled first and returns within a bound, and the worker ends.
TEST_F(KeyRequestGuiTest, StopWhileAKeyRequestWaits)
{
    Start();
    auto request = Ask(Network(L"late", 5));
    ASSERT_TRUE(KeyScreenShown());
    Wifi3GConnect::MainControllerPtr controller = Main();
    // Would Stop wait for the worker, the watchdog's answer releases both
    // and the time taken shows it.
    std::promise<void> stopped;
    std::future<void> stoppedSeen = stopped.get_future();
    std::thread watchdog([&] {
        if (stoppedSeen.wait_for(std::chrono::seconds(10)) == std::future_status::timeout)
            controller->ProfileEditionEnded(L"", L"", L"", false);
    });
    const auto begin = std::chrono::steady_clock::now();
    Stop();
    const auto took = std::chrono::steady_clock::now() - begin;
    stopped.set_value();
    watchdog.join();
    EXPECT_LT(took, std::chrono::seconds(5));
    ASSERT_TRUE(Ended(request));
    EXPECT_EQ(L"", request.get());
    EXPECT_FALSE(Stored(L"late"));
}

// The application closes while a worker waits for a key: the stopping
// notice answers it before anything else stops.
TEST_F(KeyRequestGuiTest, ClosingAnswersAWaitingKeyRequest)
{
    Start();
    auto request = Ask(Network(L"closing", 5));
    ASSERT_TRUE(KeyScreenShown());
    Toolkit::Instance<UIKit::AppController>()->DispatchAppStopping();
    ASSERT_TRUE(Ended(request));
    EXPECT_EQ(L"", request.get());
}

} // namespace
} // namespace kxtest

namespace kxtest {
namespace {

class KeyScreenGuiTest : public KeyRequestGuiTest
{
protected:
    Wifi3GConnect::WifiProfileEditScreen* Screen()
    {
        return dynamic_cast<Wifi3GConnect::WifiProfileEditScreen*>(
            Toolkit::Instance<UIKit::ScreenManager>()->Get(c_szKeyScreen));
    }
    template <class T>
    T* Child(const wchar_t* name)
    {
        return UIKit::Util::FindControl<T>(Screen(), name, true);
    }
    void Press(const wchar_t* button)
    {
        wxWindow* window = Child<UIKit::ButtonCtrl>(button);
        ASSERT_NE(nullptr, window);
        wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, window->GetId());
        click.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(click);
    }
    // A fresh showing: OK disabled until the key is typed; then OK.
    bool TypeAndConfirm(const wchar_t* key)
    {
        auto* ok = Child<UIKit::ButtonCtrl>(L"OK");
        if (!ok || ok->IsEnabled())
            return false;
        Child<UIKit::EditTextCtrl>(L"PasswordEdit")->SetControlLabel(key);
        if (!PumpUntil([&] { return ok->IsEnabled(); }))
            return false;
        Press(L"OK");
        return true;
    }
    // The key screen shown for `ssid`: a screen still up from the last
    // request counts only once this request has filled it.
    bool KeyScreenShownFor(const wchar_t* ssid)
    {
        if (!KeyScreenShown())
            return false;
        return PumpUntil(
            [&] {
                auto* name = Child<UIKit::EditTextCtrl>(L"NameEdit");
                return name && std::wstring(name->GetControlLabel()) == ssid;
            },
            c_Bound);
    }
};

// The pack's key screen: the name read-only, OK only with a key; the key
// as typed reaches the store, not the log; OK pressed twice (Enter, then
// a click) answers once.
TEST_F(KeyScreenGuiTest, TheKeyTypedIsTheAnswerGivenOnce)
{
    Start(true, ManualStrategy(), true);
    auto request = Ask(Network(L"office", 5));
    ASSERT_TRUE(KeyScreenShown());
    ASSERT_NE(nullptr, Screen());
    auto* name = Child<UIKit::EditTextCtrl>(L"NameEdit");
    auto* key = Child<UIKit::EditTextCtrl>(L"PasswordEdit");
    auto* ok = Child<UIKit::ButtonCtrl>(L"OK");
    ASSERT_TRUE(name && key && ok);
    EXPECT_EQ(L"office", std::wstring(name->GetControlLabel()));
    EXPECT_FALSE(name->IsEnabled());
    EXPECT_TRUE(key->IsEnabled());
    EXPECT_FALSE(ok->IsEnabled());

    key->SetControlLabel(L" s3cret Key ");
    EXPECT_TRUE(PumpUntil([&] { return ok->IsEnabled(); }));
    key->SetControlLabel(L"");
    EXPECT_TRUE(PumpUntil([&] { return !ok->IsEnabled(); }));
    key->SetControlLabel(L" s3cret Key ");
    ASSERT_TRUE(PumpUntil([&] { return ok->IsEnabled(); }));
    Press(L"OK");
    Press(L"OK");
    ASSERT_TRUE(Ended(request));
    EXPECT_EQ(L"office", request.get());
    ASSERT_TRUE(Stored(L"office"));
    EXPECT_EQ(L" s3cret Key ", std::wstring(Stored(L"office")->GetKey()));
    EXPECT_TRUE(Screen()->IsAnswered());
    EXPECT_FALSE(Log().Contains(L"the answer is dropped")) << "the second press reached the controller";
    EXPECT_FALSE(Log().Contains(L"s3cret"));
    EXPECT_TRUE(PumpUntil([&] { return !Modal(); }));
}

// Cancel: nothing stored, no error screen, the next showing starts with
// OK disabled again and may answer again.
TEST_F(KeyScreenGuiTest, CancelStoresNothingAndTheNextShowingAnswersAgain)
{
    Start(true, ManualStrategy(), true);
    auto cancelled = Ask(Network(L"lab", 5));
    ASSERT_TRUE(KeyScreenShown());
    Child<UIKit::EditTextCtrl>(L"PasswordEdit")->SetControlLabel(L"abc");
    Press(L"Cancel");
    Press(L"Cancel");
    ASSERT_TRUE(Ended(cancelled));
    EXPECT_EQ(L"", cancelled.get());
    EXPECT_FALSE(Stored(L"lab"));
    EXPECT_FALSE(Log().Contains(L"the answer is dropped"));
    EXPECT_TRUE(PumpUntil([&] { return !Modal(); }));

    auto again = Ask(Network(L"hall", 5));
    ASSERT_TRUE(KeyScreenShownFor(L"hall"));
    EXPECT_FALSE(Screen()->IsAnswered());
    ASSERT_TRUE(TypeAndConfirm(L"hall key"));
    ASSERT_TRUE(Ended(again));
    EXPECT_EQ(L"hall", again.get());
}

// A request that ends without an answer from the screen (as when its wait
// runs out) leaves the key screen up; the next request finds it shown and
// still gets it afresh: its own network, no key, OK answering it.
TEST_F(KeyScreenGuiTest, ARequestFindingTheKeyScreenStillShownGetsItAfresh)
{
    Start(true, ManualStrategy(), true);
    auto unanswered = Ask(Network(L"lab", 5));
    ASSERT_TRUE(KeyScreenShownFor(L"lab"));
    Child<UIKit::EditTextCtrl>(L"PasswordEdit")->SetControlLabel(L"lab key");
    Main()->CancelProfileRequest();
    ASSERT_TRUE(Ended(unanswered));
    EXPECT_EQ(L"", unanswered.get());
    ASSERT_EQ(Screen(), m_pDashboard->GetCurrentRunningScreen());

    auto next = Ask(Network(L"hall", 5));
    ASSERT_TRUE(KeyScreenShownFor(L"hall"));
    EXPECT_TRUE(Modal());
    EXPECT_FALSE(Screen()->IsAnswered());
    EXPECT_EQ(L"", std::wstring(Child<UIKit::EditTextCtrl>(L"PasswordEdit")->GetControlLabel()));
    ASSERT_TRUE(TypeAndConfirm(L"hall key"));
    ASSERT_TRUE(Ended(next));
    EXPECT_EQ(L"hall", next.get());
    ASSERT_TRUE(Stored(L"hall"));
    EXPECT_EQ(L"hall key", std::wstring(Stored(L"hall")->GetKey()));
    EXPECT_FALSE(Stored(L"lab"));
}

} // namespace
} // namespace kxtest
