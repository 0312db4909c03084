// The dashboard built by final initialisation, in the test process: screen
// changes asked from any thread, the modal state and the toolbar, programs
// started from argument vectors, and the close (refused, granted, asked
// twice).
#include "app/ShellFixture.h"
#include "UI/toolkit/appearance/XMLLoader.h"
#include "UI/toolkit/controls/AppController.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/generators/PanelCtrlGenerator.h"
#include "UI/toolkit/generators/ScreenCtrlGenerator.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "support/XdgOpenStub.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace kxtest {
namespace {

// Two screens of the test's own, made in the dashboard's placeholder.
const char* const c_szScreens =
    "<Screens><Template>"
    "<Control class=\"Test::First\" name=\"First\" bounds=\"0,0,200,100\"/>"
    "<Control class=\"Test::Second\" name=\"Second\" bounds=\"0,0,200,100\"/>"
    "</Template></Screens>";

class AppNavigationGuiTest : public AppDashboardGuiTest
{
protected:
    void SetUp() override
    {
        AppDashboardGuiTest::SetUp();
        if (!m_pDashboard)
            return;
        // Generators first: a template is read by its class's generator.
        for (const wchar_t* name : {L"Test::First", L"Test::Second"})
            Toolkit::Instance<UIKit::CtrlFactory>()->AddGenerator(
                name, UIKit::CtrlFactoryGeneratorPtr(new UIKit::ScreenCtrlGenerator));
        WriteFile(Pack("screens.xml"), c_szScreens);
        UIKit::XMLLoader loader;
        ASSERT_TRUE(loader.LoadFromAppearance(L"screens"));
        std::vector<Toolkit::smart_ptr<UIKit::XMLNode>> nodes;
        loader.GetNodes(nodes, "Template");
        for (const auto& node : nodes)
            Toolkit::Instance<UIKit::TemplateManager>()->Load(node);
    }

    UIKit::ScreenCtrl* Current() const { return m_pDashboard->GetCurrentRunningScreen(); }
    std::string CurrentName() const { return Current() ? Current()->GetName().ToStdString() : std::string(); }
};

TEST_F(AppNavigationGuiTest, ScreenChangesFromAnyThread)
{
    bool posted = false;
    std::thread worker([&] { posted = m_pDashboard->SlideToScreen(L"Test::First", 3, nullptr, nullptr); });
    worker.join();
    EXPECT_TRUE(posted);
    EXPECT_EQ(nullptr, Current()) << "from another thread the slide waits for the loop";
    ASSERT_TRUE(PumpUntil([&] { return Current() != nullptr; }));
    UIKit::ScreenCtrl* first = Current();
    EXPECT_EQ("First", CurrentName());
    EXPECT_TRUE(first->IsShown());
    EXPECT_EQ(L"", first->GetCallerScreen()) << "the first screen has no caller";

    // On the GUI thread the change is made at once.
    EXPECT_TRUE(m_pDashboard->SlideToScreen(L"Test::Second", 3, nullptr, nullptr));
    UIKit::ScreenCtrl* second = Current();
    EXPECT_EQ("Second", CurrentName());
    EXPECT_FALSE(first->IsShown());
    EXPECT_TRUE(first->IsEnabled());
    EXPECT_EQ(L"Test::First", second->GetCallerScreen());

    // The screen shown, or one that does not exist: nothing changes.
    for (const wchar_t* name : {L"Test::Second", L"Test::Nothing"}) {
        EXPECT_TRUE(m_pDashboard->SlideToScreen(name, 3, nullptr, nullptr));
        EXPECT_EQ(second, Current());
        EXPECT_TRUE(second->IsShown());
        EXPECT_TRUE(second->IsEnabled());
    }

    EXPECT_TRUE(m_pDashboard->DismissToScreen(L"Test::First", 4));
    EXPECT_EQ(first, Current());
    EXPECT_TRUE(first->IsShown());
    EXPECT_FALSE(second->IsShown());
}

// A slide hands the screen its delegate, whose return screen becomes the
// one shown before; a dismissal takes it from the screen left, which then
// uses its own again (the code behind it may be gone by its next showing).
TEST_F(AppNavigationGuiTest, SlidesHandTheDelegateAndDismissalsTakeItBack)
{
    UIKit::IDelegate delegate;
    EXPECT_TRUE(m_pDashboard->SlideToScreen(L"Test::First", 3, nullptr, nullptr));
    UIKit::ScreenCtrl* first = Current();
    ASSERT_TRUE(first);
    EXPECT_EQ(static_cast<UIKit::IDelegate*>(first), first->GetDelegate()) << "no delegate: its own";

    EXPECT_TRUE(m_pDashboard->SlideToScreen(L"Test::Second", 3, &delegate, nullptr));
    UIKit::ScreenCtrl* second = Current();
    ASSERT_NE(first, second);
    EXPECT_EQ(&delegate, second->GetDelegate());
    EXPECT_EQ(L"Test::First", delegate.GetReturnScreenName());

    EXPECT_TRUE(m_pDashboard->DismissToScreen(L"Test::First", 4));
    EXPECT_EQ(first, Current());
    EXPECT_EQ(static_cast<UIKit::IDelegate*>(second), second->GetDelegate());
}

TEST_F(AppDashboardGuiTest, ModalStateDisablesTheToolbarUntilLeft)
{
    wxWindow* toolbar = m_pDashboard->FindWindow(UITandle::Dashboard::c_nToolBarId);
    ASSERT_NE(nullptr, toolbar);
    std::thread([&] {
        m_pDashboard->ModalStateEnter();
        m_pDashboard->ModalStateEnter();
    }).join();
    ASSERT_TRUE(PumpUntil([&] { return !toolbar->IsEnabled(); }));
    m_pDashboard->ModalStateLeave();
    EXPECT_FALSE(m_pDashboard->WaitAndDispatch()) << "not closing";
    ASSERT_TRUE(PumpUntil([&] { return toolbar->IsEnabled(); })) << "enter does not nest";
}

// The dashboard with the common UI plug-in's device area, whose class a
// plain panel stands in for (the plug-in draws it; the dashboard only
// enables it).
class AppDeviceAreaGuiTest : public ShellGuiTest
{
protected:
    void SetUp() override
    {
        ShellGuiTest::SetUp();
        if (!f)
            return;
        Toolkit::Instance<UIKit::CtrlFactory>()->AddGenerator(
            L"UICommonCtrls::DeviceCtrl", UIKit::CtrlFactoryGeneratorPtr(new UIKit::PanelCtrlGenerator));
        WriteFile(Config("quorrel.cdf"), "[MainBundle]\nEntry=Core\n");
        ASSERT_TRUE(m_App->ApplicationDidInit());
        m_pDashboard = dynamic_cast<UITandle::Dashboard*>(UIKit::App::m_pDashboard);
        ASSERT_NE(nullptr, m_pDashboard);
    }

    UITandle::Dashboard* m_pDashboard = nullptr;
};

// A modal screen (a code request) keeps the user off the device area as
// off the toolbar; the frame itself stays enabled.
TEST_F(AppDeviceAreaGuiTest, TheDeviceAreaIsDisabledWhileAScreenIsModal)
{
    wxWindow* area = m_pDashboard->FindWindow(UITandle::Dashboard::c_nDeviceCtrlId);
    ASSERT_NE(nullptr, area);
    ASSERT_NE(static_cast<wxWindow*>(m_pDashboard), area) << "the frame holds the device area's id";
    EXPECT_EQ("DeviceArea", area->GetName().ToStdString());
    ASSERT_TRUE(area->IsEnabled());
    m_pDashboard->ModalStateEnter();
    ASSERT_TRUE(PumpUntil([&] { return !area->IsEnabled(); })) << "the device area while a screen is modal";
    EXPECT_TRUE(m_pDashboard->IsEnabled());
    m_pDashboard->ModalStateLeave();
    EXPECT_TRUE(PumpUntil([&] { return area->IsEnabled(); }));
}

// The device controller's events reach the dashboard through its
// dispatcher: losing the modem leaves the modal state, except while the
// agreement sequence is current.
TEST_F(AppDashboardGuiTest, LosingTheModemLeavesTheModalStateButNotTheAgreement)
{
    wxWindow* toolbar = m_pDashboard->FindWindow(UITandle::Dashboard::c_nToolBarId);
    ASSERT_NE(nullptr, toolbar);
    UIKit::DCControlerPtr controller = Toolkit::Instance<UIKit::DCControler>();
    ASSERT_TRUE(controller);
    auto dispatch = [&](wxEventType type) {
        wxCommandEvent event(type);
        controller->DispatchEvent(event);
    };
    f->AddState(L"Test::TEula", L"Eula", L"Test::Eula");
    f->AddState(L"Test::TOther", L"Other", L"Test::Other");

    ASSERT_TRUE(f->Sequences().DoTransition(L"Eula", L"Test::TEula", UIKit::IStateParameterPtr()));
    m_pDashboard->ModalStateEnter();
    ASSERT_TRUE(PumpUntil([&] { return !toolbar->IsEnabled(); }));
    dispatch(UIKit::DCControler::EVT_DEVICE_LOST);
    dispatch(UIKit::DCControler::EVT_DEVICE_FOUND);
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_FALSE(toolbar->IsEnabled()) << "the agreement keeps its modal state";
    EXPECT_EQ(L"Eula/Test::Eula", f->Current());

    ASSERT_TRUE(f->Sequences().DoTransition(L"Other", L"Test::TOther", UIKit::IStateParameterPtr()));
    m_pDashboard->ModalStateEnter();
    ASSERT_TRUE(PumpUntil([&] { return !toolbar->IsEnabled(); }));
    dispatch(UIKit::DCControler::EVT_DEVICE_LOST);
    EXPECT_TRUE(PumpUntil([&] { return toolbar->IsEnabled(); })) << "lost elsewhere: the modal state is left";
}

// The program starts later, on the loop, from its vector as it stands: a
// text with blanks and a semicolon stays one argument.
TEST_F(AppDashboardGuiTest, ProgramsStartFromTheirArgumentVectorLater)
{
    XdgOpenStub opener;
    m_pDashboard->ExecuteMainThread({L"xdg-open", L"/tmp/a b; touch /tmp/kx-never"});
    EXPECT_TRUE(opener.Calls().empty()) << "not before the call returned";
    ASSERT_TRUE(PumpUntil([&] { return !opener.Calls().empty(); }));
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"/tmp/a b; touch /tmp/kx-never"}}), opener.Calls());
}

// The dashboard with the common UI plug-in, whose error screen tells what
// Help could not open.
class HelpFailureGuiTest : public ShellGuiTest
{
protected:
    void SetUp() override
    {
        ShellGuiTest::SetUp();
        if (!f)
            return;
        ASSERT_EQ(0, RunCommand({"cp", KX_COMCTRLS_PLUGIN, f->Folders().Plugins() + "/CommonCtrls.plugin"}));
        WriteFile(Config("quorrel.cdf"), "[MainBundle]\nEntry=Core\n\n[Bundle.Core]\nGipDep=CommonCtrls.plugin\n");
        ASSERT_TRUE(m_App->ApplicationDidInit());
        m_pDashboard = dynamic_cast<UITandle::Dashboard*>(UIKit::App::m_pDashboard);
        ASSERT_NE(nullptr, m_pDashboard);
        ASSERT_TRUE(PumpUntil([&] { return m_pDashboard->IsShownOnScreen(); }));
        ASSERT_TRUE(Toolkit::Instance<UIKit::PluginManager>()->IsPluginLoaded(L"comctrls"));
    }
    static UIKit::ScreenCtrl* ErrorScreen()
    {
        return Toolkit::Instance<UIKit::ScreenManager>()->Get(L"UICommonCtrls::ErrorScreen");
    }
    // The error screen's message; the control breaks its label into the
    // lines it draws.
    static std::wstring Said()
    {
        auto* status = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(ErrorScreen(), L"Status", true);
        std::wstring said = status ? std::wstring(status->GetControlLabel()) : std::wstring();
        std::replace(said.begin(), said.end(), L'\n', L' ');
        return said;
    }
    bool Showing(UIKit::ScreenCtrl* screen)
    {
        return screen && m_pDashboard->GetCurrentRunningScreen() == screen;
    }

    UITandle::Dashboard* m_pDashboard = nullptr;
};

struct HelpFailureCase
{
    const char* name;
    bool older;
    bool missing;
    const wchar_t* said;
};

class HelpFailureTextGuiTest : public HelpFailureGuiTest, public ::testing::WithParamInterface<HelpFailureCase>
{
};

// Each failure has its text, then the page; a pack made before those texts
// tells them in the program's English, not as a missing text.
TEST_P(HelpFailureTextGuiTest, TheErrorScreenSaysWhyThePageDidNotOpen)
{
    const HelpFailureCase& c = GetParam();
    if (c.older)
        f->DropNewerTexts();
    m_pDashboard->ReportProgramFailure({L"xdg-open", L"/usr/share/doc/help_en.html"}, c.missing, 4);
    ASSERT_TRUE(PumpUntil([&] { return Showing(ErrorScreen()); }));
    // The page follows on its own line.
    EXPECT_EQ(std::wstring(c.said) + L" /usr/share/doc/help_en.html", Said());
}

// The sample pack's texts are the program's own English.
INSTANTIATE_TEST_SUITE_P(
    Packs, HelpFailureTextGuiTest,
    ::testing::Values(
        HelpFailureCase{"NoOpener", false, true,
                        L"The page could not be opened: the program xdg-open (package xdg-utils) is missing."},
        HelpFailureCase{"OpenerFailed", false, false,
                        L"The page could not be opened: the desktop's opener (xdg-open) reported an error."},
        HelpFailureCase{"NoOpenerOlderPack", true, true,
                        L"The page could not be opened: the program xdg-open (package xdg-utils) is missing."},
        HelpFailureCase{"OpenerFailedOlderPack", true, false,
                        L"The page could not be opened: the desktop's opener (xdg-open) reported an error."}),
    [](const ::testing::TestParamInfo<HelpFailureCase>& info) { return std::string(info.param.name); });

// A page path wider than the screen breaks only after a "/": the lines the
// error screen draws hold whole folder names, and rebuild the path.
TEST_F(HelpFailureGuiTest, ALongPageBreaksOnlyAfterASlash)
{
    const std::wstring page =
        L"/home/a-rather-long-user-name/.local/share/ArdentoneQuorrel/ressources/help/manual_fr.html";
    m_pDashboard->ReportProgramFailure({L"xdg-open", page}, true, 0);
    ASSERT_TRUE(PumpUntil([&] { return Showing(ErrorScreen()); }));
    auto* status = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(ErrorScreen(), L"Status", true);
    ASSERT_NE(nullptr, status);
    std::vector<TString<wchar_t>> lines;
    status->GetControlLabel().GetTokens(L"\n", lines, true);
    const auto first = std::find_if(lines.begin(), lines.end(), [](const TString<wchar_t>& line) {
        return !line.empty() && line[0] == L'/';
    });
    ASSERT_NE(lines.end(), first) << wxString(status->GetControlLabel().c_str());
    ASSERT_GE(lines.end() - first, 2) << "the page fits on one line: nothing to show";
    std::wstring rebuilt;
    for (auto line = first; line != lines.end(); ++line) {
        if (line + 1 != lines.end()) {
            EXPECT_EQ(L'/', line->back()) << "broken inside a name: " << wxString(line->c_str());
        }
        rebuilt += *line;
    }
    EXPECT_EQ(page, rebuilt);
}

// A listener of the application that may refuse the close.
class CloseListener : public UIKit::AppEvent
{
public:
    bool OnAppRequestClose() override
    {
        ++asked;
        return allow;
    }
    void OnAppStopping() override { ++stopping; }

    std::atomic<bool> allow{false};
    std::atomic<int> asked{0};
    std::atomic<int> stopping{0};
};

TEST_F(AppDashboardGuiTest, CloseRefusedThenCarriedOutOnce)
{
    CloseListener* listener = new CloseListener;
    UIKit::AppEventPtr held(listener);
    Toolkit::Instance<UIKit::AppController>()->AddListener(held);

    m_pDashboard->CloseApplication();
    ASSERT_TRUE(PumpUntil([&] { return listener->asked == 1; }));
    EXPECT_TRUE(PumpUntil([] { return false; }, std::chrono::milliseconds(200)) == false);
    ASSERT_TRUE(m_Dashboard) << "refused: the dashboard stays";
    EXPECT_FALSE(m_pDashboard->IsClosing());
    EXPECT_TRUE(m_pDashboard->IsShown());
    EXPECT_EQ(0, listener->stopping.load());

    // Asked twice while the first request is on its way: one close.
    listener->allow = true;
    m_pDashboard->CloseApplication();
    m_pDashboard->CloseApplication();
    ASSERT_TRUE(PumpUntil([&] { return !m_Dashboard; }));
    EXPECT_EQ(2, listener->asked.load());
    EXPECT_EQ(1, listener->stopping.load());
    UIKit::App::m_pDashboard = nullptr;
    Toolkit::Instance<UIKit::AppController>()->RemoveListener(held);
}

// The close drops the settings tree (its items hold each other up) while
// the plug-ins whose items it holds are still loaded: the controller's own
// end, later, finds nothing left to drop.
TEST_F(AppDashboardGuiTest, TheCloseDropsTheSettingsTree)
{
    Toolkit::smart_ptr<UIKit::MainSettingsController> settings = Toolkit::Instance<UIKit::MainSettingsController>();
    ASSERT_TRUE(settings);
    UIKit::SettingItemPtr root = settings->GetRootItem();
    ASSERT_TRUE(root);
    ASSERT_FALSE(root->GetItems().empty());
    UIKit::SettingItemPtr first = root->GetItems()[0];
    ASSERT_TRUE(first->GetParentItem());

    m_pDashboard->CloseApplication();
    ASSERT_TRUE(PumpUntil([&] { return !m_Dashboard; }));
    UIKit::App::m_pDashboard = nullptr;
    EXPECT_FALSE(settings->GetRootItem());
    EXPECT_FALSE(first->GetParentItem()) << "the upward links are cut";
}

} // namespace
} // namespace kxtest
