// The live update screen in a real window under Xvfb, built from the
// sample pack's description by the plug-in's own generators, over the real
// live update library, its software upgrader and the local HTTPS update
// server: a check fills the list; Update shows the size warning, Update
// again downloads until the server holds at half; Pause, then Resume asks for the
// rest with a Range request; the software warning; Update hands the checked
// package to a real child installer. A wrong digest shows the CRC error
// and Resume asks the server again; a server that is not there shows the
// check error; a download cut, reset or stalled mid-body says it was cut
// and its retry continues it; a stall shows that the download waits for
// the server; "Last check" is dated in the program's culture. Button
// presses are posted as the buttons post them.
#include "EventLog.h"
#include "ScreenScene.h"

#include "UI/plugins/liveupdate/UpdateListItemCtrl.h"
#include "UI/plugins/liveupdate/common/SettingItems.h"
#include "UI/plugins/liveupdate/common/ThumbTiny.h"
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/controls/NumericUpDownCtrl.h"
#include "UI/toolkit/controls/ProgressBarCtrl.h"
#include "UI/toolkit/lists/CheckedListItemCtrl.h"
#include "liveupdate/LiveUpdateSettings.h"
#include "support/SingletonScope.h"
#include "toolkit/core/ThreadPool.h"
#include "toolkit/data/DateTime.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>
#include <wx/weakref.h>

namespace {

using namespace LiveUpdateLib;
using UILiveUpdate::LiveUpdateScreen;
using UILiveUpdate::UILiveUpdateController;

class ScreenGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        scene.reset(new uilutest::ScreenScene(bin, autoCheck));
        ASSERT_TRUE(scene->world.server.Running());
        ASSERT_EQ("", scene->Error());
        world = &scene->world;
        plugin = scene->plugin.get();
        list = scene->list;
        frame = scene->frame;
        screen = scene->screen;
        kxtest::WriteRecordingInstaller(bin);
    }
    void TearDown() override
    {
        list = UILiveUpdate::LiveUpdateScreenControllerPtr();
        scene.reset();
    }

    void Press(int id) { uilutest::Press(screen, id); }
    bool WaitOperation(LiveUpdateScreen::LiveUpdateOperation operation,
                       std::chrono::milliseconds deadline = std::chrono::milliseconds(30000))
    {
        return kxtest::PumpUntil([&] { return screen->GetOperation() == operation; }, deadline);
    }
    bool Visible(const wchar_t* name) { return uilutest::Visible(screen, name); }
    TString<wchar_t> Label(const wchar_t* name) { return uilutest::Label(screen, name); }
    TString<wchar_t> Str(const char* key) { return uilutest::Str(key); }
    TString<wchar_t> Line(const wchar_t* name) { return kxtest::OneLine(Label(name)); }
    std::string Folder()
    {
        return Toolkit::UTF8::ToUTF8(LiveUpdateSettings::Current()->GetDownloadDir(LiveUpdateSettings::SOFTWARE,
                                                                                   L"Tolvance"))
            .c_str();
    }

    // The library's automatic check runs (the list waits for its first
    // answer); off where a test feeds the controller itself.
    bool autoCheck = true;
    kxtest::TempDir bin;
    std::unique_ptr<uilutest::ScreenScene> scene;
    // The scene's parts, as the tests use them.
    lutest::LiveUpdateWorld* world = nullptr;
    UILiveUpdate::LiveUpdate* plugin = nullptr;
    UILiveUpdate::LiveUpdateScreenControllerPtr list;
    wxFrame* frame = nullptr;
    LiveUpdateScreen* screen = nullptr;
};

TEST_F(ScreenGuiTest, CheckListWarnDownloadPauseResumeWarnAndInstall)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(192 * 1024);
    // The server holds at half until the client lets go: the pause lands in
    // a running download however slow the machine is.
    kxtest::SettingScope<WebClient::TransferBounds> held(kxtest::HeldTransferBounds());
    world->server.Publish("q/linux/pkg-99.bin", p.bytes, R"({"piece": 8192, "hold_after": 98304})");
    world->server.Publish("q/linux/swdescriptor.xml", lutest::LiveUpdateWorld::SoftwareXml("pkg-99.bin", p));
    EXPECT_EQ(LiveUpdateScreen::None, screen->GetOperation());
    EXPECT_TRUE(Visible(L"NoUpdatePanel1"));

    Press(LiveUpdateScreen::c_nVerifyId);
    ASSERT_TRUE(WaitOperation(LiveUpdateScreen::SelectingUpdatesAvailable));
    EXPECT_EQ(1u, list->getRowCount());
    EXPECT_TRUE(Visible(L"UpdatesListPanel1"));
    EXPECT_TRUE(Visible(L"SettingsPanel"));
    ASSERT_EQ(1u, screen->GetSelectedUpdates().size());
    // The list shows the update in a row of the pack's template, ticked.
    std::vector<UILiveUpdate::UpdateListItemCtrl*> rows;
    for (wxWindow* child : wxWindow::FindWindowByName(L"List", screen)->GetChildren())
        if (auto* row = dynamic_cast<UILiveUpdate::UpdateListItemCtrl*>(child))
            rows.push_back(row);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(L"99.0", rows[0]->m_strVersion);
    EXPECT_TRUE(rows[0]->IsTicked());

    Press(LiveUpdateScreen::c_nUpdateId);
    EXPECT_EQ(LiveUpdateScreen::UpdateWarning, screen->GetOperation());
    EXPECT_TRUE(Visible(L"UpdateWarningPanel"));
    EXPECT_NE(TString<wchar_t>::npos, Label(L"InfosUpdateSize").find(L"192"));

    Press(LiveUpdateScreen::c_nUpdateId);
    ASSERT_TRUE(WaitOperation(LiveUpdateScreen::Downloading));
    auto* bar = dynamic_cast<UIKit::ProgressBarCtrl*>(wxWindow::FindWindowByName(L"DownloadBar", screen));
    ASSERT_NE(nullptr, bar);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return bar->GetValue() >= static_cast<long long>(p.size / 4); },
                                  std::chrono::milliseconds(30000)));
    EXPECT_TRUE(Visible(L"DownloadPanel"));

    Press(LiveUpdateScreen::c_nPauseId);
    EXPECT_EQ(LiveUpdateScreen::DownloadPending, screen->GetOperation());
    ASSERT_TRUE(kxtest::PumpUntil([&] { return screen->GetWaitingOperation() == LiveUpdateScreen::WaitingNone; },
                                  std::chrono::milliseconds(30000)));
    EXPECT_EQ(Str("LB_LIVEUPDATE_DOWNLOAD_PAUSED"), Label(L"Update state"));

    world->server.Publish("q/linux/pkg-99.bin", p.bytes);
    Press(LiveUpdateScreen::c_nResumeId);
    ASSERT_TRUE(WaitOperation(LiveUpdateScreen::SoftwareWarning));
    EXPECT_TRUE(Visible(L"SoftwareUpdateWarningPanel"));
    const auto asked = world->server.Server().RequestsTo("/q/linux/pkg-99.bin");
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(0u, asked.back().range.find("bytes="));

    Press(LiveUpdateScreen::c_nUpdateId);
    ASSERT_TRUE(kxtest::WaitFor([&] { return access(bin.File("seen").c_str(), F_OK) == 0; }));
    EXPECT_EQ("-apname\nArdentoneQuorrel\n-appath\n" + bin.Path() + "\n-tmppath\n" + Folder() +
                  "\n-filename\npkg-99.bin\n" + p.sha256 + "\n",
              kxtest::ReadFile(bin.File("seen")));
}

TEST_F(ScreenGuiTest, AWrongDigestShowsTheCrcErrorAndResumeAsksTheServerAgain)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(32 * 1024);
    const std::string wrong = kxtest::UpdateServer::MakePackage(32 * 1024, 9).sha256;
    world->server.Publish("q/linux/pkg-99.bin", p.bytes);
    world->server.Publish("q/linux/swdescriptor.xml", lutest::LiveUpdateWorld::SoftwareXml("pkg-99.bin", p, "99.0", wrong));
    Press(LiveUpdateScreen::c_nVerifyId);
    ASSERT_TRUE(WaitOperation(LiveUpdateScreen::SelectingUpdatesAvailable));
    Press(LiveUpdateScreen::c_nUpdateId);
    Press(LiveUpdateScreen::c_nUpdateId);
    ASSERT_TRUE(WaitOperation(LiveUpdateScreen::CrcError));
    EXPECT_EQ(Str("LB_LIVEUPDATE_DOWNLOAD_MISMATCH"), Label(L"Update state"));
    EXPECT_TRUE(Visible(L"Resume"));

    const size_t before = world->server.Server().RequestsTo("/q/linux/swdescriptor.xml").size();
    Press(LiveUpdateScreen::c_nResumeId);
    EXPECT_EQ(LiveUpdateScreen::ControlAvailabilityOfUpdate, screen->GetOperation());
    ASSERT_TRUE(kxtest::PumpUntil(
        [&] { return world->server.Server().RequestsTo("/q/linux/swdescriptor.xml").size() > before; },
        std::chrono::milliseconds(20000)));
}

TEST_F(ScreenGuiTest, AServerThatIsNotThereShowsTheCheckError)
{
    // The upgrader reads its address when it is loaded: the library is
    // started again after the change.
    world->SetUrls("https://127.0.0.1:1/q", "https://127.0.0.1:1/t");
    ASSERT_TRUE(plugin->Deactivate());
    ASSERT_TRUE(plugin->Activate());
    Press(LiveUpdateScreen::c_nVerifyId);
    ASSERT_TRUE(WaitOperation(LiveUpdateScreen::ConnectionOrServerNotFound));
    EXPECT_TRUE(Visible(L"NoUpdatePanel1"));
    EXPECT_FALSE(Visible(L"SettingsPanel"));
    EXPECT_EQ(Str("LB_LIVEUPDATE_CHECK_ERROR"), Label(L"Label No Update found"));
}

// A download the server cuts, resets or leaves stalled mid-body says that
// it was cut and that what arrived is kept, not that the server could not
// be reached; Check now, then Update, asks for the rest with a Range
// request from the part's size and the package ends whole. A download the
// server never answers says it could not be reached.
TEST_F(ScreenGuiTest, ACutDownloadSaysSoAndTheRetryContinuesIt)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(96 * 1024);
    struct Row
    {
        const char* what;
        std::string first;
        const char* text;
    };
    const Row rows[] = {
        {"a cut", R"({"cut_after": 40960, "cut_once": true})", "LB_LIVEUPDATE_DOWNLOAD_CUT"},
        {"a reset", R"({"reset_after": 40960, "cut_once": true})", "LB_LIVEUPDATE_DOWNLOAD_CUT"},
        {"a stall", R"({"piece": 4096, "hold_after": 40960, "cut_once": true})", "LB_LIVEUPDATE_DOWNLOAD_CUT"},
        {"no answer", R"({"close": true})", "LB_LIVEUPDATE_CHECK_ERROR"},
    };
    world->server.Publish("q/linux/swdescriptor.xml", lutest::LiveUpdateWorld::SoftwareXml("pkg-99.bin", p));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        world->server.Publish("q/linux/pkg-99.bin", p.bytes, row.first);
        const size_t before = world->server.Server().RequestsTo("/q/linux/pkg-99.bin").size();
        Press(LiveUpdateScreen::c_nVerifyId);
        ASSERT_TRUE(WaitOperation(LiveUpdateScreen::SelectingUpdatesAvailable));
        Press(LiveUpdateScreen::c_nUpdateId);
        Press(LiveUpdateScreen::c_nUpdateId);
        ASSERT_TRUE(WaitOperation(LiveUpdateScreen::ConnectionOrServerNotFound));
        EXPECT_TRUE(Visible(L"NoUpdatePanel1"));
        EXPECT_EQ(Str(row.text), Line(L"Label No Update found"));
        if (std::string(row.text) != "LB_LIVEUPDATE_DOWNLOAD_CUT")
            continue;
        const unsigned long long part = kxtest::ReadFile(Folder() + "/pkg-99.bin.part").size();
        ASSERT_GT(part, 0u);

        Press(LiveUpdateScreen::c_nVerifyId);
        ASSERT_TRUE(WaitOperation(LiveUpdateScreen::SelectingUpdatesAvailable));
        Press(LiveUpdateScreen::c_nUpdateId);
        if (screen->GetOperation() == LiveUpdateScreen::UpdateWarning)
            Press(LiveUpdateScreen::c_nUpdateId);
        ASSERT_TRUE(WaitOperation(LiveUpdateScreen::SoftwareWarning));
        const auto asked = world->server.Server().RequestsTo("/q/linux/pkg-99.bin");
        ASSERT_EQ(before + 2, asked.size());
        EXPECT_EQ("bytes=" + std::to_string(part) + "-", asked.back().range);
        EXPECT_EQ(p.sha256, kxtest::UpdateServer::PackageOf(kxtest::ReadFile(Folder() + "/pkg-99.bin")).sha256);
        unlink((Folder() + "/pkg-99.bin").c_str());
    }
}

// A download the server leaves silent: "Time left" says that it waits for
// the server, and shows an estimate again once bytes come.
TEST_F(ScreenGuiTest, TimeLeftSaysItWaitsForTheServerDuringAStall)
{
    UILiveUpdate::ScreenDelays d = UILiveUpdate::ScreenDelays::Get();
    d.stalledAfter = 1000;
    kxtest::SettingScope<UILiveUpdate::ScreenDelays> stall(d);
    kxtest::SettingScope<WebClient::TransferBounds> held(kxtest::HeldTransferBounds());
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(96 * 1024);
    // Three pieces with silences between them, longer than the stall's mark.
    world->server.Publish("q/linux/pkg-99.bin", p.bytes, R"({"piece": 32768, "delay": 4})");
    world->server.Publish("q/linux/swdescriptor.xml", lutest::LiveUpdateWorld::SoftwareXml("pkg-99.bin", p));
    Press(LiveUpdateScreen::c_nVerifyId);
    ASSERT_TRUE(WaitOperation(LiveUpdateScreen::SelectingUpdatesAvailable));
    Press(LiveUpdateScreen::c_nUpdateId);
    Press(LiveUpdateScreen::c_nUpdateId);
    const TString<wchar_t> waiting = Str("LB_LIVEUPDATE_WAITING_SERVER");
    ASSERT_TRUE(kxtest::PumpUntil([&] { return Label(L"Time left") == waiting; }, std::chrono::milliseconds(30000)));
    EXPECT_EQ(LiveUpdateScreen::Downloading, screen->GetOperation());
    ASSERT_TRUE(kxtest::PumpUntil(
        [&] { return Label(L"Time left") != waiting || screen->GetOperation() != LiveUpdateScreen::Downloading; },
        std::chrono::milliseconds(30000)));
    EXPECT_EQ(LiveUpdateScreen::Downloading, screen->GetOperation());
    EXPECT_FALSE(Label(L"Time left").empty());
}

// What the screen says once the library's own first check is done: on
// entry (the program makes the screen when it is first shown), and after
// Check now, with the automatic check's row beside it; and what Check now
// asked of the server.
struct CheckOutcome
{
    std::string onEntry;
    std::string afterCheckNow;
    bool rowOnEntry = false;
    bool rowAfterCheckNow = false;
    size_t askedByCheckNow = 0;
};

class OutcomeGuiTest : public ScreenGuiTest
{
protected:
    CheckOutcome Outcome()
    {
        CheckOutcome o;
        UILiveUpdate::UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>();
        EXPECT_TRUE(kxtest::PumpUntil(
            [&] { return controller->IsFirstAutoCheckCompleted() && controller->IsCheckCompleted(); },
            std::chrono::milliseconds(30000)));
        if (beforeEntry)
            beforeEntry();
        wxWeakRef<wxWindow> gone(screen);
        screen->Destroy();
        EXPECT_TRUE(kxtest::PumpUntil([&] { return !gone; }));
        screen = scene->screen = Toolkit::Instance<UIKit::CtrlFactory>()->CreateControl<LiveUpdateScreen>(
            L"UILiveUpdate::LiveUpdateScreen", frame, -1);
        if (!screen) {
            ADD_FAILURE() << "no screen";
            return o;
        }
        screen->SetDelegate(list.get());
        screen->SetDataSource(list.get());
        screen->Show(true);
        screen->ScreenSlideEnter();
        o.onEntry = Text(Label(L"Label No Update found"));
        o.rowOnEntry = Visible(L"SettingsPanel") && Visible(L"NoUpdatePanel1");

        const size_t before = world->server.Server().Requests().size();
        Press(LiveUpdateScreen::c_nVerifyId);
        EXPECT_EQ(LiveUpdateScreen::ControlAvailabilityOfUpdate, screen->GetOperation());
        EXPECT_TRUE(kxtest::PumpUntil(
            [&] { return screen->GetOperation() != LiveUpdateScreen::ControlAvailabilityOfUpdate; },
            std::chrono::milliseconds(30000)));
        o.afterCheckNow = Text(Label(L"Label No Update found"));
        o.rowAfterCheckNow = Visible(L"SettingsPanel") && Visible(L"NoUpdatePanel1");
        o.askedByCheckNow = world->server.Server().Requests().size() - before;
        return o;
    }
    static std::string Text(const TString<wchar_t>& text) { return Toolkit::UTF8::ToUTF8(text).c_str(); }
    // The text of "No update found" up to its date.
    std::string NoUpdateFound()
    {
        const std::string text = Text(Str("LB_LIVEUPDATE_INFO_NO_UPDATE"));
        return text.substr(0, text.find("{date}"));
    }
    // Run once the check is over, before the screen is made again.
    std::function<void()> beforeEntry;
};

// A build without an update server (its host under ".invalid") asks
// nobody: the screen says that none is configured, never that no update
// was found or that the server could not be reached, and the automatic
// check's row stays.
TEST_F(OutcomeGuiTest, WithNoServerConfiguredTheScreenSaysSoAndKeepsTheCheckRow)
{
    world->SetUrls("https://updates.example.invalid/q", "https://updates.example.invalid/t");
    ASSERT_TRUE(plugin->Deactivate());
    ASSERT_TRUE(plugin->Activate());
    const CheckOutcome o = Outcome();
    EXPECT_EQ(Text(Str("LB_LIVEUPDATE_NO_SERVER")), o.onEntry);
    EXPECT_EQ(Text(Str("LB_LIVEUPDATE_NO_SERVER")), o.afterCheckNow);
    EXPECT_TRUE(o.rowOnEntry);
    EXPECT_TRUE(o.rowAfterCheckNow);
    EXPECT_EQ(0u, o.askedByCheckNow);
}

// A pack made before the no-server text says it in the program's English,
// not a missing text.
TEST_F(OutcomeGuiTest, APackMadeBeforeTheNoServerTextSaysItInEnglish)
{
    scene->nav.DropNewerTexts();
    world->SetUrls("https://updates.example.invalid/q", "https://updates.example.invalid/t");
    ASSERT_TRUE(plugin->Deactivate());
    ASSERT_TRUE(plugin->Activate());
    const CheckOutcome o = Outcome();
    EXPECT_EQ("No update server is configured: nothing was asked.", o.onEntry);
    EXPECT_EQ("No update server is configured: nothing was asked.", o.afterCheckNow);
}

// A server that answers with nothing newer: "No update found", on entry
// and after Check now, beside the row.
TEST_F(OutcomeGuiTest, AServerWithNothingNewerShowsNoUpdateFound)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(4 * 1024);
    world->server.Publish("q/linux/swdescriptor.xml", lutest::LiveUpdateWorld::SoftwareXml("pkg-1.bin", p, "1.0"));
    const CheckOutcome o = Outcome();
    EXPECT_EQ(0u, o.onEntry.find(NoUpdateFound())) << o.onEntry;
    EXPECT_EQ(0u, o.afterCheckNow.find(NoUpdateFound())) << o.afterCheckNow;
    EXPECT_TRUE(o.rowOnEntry);
    EXPECT_TRUE(o.rowAfterCheckNow);
    EXPECT_LT(0u, o.askedByCheckNow);
}

// "Last check" in the program's culture, whatever the system's locale:
// month first in English, day first in French; the time of day as the
// system writes it.
TEST_F(OutcomeGuiTest, TheLastCheckIsDatedInTheProgramsCulture)
{
    const kxtest::Package p = kxtest::UpdateServer::MakePackage(4 * 1024);
    world->server.Publish("q/linux/swdescriptor.xml", lutest::LiveUpdateWorld::SoftwareXml("pkg-1.bin", p, "1.0"));
    const Toolkit::smart_ptr<Toolkit::DateTime, Toolkit::smart_ptr_policy> may(
        new Toolkit::DateTime(2024, 5, 17, 12, 30, 0));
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
        beforeEntry = [&] {
            appearance.UseCulture(appearance.FindCultureByName(c.culture));
            LiveUpdateSettings::Current()->SetLastCheckingTime(may);
        };
        const CheckOutcome o = Outcome();
        std::string shown = Text(Str("LB_LIVEUPDATE_INFO_NO_UPDATE"));
        shown.replace(shown.find("{date}"), 6, Text(c.day + L" " + std::wstring(may->GetTime())));
        EXPECT_EQ(shown, o.onEntry);
    }
}

// A configured server the check could not reach: the check error on
// entry too, never "No update found".
TEST_F(OutcomeGuiTest, AServerThatIsNotThereIsNotNoUpdateFound)
{
    world->SetUrls("https://127.0.0.1:1/q", "https://127.0.0.1:1/t");
    ASSERT_TRUE(plugin->Deactivate());
    ASSERT_TRUE(plugin->Activate());
    const CheckOutcome o = Outcome();
    EXPECT_EQ(Text(Str("LB_LIVEUPDATE_CHECK_ERROR")), o.onEntry);
    EXPECT_EQ(Text(Str("LB_LIVEUPDATE_CHECK_ERROR")), o.afterCheckNow);
}

TEST_F(ScreenGuiTest, PeriodBoxesWriteThePreferencesAndStartOrStopChecking)
{
    struct Case
    {
        int box;
        bool checking;
        int frequency;
    } cases[] = {
        {LiveUpdateScreen::c_nNeverId, false, 24},
        {LiveUpdateScreen::c_nMonthId, true, 744},
        {LiveUpdateScreen::c_nWeekId, true, 168},
        {LiveUpdateScreen::c_nDayId, true, 24},
    };
    world->Prefs()->Set("Frequency", 24);
    for (const Case& c : cases) {
        Press(c.box);
        EXPECT_TRUE(screen->IsPeriodMarked(c.box)) << c.box;
        ASSERT_TRUE(kxtest::PumpUntil([&] {
            auto* box = wxWindow::FindWindowById(c.box, screen);
            return box && box->IsEnabled();
        })) << c.box;
        bool on = !c.checking;
        int hours = 0;
        world->Prefs()->Get("UpdateChecking", on);
        world->Prefs()->Get("Frequency", hours);
        EXPECT_EQ(c.checking, on) << c.box;
        EXPECT_EQ(c.frequency, hours) << c.box;
    }
    // Clicking the only marked box keeps it.
    Press(LiveUpdateScreen::c_nDayId);
    EXPECT_TRUE(screen->IsPeriodMarked(LiveUpdateScreen::c_nDayId));
}

// The plug-in's other controls, fed by the controller itself: no automatic
// check runs.
class QuietGuiTest : public ScreenGuiTest
{
protected:
    QuietGuiTest() { autoCheck = false; }

    LiveUpdateInfosPtr Update(unsigned int id, UpgradeState state)
    {
        LiveUpdateInfosPtr infos(new LiveUpdateInfos);
        infos->m_uPluginId = id;
        infos->m_eUpgradeState = state;
        return infos;
    }
};

TEST_F(QuietGuiTest, TheToolbarButtonBlinksWhileUpdatesWait)
{
    // Without the screen, whose list would start a new check on the update.
    wxWeakRef<wxWindow> gone(screen);
    screen->Destroy();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !gone; }));
    wxWeakRef<UILiveUpdate::ThumbTiny> button = Toolkit::Instance<UIKit::CtrlFactory>()->CreateControl<UILiveUpdate::ThumbTiny>(
        L"UILiveUpdate::ToolBarButton", frame, -1);
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->IsEnabled());
    UILiveUpdate::UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>();
    controller->OnUpdateFound(Update(1, SW_DOWNLOAD_NEW));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return button->IsBlinking() && button->IsTimerRunning(); }));
    // The timer shows the selected look and takes it away in turn.
    ASSERT_TRUE(kxtest::PumpUntil([&] { return button->IsSelected(); }));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !button->IsSelected(); }));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return button->IsSelected(); }));

    controller->OnClearPreviousSoftwareUpdatesFound();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !button->IsTimerRunning(); }));
    EXPECT_FALSE(button->IsSelected());
    EXPECT_FALSE(button->IsBlinking());

    // Destroyed while it blinks: no event reaches it afterwards.
    controller->OnUpdateFound(Update(1, SW_DOWNLOAD_NEW));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return button->IsTimerRunning(); }));
    button->Destroy();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !button; }));
    controller->OnClearPreviousSoftwareUpdatesFound();
    EXPECT_FALSE(kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(600)));
}

TEST_F(QuietGuiTest, TheCheckRowWritesItsValueAndWorksUntilTheThreadIsStarted)
{
    kxtest::SingletonScope<Toolkit::ThreadPool> pool(new Toolkit::ThreadPool());
    UILiveUpdate::CheckUpdateSettingItem item;
    ASSERT_TRUE(item.Initialize());
    auto* row = Toolkit::Instance<UIKit::CtrlFactory>()->CreateControl<UIKit::CheckedListItemCtrl>(
        L"UILiveUpdate::CheckUpdateItemCtrl", frame, -1);
    ASSERT_NE(nullptr, row);
    item.ConfigureListItem(*row);
    EXPECT_EQ(UIKit::CheckedListItemCtrl::Unchecked, row->GetState());

    EXPECT_TRUE(item.ManageItemSelection(*row));
    EXPECT_EQ(UIKit::CheckedListItemCtrl::Working, row->GetState());
    // The preference is written by the selection itself (the store applies
    // writes in order on its own thread).
    EXPECT_TRUE(kxtest::WaitFor([&] {
        bool on = false;
        world->Prefs()->Get("UpdateChecking", on);
        return on;
    }));
    ASSERT_TRUE(kxtest::WaitFor([&] { return !item.IsBusy(); }));
    item.ConfigureListItem(*row);
    EXPECT_EQ(UIKit::CheckedListItemCtrl::Checked, row->GetState());

    // An item gone before its operation ends is not reached.
    {
        UILiveUpdate::CheckUpdateSettingItem gone;
        gone.Initialize();
        gone.ManageItemSelection(*row);
    }
    ASSERT_TRUE(kxtest::WaitFor([&] {
        bool value = true;
        world->Prefs()->Get("UpdateChecking", value);
        return !value;
    }));
}

TEST_F(QuietGuiTest, ThePeriodRowShowsDaysAndStoresHours)
{
    struct Case
    {
        int stored;
        long long shown;
        int written;
    } cases[] = {{168, 7, 168}, {744, 31, 744}, {36, 1, 24}, {0, 1, 24}, {-48, 1, 24}, {1000, 1, 24}};
    for (const Case& c : cases) {
        world->Prefs()->Set("Frequency", c.stored);
        auto* row = Toolkit::Instance<UIKit::CtrlFactory>()->CreateControl<UILiveUpdate::FrequencyItem>(
            L"UILiveUpdate::FrequencyItemCtrl", frame, -1);
        ASSERT_NE(nullptr, row);
        auto* updown = dynamic_cast<UIKit::NumericUpDownCtrl*>(wxWindow::FindWindowByName(L"Frequency", row));
        ASSERT_NE(nullptr, updown);
        EXPECT_EQ(c.shown, updown->m_nValue) << c.stored;
        int hours = -1;
        EXPECT_TRUE(kxtest::PumpUntil([&] {
            world->Prefs()->Get("Frequency", hours);
            return hours == c.written;
        })) << c.stored << " became " << hours;
        row->Destroy();
    }
}

} // namespace
