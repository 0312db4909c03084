// The built software-only live update plug-in as the program loads it
// with "-bundle lite": the description file's lite bundle names it in
// place of the full plug-in, which is not loaded; its classes, transition
// and toolbar button are registered. Its transition slides the real
// dashboard to the download screen, which checks the local HTTPS update
// server through the update engine and offers the found update; once
// the package is downloaded and no installer stands beside the program,
// the program stays and shows the error screen. Released as the
// program's exit does, nothing of it stays registered. A build whose
// update server was never set says so on that screen, as the full
// plug-in does, and logs no error for it.
#include "app/ShellFixture.h"

#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "UI/toolkit/navigation/TransitionManager.h"
#include "UI/toolkit/appearance/ConfDataFile.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "app/UserInterfaceRelease.h"
#include "preferences/AppPreferences.h"
#include "toolkit/core/LibModuleManager.h"
#include "support/LogCapture.h"
#include "support/LogLine.h"
#include "support/TestCaScope.h"
#include "support/UpdateServer.h"
#include "uitoolkit/ControlTestSupport.h"

namespace kxtest {
namespace {

// The download screen's Check now.
const int c_nCheckNow = 8045;

class LitePluginLoadGuiTest : public ShellGuiTest
{
protected:
    TString<wchar_t> Label(wxWindow* screen, const wchar_t* name)
    {
        auto* text = dynamic_cast<UIKit::StaticTextCtrl*>(wxWindow::FindWindowByName(name, screen));
        return text ? text->GetControlLabel() : TString<wchar_t>();
    }
    TString<wchar_t> Str(const char* key) { return Toolkit::Instance<UIKit::Appearance>()->GetStr(TString<char>(key)); }
    TString<wchar_t> CurrentScreen()
    {
        UIKit::ScreenCtrl* screen = UIKit::App::m_pDashboard ? UIKit::App::m_pDashboard->GetCurrentRunningScreen()
                                                             : nullptr;
        return screen ? TString<wchar_t>(screen->GetName().wc_str()) : TString<wchar_t>();
    }

    // The plug-ins in place and the program initialised with
    // "-bundle lite" (the bundle selector as that option sets it), as its
    // first start phase does: a plug-in's module is initialised as it
    // loads.
    void LoadLiteBundle()
    {
        ASSERT_EQ(0, RunCommand({"cp", KX_COMCTRLS_PLUGIN, f->Folders().Plugins() + "/CommonCtrls.plugin"}));
        ASSERT_EQ(0, RunCommand({"cp", KX_UILIVEUPDATE_PLUGIN, f->Folders().Plugins() + "/UILiveUpdate.plugin"}));
        ASSERT_EQ(0,
                  RunCommand({"cp", KX_UILIVEUPDATELITE_PLUGIN, f->Folders().Plugins() + "/UILiveUpdateLite.plugin"}));
        WriteFile(Config("quorrel.cdf"), "[MainBundle]\nEntry=Core\n\n[MainBundle.lite]\nEntry=Lite\n\n"
                                         "[Bundle.Core]\nGipDep=CommonCtrls.plugin,UILiveUpdate.plugin\n\n"
                                         "[Bundle.Lite]\nGipDep=CommonCtrls.plugin,UILiveUpdateLite.plugin\n");
        Toolkit::Instance<UIKit::ConfDataFile>()->SetBundleSelector(L"lite");
        Toolkit::Instance<Toolkit::LibModuleManager>()->Initialize(false);
        ASSERT_TRUE(m_App->ApplicationDidInit());
    }
    // As the program's exit does: windows, plug-ins, then the modules.
    void Release()
    {
        wxWeakRef<wxWindow> dashboard(dynamic_cast<wxWindow*>(UIKit::App::m_pDashboard));
        dashboard->Destroy();
        ASSERT_TRUE(PumpUntil([&] { return !dashboard; }));
        UIKit::App::m_pDashboard = nullptr;
        UITandle::ReleaseUserInterfacePlugins();
        Toolkit::Instance<Toolkit::LibModuleManager>()->Release(false);
    }

    TestCaScope ca;
    UpdateServer server;
};

TEST_F(LitePluginLoadGuiTest, TheLiteBundleLoadsItChecksDownloadsAndKeepsTheProgramWithoutAnInstaller)
{
    ASSERT_TRUE(server.Running());
    const Package p = UpdateServer::MakePackage(8 * 1024);
    server.Publish("q/linux/update.txt", "version#99.0.0.1\nsize#" + std::to_string(p.size) + "\nname#pkg-99.bin\ncrc#" +
                                             std::to_string(p.crc) + "\nsha256#" + p.sha256 + "\n");
    server.Publish("q/linux/pkg-99.bin", p.bytes);
    auto prefs = Preferences::AppPreferences::Open("LiveUpdate");
    ASSERT_TRUE(prefs);
    prefs->Set("UrlProduction", Toolkit::UTF8::ToUNICODE(TString<char>(server.Url("q").c_str())));
    TempDir bin;
    f->Folders().Paths().m_strExecutablePath = bin.WPath();

    LoadLiteBundle();
    if (HasFatalFailure())
        return;
    auto plugins = Toolkit::Instance<UIKit::PluginManager>();
    ASSERT_TRUE(plugins->IsPluginLoaded(L"liveupdate"));
    EXPECT_FALSE(plugins->IsPluginLoaded(L"liveupdaterefresh"));
    auto transitions = Toolkit::Instance<UIKit::TransitionManager>();
    ASSERT_TRUE(transitions->Get(L"UILiveUpdate::TActivateMainState"));
    Toolkit::smart_ptr<UIKit::CtrlFactory> factory = Toolkit::Instance<UIKit::CtrlFactory>();
    const wchar_t* const classes[] = {L"UILiveUpdate::ToolBarButton", L"UILiveUpdate::DownloadScreen",
                                      L"UILiveUpdate::FrequencyItemCtrl", L"UILiveUpdate::CheckUpdateItemCtrl"};
    for (const wchar_t* name : classes)
        EXPECT_TRUE(factory->GetGenerator(name)) << Toolkit::UTF8::ToUTF8(name).c_str();
    EXPECT_FALSE(factory->GetGenerator(L"UILiveUpdate::LiveUpdateScreen"));
    EXPECT_TRUE(PumpUntil([] { return UIKit::App::m_pDashboard && UIKit::App::m_pDashboard->FindWindow(15); }));

    // The toolbar button's transition; checking is on by default, so the
    // screen checks as it comes.
    UIKit::IStatePtr state = transitions->Get(L"UILiveUpdate::TActivateMainState")->DoTransition();
    ASSERT_TRUE(state->Activate(true, UIKit::IStateParameterPtr()));
    ASSERT_TRUE(PumpUntil([&] { return CurrentScreen() == L"DownloadScreen"; }));
    wxWindow* screen = UIKit::App::m_pDashboard->GetCurrentRunningScreen();
    ASSERT_TRUE(PumpUntil([&] { return Label(screen, L"Update state") == Str("LB_LIVEUPDATE_NEW_UPDATE_AVAILABLE"); },
                          std::chrono::milliseconds(30000)))
        << Toolkit::UTF8::ToUTF8(Label(screen, L"UpdateLabel"));
    EXPECT_EQ(L"99.0.0.1", Label(screen, L"Update version"));

    wxCommandEvent start(wxEVT_BUTTON, 8020);
    start.SetEventObject(screen);
    screen->GetEventHandler()->ProcessEvent(start);
    ASSERT_TRUE(PumpUntil([&] { return CurrentScreen() == L"ErrorScreen"; }, std::chrono::milliseconds(30000)))
        << Toolkit::UTF8::ToUTF8(CurrentScreen());
    EXPECT_FALSE(UIKit::App::m_pDashboard->IsClosing());

    // As the program's exit does: windows, plug-ins, then the modules.
    wxWeakRef<wxWindow> dashboard(dynamic_cast<wxWindow*>(UIKit::App::m_pDashboard));
    dashboard->Destroy();
    ASSERT_TRUE(PumpUntil([&] { return !dashboard; }));
    UIKit::App::m_pDashboard = nullptr;
    UITandle::ReleaseUserInterfacePlugins();
    EXPECT_FALSE(transitions->Get(L"UILiveUpdate::TActivateMainState"));
    for (const wchar_t* name : classes)
        EXPECT_FALSE(factory->GetGenerator(name)) << Toolkit::UTF8::ToUTF8(name).c_str();
    Toolkit::Instance<Toolkit::LibModuleManager>()->Release(false);
}

// A build whose update server was never set (its host under ".invalid"):
// the download screen says so, as the full plug-in does, with Check now
// beside it, on entry and after Check now; no error screen, and nothing
// logged as an error.
TEST_F(LitePluginLoadGuiTest, WithNoServerConfiguredTheScreenSaysSoAndLogsNoError)
{
    auto prefs = Preferences::AppPreferences::Open("LiveUpdate");
    ASSERT_TRUE(prefs);
    prefs->Set("UrlProduction", TString<wchar_t>(L"https://updates.example.invalid/q"));
    const size_t from = CapturedLogText().size();
    LoadLiteBundle();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(PumpUntil([] { return UIKit::App::m_pDashboard && UIKit::App::m_pDashboard->FindWindow(15); }));

    UIKit::IStatePtr state =
        Toolkit::Instance<UIKit::TransitionManager>()->Get(L"UILiveUpdate::TActivateMainState")->DoTransition();
    ASSERT_TRUE(state->Activate(true, UIKit::IStateParameterPtr()));
    ASSERT_TRUE(PumpUntil([&] { return CurrentScreen() == L"DownloadScreen"; })) << Toolkit::UTF8::ToUTF8(CurrentScreen());
    wxWindow* screen = UIKit::App::m_pDashboard->GetCurrentRunningScreen();
    const TString<wchar_t> none = Str("LB_LIVEUPDATE_NO_SERVER");
    EXPECT_TRUE(PumpUntil([&] { return Label(screen, L"UpdateLabel") == none; }))
        << Toolkit::UTF8::ToUTF8(Label(screen, L"UpdateLabel")) << " on " << Toolkit::UTF8::ToUTF8(CurrentScreen());
    wxWindow* checkNow = screen->FindWindow(c_nCheckNow);
    EXPECT_TRUE(checkNow && checkNow->IsShown() && checkNow->IsEnabled()) << "Check now stays";

    wxCommandEvent verify(wxEVT_BUTTON, c_nCheckNow);
    verify.SetEventObject(screen);
    screen->GetEventHandler()->ProcessEvent(verify);
    Settle();
    EXPECT_EQ(L"DownloadScreen", CurrentScreen());
    EXPECT_EQ(none, Label(screen, L"UpdateLabel"));
    EXPECT_EQ(0u, server.Server().Requests().size()) << "nobody is asked";
    EXPECT_EQ(std::vector<std::string>(), LoggedAt(CapturedLogText(), from, {L"0"}));
    // The state's code goes with its plug-in.
    state = UIKit::IStatePtr();
    Release();
}

} // namespace
} // namespace kxtest
