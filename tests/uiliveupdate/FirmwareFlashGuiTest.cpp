// A firmware update through the live update screen in the program's own
// dashboard, built by final initialisation with the built common and home
// plug-ins, over the real live update library and its Vardo-STE upgrader,
// a scripted modem of the test model "KX-VARDO" with its update drive, and
// the local HTTPS update server offering a new revision: the check lists
// it, Update shows the size warning, Update again downloads it, the
// firmware warning, Update flashes: the dashboard is modal (its toolbar
// off) and its close button hidden while the bar moves; the finish text
// and Ok, the close button back; Ok goes home. Button presses are posted
// as the buttons post them.
#include "FirmwareWorld.h"
#include "ScreenScene.h"
#include "app/ShellFixture.h"

#include "UI/toolkit/controls/ProgressBarCtrl.h"
#include "UI/toolkit/controls/wxSkinFrameBase.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "support/ScopedEnv.h"

#include <algorithm>
#include <vector>

namespace kxtest {
namespace {

using namespace LiveUpdateLib;
using UILiveUpdate::LiveUpdateScreen;

const wchar_t* const c_szHome = L"UIBrowser::MainScreen";

class FirmwareFlashGuiTest : public ShellGuiTest
{
protected:
    void SetUp() override
    {
        ShellGuiTest::SetUp();
        if (!f)
            return;
        runtimeDir.reset(new ScopedEnv("XDG_RUNTIME_DIR", runtime.Path().c_str()));
        // The program's folders, with the device world's data and plug-in
        // folders: the upgraders and the UI plug-ins lie side by side, as
        // installed; the configuration holds the device databases. Read
        // before the world's folders stand in for them.
        const std::vector<TString<wchar_t> Toolkit::PathManager::*> fields = {
            &Toolkit::PathManager::m_strExecutableName,     &Toolkit::PathManager::m_strConfigurationPath,
            &Toolkit::PathManager::m_strExecutablePath,     &Toolkit::PathManager::m_strApplicationRessourcesPath,
            &Toolkit::PathManager::m_strAppearancesPath,    &Toolkit::PathManager::m_strDocumentsPath,
            &Toolkit::PathManager::m_strPathSeparator,      &Toolkit::PathManager::m_strMassStorageDataPath,
            &Toolkit::PathManager::m_strInstanceName,       &Toolkit::PathManager::m_strCdRomPath};
        std::vector<TString<wchar_t>> own;
        for (auto field : fields)
            own.push_back(f->Folders().Paths().*field);
        fw.reset(new lutest::FirmwareWorld("Vardo-STE", L"KX-VARDO"));
        ASSERT_TRUE(fw->world.server.Running());
        for (size_t i = 0; i < fields.size(); ++i)
            (*fw->world.devices.m_Paths).*fields[i] = own[i];
        for (const char* db : {"devicesParameters.db", "profils.db"})
            ASSERT_EQ(0, RunCommand({"cp", std::string(KX_TEST_CONFIG_DIR) + "/" + db, Config(db)}));
        const std::string plugins = fw->world.plugins.Path();
        ASSERT_EQ(0, RunCommand({"cp", KX_BROWSER_PLUGIN, plugins + "/UIBrowser.plugin"}));
        ASSERT_EQ(0, RunCommand({"cp", KX_COMCTRLS_PLUGIN, plugins + "/CommonCtrls.plugin"}));
        WriteFile(Config("quorrel.cdf"),
                  "[MainBundle]\nEntry=Core\n\n[Bundle.Core]\nGipDep=CommonCtrls.plugin,UIBrowser.plugin\n");

        // The modem runs R1.005; the server offers R1.006.
        fw->modem.WithState([](ModemState& st) { st.revision = "R1.005"; });
        firmware = UpdateServer::MakePackage(96 * 1024).bytes;
        package = UpdateServer::ZipPackage({{"firmware.bin", firmware}, {"fota.cfg", "model=KX-VARDO\n"}}, fw->work);
        ASSERT_FALSE(package.bytes.empty());
        fw->Offer(package, "R1.006");
        fw->script->expectedFiles = {{"firmware.bin", firmware}, {"fota.cfg", "model=KX-VARDO\n"}};
        fw->script->firmwareName = "firmware.bin";
        fw->script->newRevision = "R1.006";
        // Each state held for three polls: the bar has steps to show.
        fw->script->flashStates = {"INITIATING", "INITIATING", "INITIATING", "APPLYING",
                                   "APPLYING",   "APPLYING",   "APPLIED"};
        WriteFile(fw->drives.DriveFolder("2-1") + "/fota.txt", "");
        // No newer software: the check's software half answers "none".
        const Package software = UpdateServer::MakePackage(1024);
        fw->world.server.Publish("q/linux/swdescriptor.xml",
                                 lutest::LiveUpdateWorld::SoftwareXml("pkg-0.bin", software, "0.0.0.1"));

        ASSERT_TRUE(m_App->ApplicationDidInit());
        m_pDashboard = dynamic_cast<UITandle::Dashboard*>(UIKit::App::m_pDashboard);
        ASSERT_NE(nullptr, m_pDashboard);
        ASSERT_TRUE(PumpUntil([&] { return m_pDashboard->IsShownOnScreen(); }));
        ASSERT_TRUE(PumpUntil([&] { return Current() == Named(c_szHome); }, std::chrono::milliseconds(20000)));

        UILiveUpdate::ScreenDelays delays;
        delays.checkWatchdog = 100;
        screenDelays.reset(new SettingScope<UILiveUpdate::ScreenDelays>(delays));
        // The library's controller is the firmware world's; the module adds
        // the plug-in's own beside it.
        module.Initialize();
        plugin.reset(new UILiveUpdate::LiveUpdate(L"liveupdaterefresh"));
        ASSERT_TRUE(plugin->Activate());
        ASSERT_TRUE(plugin->LoadItems(L"liveupdaterefresh"));
        id = fw->Plug();
        ASSERT_NE(0u, id);
    }
    void TearDown() override
    {
        wxWeakRef<wxWindow> dashboard(dynamic_cast<wxWindow*>(UIKit::App::m_pDashboard));
        if (dashboard) {
            dashboard->Destroy();
            EXPECT_TRUE(PumpUntil([&] { return !dashboard; }));
            UIKit::App::m_pDashboard = nullptr;
        }
        if (plugin)
            plugin->Deactivate();
        plugin.reset();
        // Only the plug-in's controller: the library's belongs to the world.
        Toolkit::DropInstance<UILiveUpdate::UILiveUpdateController>();
        screenDelays.reset();
        fw.reset();
        runtimeDir.reset();
        ShellGuiTest::TearDown();
    }

    UIKit::ScreenCtrl* Named(const wchar_t* name) { return Toolkit::Instance<UIKit::ScreenManager>()->Get(name); }
    UIKit::ScreenCtrl* Current() const { return m_pDashboard->GetCurrentRunningScreen(); }
    void Press(int id) { uilutest::Press(screen, id); }
    bool WaitOperation(LiveUpdateScreen::LiveUpdateOperation operation,
                       std::chrono::milliseconds deadline = std::chrono::milliseconds(60000))
    {
        const bool reached = PumpUntil([&] { return screen->GetOperation() == operation; }, deadline);
        if (!reached)
            ADD_FAILURE() << "wanted operation " << operation << ", still " << screen->GetOperation() << "\n"
                          << fw->Received();
        return reached;
    }
    bool Visible(const wchar_t* name) { return uilutest::Visible(screen, name); }
    // Texts compared as one line: the control breaks long ones.
    static TString<wchar_t> OneLine(TString<wchar_t> text)
    {
        std::replace(text.begin(), text.end(), L'\n', L' ');
        return text;
    }
    TString<wchar_t> Label(const wchar_t* name) { return OneLine(uilutest::Label(screen, name)); }
    TString<wchar_t> Str(const char* key) { return OneLine(uilutest::Str(key)); }
    bool ToolbarEnabled()
    {
        wxWindow* toolbar = m_pDashboard->FindWindow(UITandle::Dashboard::c_nToolBarId);
        return toolbar && toolbar->IsEnabled();
    }
    bool CloseShown()
    {
        wxWindow* close = m_pDashboard->FindWindow(UIKit::wxSkinFrameBase::c_nCloseId);
        return close && close->IsShown();
    }

    TempDir runtime;
    std::unique_ptr<ScopedEnv> runtimeDir;
    std::unique_ptr<lutest::FirmwareWorld> fw;
    std::unique_ptr<SettingScope<UILiveUpdate::ScreenDelays>> screenDelays;
    UILiveUpdate::LibModule module;
    std::unique_ptr<UILiveUpdate::LiveUpdate> plugin;
    UITandle::Dashboard* m_pDashboard = nullptr;
    LiveUpdateScreen* screen = nullptr;
    std::string firmware;
    Package package;
    unsigned int id = 0;
};

TEST_F(FirmwareFlashGuiTest, CheckedDownloadedWarnedFlashedModalThenOkGoesHome)
{
    ASSERT_TRUE(CloseShown());
    ASSERT_TRUE(Toolkit::Instance<UIKit::SequenceManager>()->DoTransition(
        L"LiveUpdateRefresh", L"UILiveUpdate::TActivateMainState", UIKit::IStateParameterPtr()));
    ASSERT_TRUE(PumpUntil([&] { return (screen = dynamic_cast<LiveUpdateScreen*>(Current())) != nullptr; }));

    // The check lists the new revision, ticked.
    Press(LiveUpdateScreen::c_nVerifyId);
    ASSERT_TRUE(WaitOperation(LiveUpdateScreen::SelectingUpdatesAvailable));
    ASSERT_EQ(1u, screen->GetSelectedUpdates().size());
    EXPECT_EQ(FW_DOWNLOAD_NEW, screen->GetSelectedUpdates().front()->m_eUpgradeState);
    EXPECT_EQ(L"R1.006", screen->GetSelectedUpdates().front()->m_strVersion);
    EXPECT_TRUE(Visible(L"UpdatesListPanel1"));

    // The size warning, then the download and the firmware warning.
    Press(LiveUpdateScreen::c_nUpdateId);
    EXPECT_EQ(LiveUpdateScreen::UpdateWarning, screen->GetOperation());
    EXPECT_TRUE(Visible(L"UpdateWarningPanel"));
    Press(LiveUpdateScreen::c_nUpdateId);
    ASSERT_TRUE(WaitOperation(LiveUpdateScreen::FirmwareWarning));
    EXPECT_TRUE(Visible(L"FirmwareUpdateWarningPanel"));
    EXPECT_TRUE(CloseShown());
    EXPECT_TRUE(ToolbarEnabled());

    // Update flashes: modal, no close button, the bar moving, until the
    // finish text and Ok.
    Press(LiveUpdateScreen::c_nUpdateId);
    EXPECT_TRUE(Visible(L"FirmwareUpdatePanel"));
    EXPECT_EQ(Str("LB_LIVEUPDATE_FIRMWARE_RUNNING"), Label(L"Upgrade state"));
    auto* bar = dynamic_cast<UIKit::ProgressBarCtrl*>(
        wxWindow::FindWindowByName(L"ProgressBar", wxWindow::FindWindowByName(L"FirmwareUpdatePanel", screen)));
    ASSERT_NE(nullptr, bar);
    bool modal = false, closeHidden = false, okDuringFlash = false;
    std::vector<long long> values;
    const bool finished = PumpUntil([&] {
        if (!ToolbarEnabled())
            modal = true;
        if (!CloseShown())
            closeHidden = true;
        if (bar->IsShown() && (values.empty() || values.back() != bar->GetValue()))
            values.push_back(bar->GetValue());
        if (Visible(L"Ok") && Label(L"Upgrade state") != Str("LB_FIRMWARE_FINISH"))
            okDuringFlash = true;
        return Label(L"Upgrade state") == Str("LB_FIRMWARE_FINISH") && Visible(L"Ok") && CloseShown() &&
               ToolbarEnabled();
    }, std::chrono::milliseconds(90000));
    ASSERT_TRUE(finished) << "upgrade state \"" << Toolkit::UTF8::ToUTF8(Label(L"Upgrade state")) << "\", ok "
                          << Visible(L"Ok") << ", close " << CloseShown() << ", toolbar " << ToolbarEnabled() << "\n"
                          << fw->Received();
    EXPECT_TRUE(modal) << "the dashboard was not modal during the flash";
    EXPECT_TRUE(closeHidden) << "the close button stayed during the flash";
    EXPECT_FALSE(okDuringFlash);
    // The bar moved and ended full (a loaded machine may draw fewer steps).
    ASSERT_GE(values.size(), 2u);
    EXPECT_EQ(100, values.back());
    EXPECT_EQ(LiveUpdateScreen::FirmwareUpdateWaitingAck, screen->GetOperation());
    EXPECT_FALSE(Visible(L"AnimatedCtrl2"));
    EXPECT_TRUE(firmware == ReadFile(fw->script->memoryFile)) << "the modem's memory holds the new firmware";

    // Ok (the button posts Update's id) goes home.
    Press(LiveUpdateScreen::c_nUpdateId);
    EXPECT_TRUE(PumpUntil([&] { return Current() == Named(c_szHome); }, std::chrono::milliseconds(20000)));
    EXPECT_TRUE(ToolbarEnabled());
    EXPECT_TRUE(CloseShown());
}

} // namespace
} // namespace kxtest
