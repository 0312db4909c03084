// The software-only live update ("-bundle lite") in real windows under a
// test dashboard: the plug-in activated from the sample pack's
// description, its download screen slid in, the real update engine
// against the local HTTPS update server. Check, Start while the server
// drips, Pause, Resume with a Range request, and the checked package
// handed to a real child installer, which gets its options as separate
// arguments and the package's SHA-256; the program is asked to close. A
// download paused, or running, when the program closes keeps its part:
// the next start offers Resume, which asks for the rest only.
// Without the installer the program stays and shows the error screen; a
// package failing its digest shows the download error; a server not there
// the check error after the hot key "ProductionMode"; a server switch logs
// its address without user, password or token. The toolbar button
// blinks while an update waits; "TestModeWithoutChecking" abandons a
// download and offers the test server's package whatever its version. A
// download cut, reset or stalled mid-body says so and its retry continues
// it; a stall shows that the download waits for the server. "Last check"
// is dated in the program's culture.
// Button presses are posted as the buttons post them.
#include "UI/plugins/liveupdate/common/LiveUpdatePlugin.h"
#include "UI/plugins/liveupdate/common/ScreenDelays.h"
#include "UI/plugins/liveupdate/common/ThumbTiny.h"
#include "UI/plugins/liveupdate/lite/DownloadScreen.h"
#include "UI/plugins/liveupdate/lite/ILiveUpdateSettings.h"
#include "UI/plugins/liveupdate/lite/LibModule.h"
#include "UI/plugins/liveupdate/lite/MainControler.h"
#include "UI/plugins/liveupdate/lite/MainState.h"
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/controls/ProgressBarCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/generators/StandardGenerators.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "preferences/AppPreferences.h"
#include "support/LogCapture.h"
#include "support/SettingScope.h"
#include "support/TempDir.h"
#include "support/TestCaScope.h"
#include "support/UpdateServer.h"
#include "support/Wait.h"
#include "support/WxGui.h"
#include "toolkit/data/DateTime.h"
#include "uitoolkit/NavigationFixture.h"
#include "uitoolkit/TestDashboard.h"
#include "webclient/FileTransfer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using UILiveUpdate::DownloadScreen;
using UILiveUpdate::MainControler;

UILiveUpdate::ScreenDelays FastDelays()
{
    UILiveUpdate::ScreenDelays d;
    d.downloadTimer = 40;
    d.checkFirstPass = 50;
    d.checkFirstAfter = 0;
    d.checkAfterRequest = 300000;
    d.checkIdlePass = 100;
    return d;
}

std::string Descriptor(const kxtest::Package& p, const std::string& sha256)
{
    return "version#99.0.0.1\nsize#" + std::to_string(p.size) + "\nname#pkg-99.bin\ncrc#" + std::to_string(p.crc) +
           "\nsha256#" + sha256 + "\n";
}

class DownloadScreenGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        nav.reset(new kxtest::NavigationFixture);
        ASSERT_TRUE(server.Running());
        Toolkit::PathManager& paths = nav->Folders().Paths();
        paths.m_strExecutablePath = bin.WPath();
        paths.m_strExecutableName = L"ArdentoneQuorrel";
        Prefs()->Set("UpdateChecking", false);
        Prefs()->Set("UrlProduction", Toolkit::UTF8::ToUNICODE(TString<char>(server.Url("q").c_str())));
        UIKit::RegisterStandardGenerators(*Toolkit::Instance<UIKit::CtrlFactory>());
        ASSERT_NO_FATAL_FAILURE(Open());
    }
    void TearDown() override
    {
        Close();
        nav.reset();
    }

    // What a start of the program does: the module, the dashboard, the
    // plug-in activated and its screen shown.
    void Open()
    {
        module.Initialize();
        dashboard = new kxtest::TestDashboard(wxRect(10, 10, 420, 320));
        dashboard->Show();
        ASSERT_TRUE(kxtest::PumpUntil([&] { return dashboard->IsShownOnScreen(); }));
        plugin.reset(new UILiveUpdate::LiveUpdate(L"liveupdate"));
        ASSERT_TRUE(plugin->Activate());
        ASSERT_TRUE(plugin->LoadItems(L"liveupdate"));
        ASSERT_TRUE(Controler()->IsInitialised());
        // The toolbar's button runs the plug-in's transition.
        UIKit::IStatePtr state = UILiveUpdate::TActivateMainState().DoTransition();
        ASSERT_TRUE(state->Activate(true, UIKit::IStateParameterPtr()));
        screen = dynamic_cast<DownloadScreen*>(Toolkit::Instance<UIKit::ScreenManager>()->Get(
            L"UILiveUpdate::DownloadScreen"));
        ASSERT_NE(nullptr, screen);
        ASSERT_EQ(L"UILiveUpdate::DownloadScreen", dashboard->Current());
    }
    // What a close of the program does: the plug-in deactivated, the
    // windows gone, the module released; the preferences stay.
    void Close()
    {
        if (plugin)
            plugin->Deactivate();
        if (dashboard) {
            dashboard->Destroy();
            kxtest::PumpUntil([] { return wxTopLevelWindows.empty(); });
        }
        dashboard = nullptr;
        screen = nullptr;
        plugin.reset();
        module.Release();
    }

    Preferences::AppPreferencesPtr Prefs() { return Preferences::AppPreferences::Open("LiveUpdate"); }
    Toolkit::smart_ptr<MainControler, Toolkit::smart_ptr_policy> Controler()
    {
        return Toolkit::Instance<MainControler>();
    }
    void Press(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(screen);
        screen->GetEventHandler()->ProcessEvent(click);
    }
    bool Shown(int id)
    {
        wxWindow* w = wxWindow::FindWindowById(id, screen);
        return w && w->IsShown() && w->IsEnabled();
    }
    TString<wchar_t> Label(const wchar_t* name)
    {
        auto* text = dynamic_cast<UIKit::StaticTextCtrl*>(wxWindow::FindWindowByName(name, screen));
        return text ? text->GetControlLabel() : TString<wchar_t>();
    }
    TString<wchar_t> Str(const char* key) { return Toolkit::Instance<UIKit::Appearance>()->GetStr(TString<char>(key)); }
    TString<wchar_t> Line(const wchar_t* name) { return kxtest::OneLine(Label(name)); }
    bool WaitState(const char* key)
    {
        return kxtest::PumpUntil([&] { return Label(L"Update state") == Str(key); },
                                 std::chrono::milliseconds(30000));
    }
    std::string Folder() { return Toolkit::UTF8::ToUTF8(Controler()->GetDownloadFolder()).c_str(); }
    // Check, then Start: the download runs.
    void CheckAndStart()
    {
        Press(DownloadScreen::c_nVerifyId);
        ASSERT_TRUE(WaitState("LB_LIVEUPDATE_NEW_UPDATE_AVAILABLE"));
        EXPECT_TRUE(Shown(DownloadScreen::c_nStartId));
        EXPECT_EQ(L"99.0.0.1", Label(L"Update version"));
        Press(DownloadScreen::c_nStartId);
    }
    // The download runs, held at half by the server, past a fifth.
    void DownloadHeldAtHalf(const kxtest::Package& p)
    {
        server.Publish("q/linux/update.txt", Descriptor(p, p.sha256));
        server.Publish("q/linux/pkg-99.bin", p.bytes, R"({"piece": 4096, "hold_after": 81920})");
        CheckAndStart();
        ASSERT_TRUE(WaitState("LB_LIVEUPDATE_DOWNLOAD_INFO"));
        auto* bar = dynamic_cast<UIKit::ProgressBarCtrl*>(wxWindow::FindWindowByName(L"DownloadBar", screen));
        ASSERT_NE(nullptr, bar);
        ASSERT_TRUE(kxtest::PumpUntil([&] { return bar->GetValue() >= static_cast<long long>(p.size / 5); },
                                      std::chrono::milliseconds(30000)));
    }
    // After a close (with `pause`, of a paused download) the part and its
    // record are still there; the next start offers to resume it, and
    // Resume asks for the rest only and hands over the very package.
    void ClosedThenResumed(bool pause)
    {
        const kxtest::Package p = kxtest::UpdateServer::MakePackage(160 * 1024);
        kxtest::SettingScope<WebClient::TransferBounds> held(kxtest::HeldTransferBounds());
        kxtest::WriteRecordingInstaller(bin);
        ASSERT_NO_FATAL_FAILURE(DownloadHeldAtHalf(p));
        if (pause) {
            Press(DownloadScreen::c_nPauseId);
            ASSERT_TRUE(kxtest::PumpUntil([&] { return Shown(DownloadScreen::c_nResumeId); },
                                          std::chrono::milliseconds(30000)));
        }
        const std::string folder = Folder();
        Close();
        struct stat st;
        ASSERT_EQ(0, stat((folder + "/pkg-99.bin.part").c_str(), &st)) << "the part was thrown away";
        const unsigned long long part = static_cast<unsigned long long>(st.st_size);
        EXPECT_GE(part, p.size / 5);
        EXPECT_LT(part, p.size);
        EXPECT_EQ(0, access((folder + "/#started").c_str(), F_OK)) << "the part's record was thrown away";

        server.Publish("q/linux/pkg-99.bin", p.bytes);
        ASSERT_NO_FATAL_FAILURE(Open());
        Press(DownloadScreen::c_nVerifyId);
        ASSERT_TRUE(WaitState("LB_LIVEUPDATE_DOWNLOAD_PAUSED")) << Toolkit::UTF8::ToUTF8(Label(L"Update state"));
        EXPECT_TRUE(Shown(DownloadScreen::c_nResumeId));
        EXPECT_FALSE(Shown(DownloadScreen::c_nStartId));
        Press(DownloadScreen::c_nResumeId);
        ASSERT_TRUE(kxtest::PumpUntil([&] { return access(bin.File("seen").c_str(), F_OK) == 0; },
                                      std::chrono::milliseconds(30000)));
        const auto asked = server.Server().RequestsTo("/q/linux/pkg-99.bin");
        ASSERT_EQ(2u, asked.size());
        EXPECT_EQ("-", asked.front().range);
        EXPECT_EQ("bytes=" + std::to_string(part) + "-", asked.back().range);
        const std::string seen = kxtest::ReadFile(bin.File("seen"));
        EXPECT_EQ(p.sha256 + "\n", seen.substr(seen.rfind('\n', seen.size() - 2) + 1)) << seen;
    }

    kxtest::TestCaScope ca;
    kxtest::SettingScope<WebClient::TransferBounds> bounds{kxtest::FastTransferBounds()};
    kxtest::SettingScope<UILiveUpdate::ScreenDelays> delays{FastDelays()};
    kxtest::UpdateServer server;
    kxtest::TempDir bin;
    std::unique_ptr<kxtest::NavigationFixture> nav;
    UILiveUpdate::LiteModule module;
    kxtest::TestDashboard* dashboard = nullptr;
    std::unique_ptr<UILiveUpdate::LiveUpdate> plugin;
    DownloadScreen* screen = nullptr;
};

TEST_F(DownloadScreenGuiTest, CheckStartPauseResumeAndTheInstallerHandOff)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(160 * 1024);
    server.Publish("q/linux/update.txt", Descriptor(p, p.sha256));
    // Held at half until the client lets go: the pause lands in a running
    // download however slow the machine is.
    kxtest::SettingScope<WebClient::TransferBounds> held(kxtest::HeldTransferBounds());
    server.Publish("q/linux/pkg-99.bin", p.bytes, R"({"piece": 4096, "hold_after": 81920})");
    kxtest::WriteRecordingInstaller(bin);
    // With checking off, the first display shows the last check.
    EXPECT_TRUE(Shown(DownloadScreen::c_nVerifyId));
    CheckAndStart();
    ASSERT_TRUE(WaitState("LB_LIVEUPDATE_DOWNLOAD_INFO"));
    auto* bar = dynamic_cast<UIKit::ProgressBarCtrl*>(wxWindow::FindWindowByName(L"DownloadBar", screen));
    ASSERT_NE(nullptr, bar);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return bar->GetValue() >= static_cast<long long>(p.size / 5); },
                                  std::chrono::milliseconds(30000)));
    EXPECT_EQ(static_cast<long long>(p.size), bar->GetMaximum());
    EXPECT_EQ(WebClient::StepDownload, screen->GetCurrentStep());

    Press(DownloadScreen::c_nPauseId);
    EXPECT_EQ(Str("LB_LIVEUPDATE_DOWNLOAD_PAUSED"), Label(L"Update state"));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return Shown(DownloadScreen::c_nResumeId); },
                                  std::chrono::milliseconds(30000)));
    EXPECT_FALSE(Controler()->IsDownloadRunning());
    bool pending = false;
    Prefs()->Get("PendingDownload", pending);
    EXPECT_TRUE(pending);

    server.Publish("q/linux/pkg-99.bin", p.bytes);
    Press(DownloadScreen::c_nResumeId);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return access(bin.File("seen").c_str(), F_OK) == 0; },
                                  std::chrono::milliseconds(30000)));
    const auto asked = server.Server().RequestsTo("/q/linux/pkg-99.bin");
    ASSERT_EQ(2u, asked.size());
    EXPECT_EQ(0u, asked.back().range.find("bytes="));
    EXPECT_EQ("-apname\nArdentoneQuorrel\n-appath\n" + bin.Path() + "\n-tmppath\n" + Folder() +
                  "\n-filename\npkg-99.bin\n" + p.sha256 + "\n",
              kxtest::ReadFile(bin.File("seen")));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return dashboard->IsClosing(); }));
    struct stat st;
    ASSERT_EQ(0, lstat(Folder().c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 07777);
}

TEST_F(DownloadScreenGuiTest, APausedDownloadKeepsItsPartOverACloseAndResumesWithARange)
{
    ClosedThenResumed(true);
}

// A close pauses the running download as Pause would.
TEST_F(DownloadScreenGuiTest, ADownloadRunningAtACloseKeepsItsPartAndResumesWithARange)
{
    ClosedThenResumed(false);
}

TEST_F(DownloadScreenGuiTest, WithoutTheInstallerTheProgramStaysAndSaysSo)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(16 * 1024);
    server.Publish("q/linux/update.txt", Descriptor(p, p.sha256));
    server.Publish("q/linux/pkg-99.bin", p.bytes);
    CheckAndStart();
    ASSERT_TRUE(WaitState("LB_LIVEUPDATE_DOWNLOAD_COMPLETED"));
    ASSERT_TRUE(kxtest::PumpUntil([&] {
        for (const auto& asked : dashboard->m_vecAsked)
            if (asked.name == L"UICommonCtrls::ErrorScreen" && asked.delegate &&
                asked.delegate->GetMessageText() == Str("LB_LIVEUPDATE_INSTALL_ERROR"))
                return true;
        return false;
    }));
    EXPECT_FALSE(dashboard->IsClosing());
    // Nothing was handed over: no download is left pending.
    bool pending = true;
    Prefs()->Get("PendingDownload", pending);
    EXPECT_FALSE(pending);
}

TEST_F(DownloadScreenGuiTest, AWrongDigestShowsTheDownloadErrorAndNoServerTheCheckError)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(16 * 1024);
    server.Publish("q/linux/update.txt", Descriptor(p, kxtest::UpdateServer::MakePackage(16 * 1024, 9).sha256));
    server.Publish("q/linux/pkg-99.bin", p.bytes);
    kxtest::WriteRecordingInstaller(bin);
    CheckAndStart();
    ASSERT_TRUE(WaitState("LB_LIVEUPDATE_DOWNLOAD_MISMATCH")) << Toolkit::UTF8::ToUTF8(Label(L"Update state"));
    EXPECT_TRUE(Shown(DownloadScreen::c_nVerifyId));
    EXPECT_TRUE(kxtest::ListFolder(Folder()).empty());
    EXPECT_NE(0, access(bin.File("seen").c_str(), F_OK));

    // The hot key switches to a server that is not there and checks.
    Prefs()->Set("UrlProduction", std::wstring(L"https://127.0.0.1:1/q"));
    plugin->Hotkey(L"ProductionMode");
    ASSERT_TRUE(kxtest::PumpUntil([&] { return Label(L"UpdateLabel") == Str("LB_LIVEUPDATE_CHECK_ERROR"); },
                                  std::chrono::milliseconds(30000)));
    EXPECT_TRUE(Shown(DownloadScreen::c_nVerifyId));
}

// A server switch logs the address it takes as scheme, host, port and
// path: a user, a password or a token in it never reaches the log.
TEST_F(DownloadScreenGuiTest, AServerSwitchLogsItsAddressWithoutUserPasswordOrToken)
{
    struct Case
    {
        const char* preference;
        const wchar_t* hotkey;
        const wchar_t* shown;
    } cases[] = {
        {"UrlTest", L"TestModeWithChecking", L"Url test:https://127.0.0.1:1/t"},
        {"UrlProduction", L"ProductionMode", L"Url prop:https://127.0.0.1:1/q"},
    };
    for (const Case& c : cases) {
        const std::string root = c.preference == std::string("UrlTest") ? "t" : "q";
        const std::string address = "https://upd-user:s3cret-pw@127.0.0.1:1/" + root + "?token=t0ken-value";
        Prefs()->Set(c.preference, Toolkit::UTF8::ToUNICODE(TString<char>(address.c_str())));
        kxtest::Log().Clear();
        plugin->Hotkey(c.hotkey);
        // The check it starts has failed on the address too.
        const std::wstring failed = L"Download of https://127.0.0.1:1/" + std::wstring(root.begin(), root.end());
        ASSERT_TRUE(kxtest::PumpUntil(
            [&] { return kxtest::Log().Contains(failed) && Label(L"UpdateLabel") == Str("LB_LIVEUPDATE_CHECK_ERROR"); },
            std::chrono::milliseconds(30000)))
            << Toolkit::UTF8::ToUTF8(c.hotkey).c_str();
        EXPECT_TRUE(kxtest::Log().Contains(c.shown)) << Toolkit::UTF8::ToUTF8(c.hotkey).c_str();
        for (const wchar_t* secret : {L"upd-user", L"s3cret-pw", L"t0ken-value"})
            EXPECT_FALSE(kxtest::Log().Contains(secret)) << Toolkit::UTF8::ToUTF8(c.hotkey).c_str();
    }
}

TEST_F(DownloadScreenGuiTest, TheToolbarButtonBlinksWhileTheCheckSaysAnUpdateWaits)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(4 * 1024);
    server.Publish("q/linux/update.txt", Descriptor(p, p.sha256));
    auto* button = Toolkit::Instance<UIKit::CtrlFactory>()->CreateControl<UILiveUpdate::ThumbTiny>(
        L"UILiveUpdate::ToolBarButton", dashboard, -1);
    ASSERT_NE(nullptr, button);
    EXPECT_FALSE(button->IsBlinking());
    Press(DownloadScreen::c_nVerifyId);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return button->IsBlinking() && button->IsTimerRunning(); },
                                  std::chrono::milliseconds(30000)));
    // The server switch clears it, and its check finds nothing newer.
    server.Publish("q/linux/update.txt", "version#0.0.0.1\nsize#1\nname#old.bin\ncrc#1\nsha256#" + p.sha256 + "\n");
    plugin->Hotkey(L"ProductionMode");
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !button->IsBlinking(); }));
    const TString<wchar_t> noUpdate = Str("LB_LIVEUPDATE_INFO_NO_UPDATE");
    const TString<wchar_t> before = noUpdate.substr(0, noUpdate.find(L"{date}"));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !before.empty() && Label(L"UpdateLabel").find(before) == 0; },
                                  std::chrono::milliseconds(30000)));
    EXPECT_FALSE(button->IsBlinking());
    EXPECT_FALSE(button->IsTimerRunning());
    EXPECT_FALSE(button->IsSelected());
    button->Destroy();
}

// At a start without automatic checks, "Last check" in the program's
// culture, whatever the system's locale: month first in English, day
// first in French; the time of day as the system writes it.
TEST_F(DownloadScreenGuiTest, TheLastCheckIsDatedInTheProgramsCulture)
{
    const UILiveUpdate::ILiveUpdateSettings::DateTimePtr may(new Toolkit::DateTime(2024, 5, 17, 12, 30, 0));
    const struct
    {
        const wchar_t* culture;
        std::wstring day; // 17 May 2024
    } cultures[] = {
        {L"en", L"05/17/24"},
        {L"fr", L"17/05/24"},
    };
    UIKit::Appearance& appearance = *Toolkit::Instance<UIKit::Appearance>();
    for (const auto& c : cultures) {
        SCOPED_TRACE(Toolkit::UTF8::ToUTF8(c.culture).c_str());
        ASSERT_TRUE(appearance.FindCultureByName(c.culture));
        appearance.UseCulture(appearance.FindCultureByName(c.culture));
        UILiveUpdate::LiteSettings()->SetLastCheckingTime(may);
        Close();
        ASSERT_NO_FATAL_FAILURE(Open());
        std::wstring shown = Str("LB_LIVEUPDATE_INFO_NO_UPDATE");
        shown.replace(shown.find(L"{date}"), 6, c.day + L" " + std::wstring(may->GetTime()));
        EXPECT_EQ(shown, std::wstring(Label(L"UpdateLabel")));
    }
}

TEST_F(DownloadScreenGuiTest, TestModeWithoutCheckingAbandonsTheDownloadAndOffersAnyVersion)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(160 * 1024);
    server.Publish("q/linux/update.txt", Descriptor(p, p.sha256));
    server.Publish("q/linux/pkg-99.bin", p.bytes, R"({"piece": 2048, "delay": 0.05})");
    Prefs()->Set("UrlTest", Toolkit::UTF8::ToUNICODE(TString<char>(server.Url("t").c_str())));
    const kxtest::Package old = kxtest::UpdateServer::MakePackage(8 * 1024, 3);
    server.Publish("t/linux/update.txt", "version#0.0.0.1\nsize#" + std::to_string(old.size) +
                                             "\nname#pkg-0.bin\ncrc#" + std::to_string(old.crc) + "\nsha256#" +
                                             old.sha256 + "\n");
    CheckAndStart();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return kxtest::ListFolder(Folder()).size() == 1; },
                                  std::chrono::milliseconds(30000)));
    plugin->Hotkey(L"TestModeWithoutChecking");
    ASSERT_TRUE(kxtest::PumpUntil([&] { return Label(L"Update version") == L"0.0.0.1"; },
                                  std::chrono::milliseconds(30000)));
    EXPECT_EQ(Str("LB_LIVEUPDATE_NEW_UPDATE_AVAILABLE"), Label(L"Update state"));
    EXPECT_TRUE(Shown(DownloadScreen::c_nStartId));
    EXPECT_FALSE(Controler()->IsDownloadRunning());
    EXPECT_TRUE(kxtest::ListFolder(Folder()).empty());
    int mode = 0;
    Prefs()->Get("DownloadMode", mode);
    EXPECT_EQ(2, mode);
}

// A download the server cuts, resets or leaves stalled mid-body says that
// it was cut and that what arrived is kept, with Resume; the user's retry,
// Resume or Check now then Start, asks for the rest with a Range request
// from the part's size and the package ends whole. A server that never
// answers the download says it could not be reached.
TEST_F(DownloadScreenGuiTest, ACutDownloadSaysSoAndTheRetryContinuesIt)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(96 * 1024);
    struct Row
    {
        const char* what;
        std::string first;
        bool cut;    // else never answered
        bool resume; // the retry: Resume, else Check now then Start
    };
    const Row rows[] = {
        {"a cut, then Resume", R"({"cut_after": 40960, "cut_once": true})", true, true},
        {"a reset, then Check now and Start", R"({"reset_after": 40960, "cut_once": true})", true, false},
        {"a stall, then Resume", R"({"piece": 4096, "hold_after": 40960, "cut_once": true})", true, true},
        {"no answer", R"({"close": true})", false, false},
    };
    server.Publish("q/linux/update.txt", Descriptor(p, p.sha256));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        server.Publish("q/linux/pkg-99.bin", p.bytes, row.first);
        const size_t before = server.Server().RequestsTo("/q/linux/pkg-99.bin").size();
        CheckAndStart();
        if (!row.cut) {
            ASSERT_TRUE(kxtest::PumpUntil([&] { return Label(L"UpdateLabel") == Str("LB_LIVEUPDATE_CHECK_ERROR"); },
                                          std::chrono::milliseconds(30000)));
            EXPECT_TRUE(Shown(DownloadScreen::c_nVerifyId));
            continue;
        }
        ASSERT_TRUE(kxtest::PumpUntil(
            [&] {
                wxWindow* label = wxWindow::FindWindowByName(L"UpdateLabel", screen);
                return label && label->IsShown() && Line(L"UpdateLabel") == Str("LB_LIVEUPDATE_DOWNLOAD_CUT");
            },
            std::chrono::milliseconds(30000)))
            << Toolkit::UTF8::ToUTF8(Label(L"UpdateLabel"));
        EXPECT_TRUE(Shown(DownloadScreen::c_nResumeId));
        EXPECT_FALSE(Shown(DownloadScreen::c_nPauseId));
        bool pending = false;
        Prefs()->Get("PendingDownload", pending);
        EXPECT_TRUE(pending);
        const unsigned long long part = kxtest::ReadFile(Folder() + "/pkg-99.bin.part").size();
        ASSERT_GT(part, 0u);

        if (row.resume) {
            Press(DownloadScreen::c_nResumeId);
        } else {
            Press(DownloadScreen::c_nVerifyId);
            ASSERT_TRUE(kxtest::PumpUntil([&] { return Shown(DownloadScreen::c_nResumeId); },
                                          std::chrono::milliseconds(30000)));
            EXPECT_EQ(Str("LB_LIVEUPDATE_DOWNLOAD_PAUSED"), Label(L"Update state"));
            Press(DownloadScreen::c_nResumeId);
        }
        ASSERT_TRUE(WaitState("LB_LIVEUPDATE_DOWNLOAD_COMPLETED")) << Toolkit::UTF8::ToUTF8(Label(L"Update state"));
        const auto asked = server.Server().RequestsTo("/q/linux/pkg-99.bin");
        ASSERT_EQ(before + 2, asked.size());
        EXPECT_EQ("bytes=" + std::to_string(part) + "-", asked.back().range);
        EXPECT_EQ(p.sha256, kxtest::UpdateServer::PackageOf(kxtest::ReadFile(Folder() + "/pkg-99.bin")).sha256);
        unlink((Folder() + "/pkg-99.bin").c_str());
    }
}

// A download the server leaves silent: "Time left" says that it waits for
// the server, and shows an estimate again once bytes come.
TEST_F(DownloadScreenGuiTest, TimeLeftSaysItWaitsForTheServerDuringAStall)
{
    UILiveUpdate::ScreenDelays d = FastDelays();
    d.stalledAfter = 1000;
    kxtest::SettingScope<UILiveUpdate::ScreenDelays> stall(d);
    kxtest::SettingScope<WebClient::TransferBounds> held(kxtest::HeldTransferBounds());
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(96 * 1024);
    server.Publish("q/linux/update.txt", Descriptor(p, p.sha256));
    // Three pieces with silences between them, longer than the stall's mark.
    server.Publish("q/linux/pkg-99.bin", p.bytes, R"({"piece": 32768, "delay": 4})");
    CheckAndStart();
    const TString<wchar_t> waiting = Str("LB_LIVEUPDATE_WAITING_SERVER");
    ASSERT_TRUE(kxtest::PumpUntil([&] { return Label(L"Time left") == waiting; }, std::chrono::milliseconds(30000)));
    EXPECT_EQ(Str("LB_LIVEUPDATE_DOWNLOAD_INFO"), Label(L"Update state"));
    ASSERT_TRUE(kxtest::PumpUntil(
        [&] {
            return Label(L"Time left") != waiting || Label(L"Update state") == Str("LB_LIVEUPDATE_DOWNLOAD_COMPLETED");
        },
        std::chrono::milliseconds(30000)));
    EXPECT_NE(waiting, Label(L"Time left"));
}

} // namespace
