// The firmware screen and toolbar button in real windows under Xvfb,
// built from the sample pack's description by the plug-in's own
// generators, over the controller, the Icera test modem and the tests'
// stand-in of the vendor library: the button shows and blinks only while a
// file suits the modem; the screen's check, Start with the vendor's steps,
// the finish with OK, the port given back when the screen is left; a data
// connection on the modem shows its text and flashes nothing. Button
// presses are posted as the buttons post them.
#include "FirmwareUiWorld.h"

#include "UI/plugins/firmwareupgrade/FirmwareUpgradePlugin.h"
#include "UI/plugins/firmwareupgrade/MainScreen.h"
#include "UI/plugins/firmwareupgrade/ThumbTiny.h"
#include "UI/toolkit/controls/ProgressBarCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/generators/StandardGenerators.h"
#include "support/ChannelFixtures.h"
#include "support/Gate.h"
#include "support/ScopedEnv.h"
#include "support/WxGui.h"
#include "uitoolkit/NavigationFixture.h"
#include "uitoolkit/TestDashboard.h"
#include "UI/toolkit/navigation/TransitionManager.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include <algorithm>
#include <future>
#include <set>

namespace {

using UIFirmwareUpgrade::MainScreen;
using UIFirmwareUpgrade::ThumbTiny;

class FirmwareScreenGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        nav.reset(new kxtest::NavigationFixture);
        // After the program folders, which clear it.
        runtimeDir.reset(new kxtest::ScopedEnv("XDG_RUNTIME_DIR", runtime.Path().c_str()));
        w.reset(new fwuitest::FirmwareUiWorld);
        w->devices.m_Paths->m_strAppearancesPath = nav->Folders().Paths().m_strAppearancesPath;
        UIKit::RegisterStandardGenerators(*Toolkit::Instance<UIKit::CtrlFactory>());
        plugin.reset(new UIFirmwareUpgrade::FirmwareUpgrade(L"firmwareupgrade"));
        ASSERT_TRUE(plugin->Activate());
        ASSERT_TRUE(plugin->LoadItems(L"firmwareupgrade"));
        frame = new wxFrame(nullptr, wxID_ANY, "firmware", wxPoint(0, 0), wxSize(400, 280));
        frame->Show();
    }
    void TearDown() override
    {
        if (screen)
            screen->ScreenSlideLeave();
        if (dashboard)
            dashboard->Destroy();
        if (frame) {
            frame->Destroy();
            kxtest::PumpUntil([] { return wxTopLevelWindows.empty(); });
        }
        if (plugin)
            plugin->Deactivate();
        plugin.reset();
        w.reset();
        runtimeDir.reset();
        nav.reset();
    }

    void MakeScreen()
    {
        screen = Toolkit::Instance<UIKit::CtrlFactory>()->CreateControl<MainScreen>(L"UIFirmwareUpgrade::MainScreen",
                                                                                  frame, -1);
        ASSERT_NE(nullptr, screen);
        screen->Show(true);
        screen->ScreenSlideEnter();
    }
    void Press(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(screen);
        screen->GetEventHandler()->ProcessEvent(click);
    }
    bool Visible(const wchar_t* name)
    {
        wxWindow* found = wxWindow::FindWindowByName(name, screen);
        return found && found->IsShown();
    }
    // The text as set (the control breaks long lines to fit its box).
    TString<wchar_t> Label(const wchar_t* name)
    {
        auto* text = dynamic_cast<UIKit::StaticTextCtrl*>(wxWindow::FindWindowByName(name, screen));
        TString<wchar_t> label = text ? text->GetControlLabel() : TString<wchar_t>();
        std::replace(label.begin(), label.end(), L'\n', L' ');
        return label;
    }
    static TString<wchar_t> Str(const char* key)
    {
        return Toolkit::Instance<UIKit::Appearance>()->GetStr(TString<char>(key));
    }
    // The text view with `key` and only the buttons asked for.
    bool WaitText(const char* key, bool start, bool ok)
    {
        const bool shown = kxtest::PumpUntil([&] {
            return Visible(L"InfoText") && Label(L"InfoText") == Str(key) && Visible(L"ButtonStart") == start &&
                   Visible(L"ButtonOk") == ok;
        }, std::chrono::milliseconds(20000));
        if (!shown)
            ADD_FAILURE() << "wanted " << key << "; shown: text " << Visible(L"InfoText") << " \""
                          << Toolkit::UTF8::ToUTF8(Label(L"InfoText")) << "\", start " << Visible(L"ButtonStart")
                          << ", ok " << Visible(L"ButtonOk") << ", loading " << Visible(L"LoadingAnim") << " \""
                          << Toolkit::UTF8::ToUTF8(Label(L"LabelInfo")) << "\"";
        return shown;
    }

    kxtest::TempDir runtime;
    std::unique_ptr<kxtest::NavigationFixture> nav;
    std::unique_ptr<kxtest::ScopedEnv> runtimeDir;
    std::unique_ptr<fwuitest::FirmwareUiWorld> w;
    std::unique_ptr<UIFirmwareUpgrade::FirmwareUpgrade> plugin;
    wxFrame* frame = nullptr;
    MainScreen* screen = nullptr;
    kxtest::TestDashboard* dashboard = nullptr;
};

TEST_F(FirmwareScreenGuiTest, StartFlashesWithTheVendorsStepsThenOkAndLeavingGiveThePortBack)
{
    w->AddVendorLibrary();
    const std::string bytes = fwuitest::FirmwareBytes(64 * 1024);
    const std::string firmware = w->AddFirmware("modem.bin", bytes);
    // The vendor stays a second at its last step: the screen's poll sees it.
    kxtest::ScopedEnv slow("KX_TEST_ICERA_SECONDS", "1");
    // The toolbar button's entry: the plug-in's transition and its state
    // slide the screen in.
    dashboard = new kxtest::TestDashboard;
    dashboard->Show();
    UIKit::ITransitionPtr transition =
        Toolkit::Instance<UIKit::TransitionManager>()->Get(L"UIFirmwareUpgrade::TActivateMainState");
    ASSERT_TRUE(transition);
    UIKit::IStatePtr state = transition->DoTransition();
    ASSERT_TRUE(state);
    EXPECT_EQ(TString<wchar_t>(L"UIFirmwareUpgrade"), state->GetSequenceName());
    EXPECT_TRUE(state->Activate(true, UIKit::IStateParameterPtr()));
    screen = dynamic_cast<MainScreen*>(dashboard->GetCurrentRunningScreen());
    ASSERT_NE(nullptr, screen);
    EXPECT_TRUE(kxtest::PumpUntil([&] { return Visible(L"LoadingAnim"); }));
    EXPECT_EQ(Str("LB_SEARCH_DEVICE"), Label(L"LabelInfo"));
    ASSERT_TRUE(w->Plug());
    // Found: the screen checks on its worker and offers the file; the
    // controller's background check answers too, maybe after Start.
    ASSERT_TRUE(WaitText("LB_FIRMWARE_NEWFIRM", true, false));

    Press(MainScreen::c_nStartId);
    EXPECT_TRUE(Visible(L"progressBar"));
    EXPECT_EQ(Str("LB_FIRMWARE_NOUNPLUG"), Label(L"LabelInfo"));
    EXPECT_EQ(Str("LB_FIRMWARE_RUNNING"), Label(L"ProgressInfo"));
    EXPECT_TRUE(screen->IsProgressTimerRunning());
    EXPECT_TRUE(kxtest::PumpUntil([&] { return dashboard->IsModal(); }));
    EXPECT_FALSE(Visible(L"InfoText"));
    EXPECT_FALSE(Visible(L"ButtonStart"));
    EXPECT_FALSE(Visible(L"LoadingAnim"));
    // A check's answer arriving now keeps the flash's view: no Start again.
    w->Controler()->SendFirmwareAvailable(TString<char>(firmware.c_str()));
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_FALSE(Visible(L"ButtonStart"));
    EXPECT_FALSE(Visible(L"InfoText"));
    std::set<std::wstring> steps;
    ASSERT_TRUE(kxtest::PumpUntil([&] {
        if (Visible(L"ProgressInfo"))
            steps.insert(std::wstring(Label(L"ProgressInfo")));
        return Visible(L"InfoText");
    }, std::chrono::milliseconds(30000)));
    // A check's late answer never brought Start back during the flash.
    EXPECT_TRUE(WaitText("LB_FIRMWARE_FINISH", false, true));
    std::string seen;
    for (const std::wstring& step : steps)
        seen += std::string(Toolkit::UTF8::ToUTF8(TString<wchar_t>(step.c_str())).c_str()) + "; ";
    EXPECT_TRUE(steps.count(std::wstring(Str("LB_FIRMWARE_PROGRESS_FINALIZE")))) << "step 4 shown, seen: " << seen;
    for (const std::wstring& step : steps)
        EXPECT_TRUE(step == std::wstring(Str("LB_FIRMWARE_RUNNING")) ||
                    step == std::wstring(Str("LB_FIRMWARE_PROGRESS_INIT")) ||
                    step == std::wstring(Str("LB_FIRMWARE_PROGRESS_DOWNLOAD")) ||
                    step == std::wstring(Str("LB_FIRMWARE_PROGRESS_FLASH")) ||
                    step == std::wstring(Str("LB_FIRMWARE_PROGRESS_FINALIZE")))
            << Toolkit::UTF8::ToUTF8(TString<wchar_t>(step.c_str()));
    EXPECT_FALSE(screen->IsProgressTimerRunning());
    EXPECT_TRUE(screen->FirmwareFile().empty());
    EXPECT_TRUE(bytes == kxtest::ReadFile(w->script->memoryFile));
    EXPECT_NE(std::string::npos, kxtest::ReadFile(runtime.File("IceraUpdater.log")).find("modem.bin"));
    // The flash holds the port while its outcome shows.
    EXPECT_TRUE(screen->IsWorkerBusy());

    // OK goes home; the dashboard then slides the screen out.
    Press(UIKit::ScreenCtrl::c_nOkId);
    screen->ScreenSlideLeave();
    EXPECT_TRUE(kxtest::PumpUntil([&] { return !screen->IsWorkerBusy(); }, std::chrono::milliseconds(20000)));
    EXPECT_FALSE(dashboard->IsModal());
    EXPECT_EQ(1, dashboard->m_nModalLeaves);
    devtest::CommandJobPtr csq(new devtest::CommandJob(*w->device->GetParameters(), "AT+CSQ"));
    ASSERT_TRUE(w->device->AddOperation(Devices::CommunicationJobPtr(csq), false));
    EXPECT_TRUE(csq->WaitEnded(kxtest::Patient(std::chrono::milliseconds(10000)).count()));
    EXPECT_TRUE(csq->m_bSucceeded);
    screen = nullptr;
}

// A screen that goes while it shows a flash's outcome (the program
// rebuilds or closes its windows) is never left, so no OK comes: its end
// gives the port back, or it would wait for its worker for good.
TEST_F(FirmwareScreenGuiTest, TheScreenGoingOnAFlashsOutcomeGivesThePortBack)
{
    w->AddVendorLibrary();
    w->AddFirmware("modem.bin", "firmware");
    ASSERT_TRUE(w->Plug());
    MakeScreen();
    ASSERT_TRUE(WaitText("LB_FIRMWARE_NEWFIRM", true, false));
    Press(MainScreen::c_nStartId);
    ASSERT_TRUE(WaitText("LB_FIRMWARE_FINISH", false, true));
    ASSERT_TRUE(screen->IsWorkerBusy());
    // Should the screen's end hang, the OK it waits for is given after a
    // bound, so that the test ends.
    std::promise<void> destroyed;
    std::future<bool> hung = std::async(std::launch::async, [&, controler = w->Controler()] {
        const bool timedOut = destroyed.get_future().wait_for(kxtest::Patient(std::chrono::milliseconds(20000))) !=
                              std::future_status::ready;
        if (timedOut)
            controler->ReleaseUpdatePort();
        return timedOut;
    });
    MainScreen* going = screen;
    screen = nullptr;
    going->Destroy();
    destroyed.set_value();
    EXPECT_FALSE(hung.get()) << "the screen's end waited for the outcome's OK";
    devtest::CommandJobPtr csq(new devtest::CommandJob(*w->device->GetParameters(), "AT+CSQ"));
    ASSERT_TRUE(w->device->AddOperation(Devices::CommunicationJobPtr(csq), false));
    EXPECT_TRUE(csq->WaitEnded(kxtest::Patient(std::chrono::milliseconds(10000)).count()));
    EXPECT_TRUE(csq->m_bSucceeded);
}

TEST_F(FirmwareScreenGuiTest, TheErrorCodesAndStepsHaveTheirTexts)
{
    const std::vector<std::pair<int, const char*>> errors = {
        {2, "LB_FIRMWARE_ERROR_FILENOTFOUND"}, {3, "LB_FIRMWARE_ERROR_DEVICENOTFOUND"}, {4, "LB_FIRMWARE_ERROR_AT"},
        {5, "LB_FIRMWARE_ERROR_DOWNLOAD"},     {6, "LB_FIRMWARE_ERROR_CONNECTION"},     {0, "LB_FIRMWARE_ERROR"},
        {1, "LB_FIRMWARE_ERROR"},              {100, "LB_FIRMWARE_ERROR"},             {-3, "LB_FIRMWARE_ERROR"},
    };
    MakeScreen();
    for (const auto& e : errors) {
        SCOPED_TRACE(e.first);
        w->Controler()->SendProgressError(e.first);
        EXPECT_TRUE(WaitText(e.second, false, true));
        EXPECT_NE(TString<wchar_t>(L"Missing Label key"), Str(e.second));
    }
    const std::vector<std::pair<int, const char*>> steps = {
        {1, "LB_FIRMWARE_PROGRESS_INIT"}, {2, "LB_FIRMWARE_PROGRESS_DOWNLOAD"},
        {3, "LB_FIRMWARE_PROGRESS_FLASH"}, {4, "LB_FIRMWARE_PROGRESS_FINALIZE"}, {0, nullptr}, {5, nullptr}};
    for (const auto& s : steps)
        EXPECT_STREQ(s.second, MainScreen::StepKey(s.first)) << s.first;
}

TEST_F(FirmwareScreenGuiTest, AConnectionOnTheModemShowsItsTextAndNothingIsFlashed)
{
    w->AddVendorLibrary();
    w->AddFirmware("modem.bin", "firmware");
    ASSERT_TRUE(w->Plug(0x10000 | 0x200 | Detection::FeatureConnection));
    ASSERT_FALSE(w->events.WaitFor("available").empty());
    // A dial-up holds the modem's port.
    devtest::Gate gate;
    gate.Close();
    devtest::RecordingJobPtr dialup(new devtest::RecordingJob(Detection::FeatureConnection));
    dialup->m_pGate = &gate;
    ASSERT_TRUE(w->device->AddOperation(Devices::CommunicationJobPtr(dialup), true));
    ASSERT_TRUE(gate.WaitSomeoneWaits());
    MakeScreen();
    EXPECT_TRUE(WaitText("LB_FIRMWARE_CONNECTION_RUNNING", false, true));
    Press(MainScreen::c_nStartId);
    EXPECT_FALSE(screen->IsProgressTimerRunning());
    EXPECT_TRUE(WaitText("LB_FIRMWARE_CONNECTION_RUNNING", false, true));
    gate.Open();
    // The job leaves the gate before the test ends, which destroys it.
    EXPECT_TRUE(dialup->WaitEnded(kxtest::Patient(std::chrono::milliseconds(10000)).count()));
    EXPECT_FALSE(screen->IsWorkerBusy());
    EXPECT_TRUE(kxtest::ReadFile(w->script->memoryFile).empty());
}

TEST_F(FirmwareScreenGuiTest, TheToolbarButtonShowsAndBlinksOnlyWhileAFileSuitsTheModem)
{
    w->AddVendorLibrary();
    w->AddFirmware("modem.bin", "firmware");
    auto* button = Toolkit::Instance<UIKit::CtrlFactory>()->CreateControl<ThumbTiny>(
        L"UIFirmwareUpgrade::ToolBarButton", frame, -1);
    ASSERT_NE(nullptr, button);
    EXPECT_FALSE(button->IsShown());
    EXPECT_FALSE(button->Show(true));
    EXPECT_FALSE(button->IsShown());
    EXPECT_FALSE(button->IsEnabled());

    ASSERT_TRUE(w->Plug());
    ASSERT_TRUE(kxtest::PumpUntil([&] { return button->IsShown(); }, std::chrono::milliseconds(20000)));
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_TRUE(button->IsTimerRunning());
    // Blinking, on screen: the selected look comes and goes.
    const wxRect area(button->ClientToScreen(wxPoint(0, 0)), button->GetSize());
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !button->IsSelected(); }));
    button->Update();
    kxtest::ScreenShot plain;
    ASSERT_TRUE(kxtest::WaitForScreen(area, [&](const kxtest::ScreenShot& shot) {
        plain = shot;
        return shot.Ok() && !button->IsSelected();
    }));
    auto differs = [&](const kxtest::ScreenShot& shot) {
        for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
            for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
                if (!kxtest::SameColour(shot.At(x, y), plain.At(x, y), 8))
                    return true;
        return false;
    };
    EXPECT_TRUE(kxtest::WaitForScreen(area, differs)) << "the selected image drawn";
    EXPECT_TRUE(kxtest::WaitForScreen(area, [&](const kxtest::ScreenShot& shot) { return !differs(shot); }))
        << "and gone again";

    // A second report keeps the running timer; the modem's loss hides the
    // button and clears the selected look.
    w->Controler()->SendFirmwareAvailable("again");
    EXPECT_TRUE(kxtest::PumpUntil([&] { return button->IsTimerRunning() && button->IsShown(); }));
    w->Unplug();
    EXPECT_TRUE(kxtest::PumpUntil([&] { return !button->IsShown(); }, std::chrono::milliseconds(20000)));
    EXPECT_FALSE(button->IsTimerRunning());
    EXPECT_FALSE(button->IsSelected());
    EXPECT_FALSE(button->IsEnabled());
}

} // namespace
