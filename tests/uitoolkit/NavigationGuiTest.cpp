// The navigation on screen: the sample UI plug-in loaded through the real
// loader, a dashboard under Xvfb, screens made from the plug-in's
// templates and shown as a fired event, a click and a hot key move
// between its states; a thread firing events while the GUI thread
// navigates; the help hot key of a panel.
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/HotkeysManager.h"
#include "UI/toolkit/appearance/XMLLoader.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/lists/CheckedListItemCtrl.h"
#include "UI/toolkit/lists/LabeledListItemCtrl.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/navigation/ScreenClickGuard.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "support/LogCapture.h"
#include "support/Wait.h"
#include "support/WxGui.h"
#include "uitoolkit/ListFixture.h"
#include "uitoolkit/NavigationFixture.h"
#include "uitoolkit/TestDashboard.h"

#include <wx/button.h>
#include <wx/weakref.h>

#include <memory>
#include <thread>

namespace {

using namespace UIKit;

const int c_nForward = 8042;
const int c_nHome = 8003;

class NavigationGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        f.reset(new kxtest::NavigationFixture);
        ASSERT_TRUE(f->LoadSamplePlugin());
        f->LoadEvents(L"testdashboard");
        m_pDashboard = new kxtest::TestDashboard;
        m_Dashboard = m_pDashboard;
        m_pDashboard->Show(true);
        ASSERT_TRUE(kxtest::PumpUntil([&] { return m_pDashboard->IsShownOnScreen(); }));
    }

    void TearDown() override
    {
        if (!f)
            return;
        Toolkit::Instance<PluginManager>()->Unload();
        // The screens are the plug-in's windows: they go before the
        // plug-in's library, as the dashboard closes before the modules.
        if (m_Dashboard)
            m_Dashboard->Destroy();
        kxtest::PumpUntil([&] { return !m_Dashboard; });
        f.reset();
    }

    // The colour a pack graphic is filled with.
    static wxColour Fill(const wchar_t* graphic)
    {
        wxImage image = Toolkit::Instance<Appearance>()->GetGraphic(graphic);
        return wxColour(image.GetRed(1, 1), image.GetGreen(1, 1), image.GetBlue(1, 1));
    }

    // Runs the loop until the middle of the current screen shows `colour`.
    ::testing::AssertionResult Shows(const wxColour& colour)
    {
        wxColour seen;
        ScreenCtrl* screen = m_pDashboard->GetCurrentRunningScreen();
        if (!screen)
            return ::testing::AssertionFailure() << "no screen";
        const wxPoint middle = screen->ClientToScreen(wxPoint(100, 100));
        if (kxtest::WaitForPixel(middle.x, middle.y, colour, &seen))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the screen shows " << kxtest::ColourText(seen) << ", not "
                                             << kxtest::ColourText(colour);
    }

    std::unique_ptr<kxtest::NavigationFixture> f;
    kxtest::TestDashboard* m_pDashboard = nullptr;
    wxWeakRef<wxWindow> m_Dashboard;
};

TEST_F(NavigationGuiTest, ThePluginsScreensFollowItsEventsAClickAndAHotKey)
{
    // Home: the plug-in's identifier is the smallest, its list state
    // slides its screen in.
    f->Sequences().DoHome();
    EXPECT_EQ(L"Sample/UISample::List", f->Current());
    EXPECT_EQ(L"UISample::Screen", m_pDashboard->Current());
    ScreenCtrl* list = m_pDashboard->GetCurrentRunningScreen();
    ASSERT_TRUE(list);
    EXPECT_EQ(list, Toolkit::Instance<ScreenManager>()->Get(L"UISample::Screen")) << "made once";
    EXPECT_TRUE(Shows(Fill(L"panel.png")));

    // A click on a button of the screen is an event of the navigation.
    wxButton* forward = new wxButton(list, c_nForward, "Forward", wxPoint(150, 150), wxSize(100, 30));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return forward->IsShownOnScreen(); }));
    const wxPoint at = forward->ClientToScreen(wxPoint(50, 15));
    // The button takes a click once it has seen the pointer come in.
    bool entered = false;
    forward->Bind(wxEVT_ENTER_WINDOW, [&](wxMouseEvent& e) {
        entered = true;
        e.Skip();
    });
    ASSERT_TRUE(kxtest::xdo::MouseMove(at.x, at.y));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return entered; }));
    ASSERT_TRUE(kxtest::xdo::Click());
    ASSERT_TRUE(kxtest::PumpUntil([&] { return f->Current() == L"SampleItem/UISample::Item"; })) << f->Current();
    EXPECT_EQ(L"UISample::ItemScreen", m_pDashboard->Current());
    EXPECT_EQ(L"UISample::Screen", m_pDashboard->GetCurrentRunningScreen()->GetCallerScreen());
    EXPECT_TRUE(Shows(Fill(L"panel_selected.png")));
    EXPECT_FALSE(list->IsShown());

    // Escape, the plug-in's "Back" hot key, reaches the plug-in through
    // the screen's key handler: it goes back to the list.
    const wxPoint middle = m_pDashboard->GetCurrentRunningScreen()->ClientToScreen(wxPoint(100, 100));
    ASSERT_TRUE(kxtest::xdo::MouseMove(middle.x, middle.y));
    m_pDashboard->GetCurrentRunningScreen()->SetFocus();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return wxWindow::FindFocus() == m_pDashboard->GetCurrentRunningScreen(); }));
    ASSERT_TRUE(kxtest::xdo::Key("Escape"));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return f->Current() == L"Sample/UISample::List"; })) << f->Current();
    EXPECT_TRUE(Shows(Fill(L"panel.png")));
    EXPECT_GE(m_pDashboard->m_nModalLeaves, 1) << "going back leaves the modal state";
}

// A real click that the program takes within the double-click time of a
// screen being shown is not taken on it, nor is its release: here a click
// sent while the item screen showed, read once it had been shown anew.
// Once that time has passed the same click is taken; one made by code is
// taken at once.
TEST_F(NavigationGuiTest, AClickRightAfterAScreenIsShownIsNotTakenThere)
{
    f->Sequences().DoHome();
    ASSERT_EQ(L"UISample::Screen", m_pDashboard->Current());
    ScreenCtrl* item = Toolkit::Instance<ScreenManager>()->Get(L"UISample::ItemScreen");
    ASSERT_TRUE(item);
    ButtonCtrl* button = new ButtonCtrl(item, c_nForward + 1, wxRect(150, 150, 100, 30));
    ButtonCtrl* other = new ButtonCtrl(item, c_nForward + 2, wxRect(10, 10, 20, 20));
    int clicks = 0;
    button->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; });
    m_pDashboard->SlideToScreen(L"UISample::ItemScreen", 0, nullptr, nullptr);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return button->IsShownOnScreen(); }));
    const wxPoint at = button->ClientToScreen(wxPoint(50, 15));
    ASSERT_TRUE(kxtest::xdo::MouseMove(at.x, at.y));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return button->IsInside() && !ScreenClickGuard::Holding(); }));

    // Straight to the program's queue, not waited for.
    const std::function<void()> wait = kxtest::xdo::SetBeforePress({});
    const bool sent = kxtest::xdo::Click();
    kxtest::xdo::SetBeforePress(wait);
    ASSERT_TRUE(sent);
    m_pDashboard->DismissToScreen(L"UISample::Screen", 0);
    m_pDashboard->SlideToScreen(L"UISample::ItemScreen", 0, nullptr, nullptr);
    ASSERT_EQ(L"UISample::ItemScreen", m_pDashboard->Current());
    ASSERT_TRUE(ScreenClickGuard::Holding());
    ASSERT_TRUE(kxtest::PumpUntil([&] { return kxtest::Log().Contains(L"Click not taken") || clicks > 0; }));
    EXPECT_EQ(0, clicks) << "taken on the screen just shown";
    EXPECT_TRUE(kxtest::Log().Contains(L"Click not taken"));
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(button->HasCapture());

    // Made by code, through the same event filters, on a second button
    // (a button takes one click in 500 ms).
    int madeClicks = 0;
    other->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++madeClicks; });
    wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
    down.SetEventObject(other);
    up.SetEventObject(other);
    up.SetPosition(wxPoint(5, 5));
    ASSERT_TRUE(ScreenClickGuard::Holding());
    other->GetEventHandler()->ProcessEvent(down);
    other->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(1, madeClicks) << "a click made by code";

    // Waits out the time (the fixture's dashboard does).
    ASSERT_TRUE(kxtest::xdo::Click());
    EXPECT_TRUE(kxtest::PumpUntil([&] { return clicks == 1; })) << "the click after that time";
}

TEST_F(NavigationGuiTest, AThreadFiresEventsWhileTheGuiThreadNavigates)
{
    f->Sequences().DoHome();
    ASSERT_EQ(L"Sample/UISample::List", f->Current());
    std::atomic<bool> done{false};
    {
        // A deadlock between the two ends the test here.
        kxtest::Watchdog watchdog(std::chrono::seconds(90), "navigation from two threads");
        std::thread other([&] {
            // Its states' slides are posted to the GUI thread.
            for (int i = 0; i < 300; ++i) {
                f->Sequences().DoEvent(c_nForward);
                f->Sequences().DoHome();
                f->Sequences().DoEvent(c_nHome);
            }
            done = true;
        });
        int rounds = 0;
        for (; !done || rounds < 100; ++rounds) {
            f->Sequences().DoHome();
            f->Sequences().DoEvent(c_nForward);
            f->Sequences().PreviousSequence(4);
            wxTheApp->ProcessPendingEvents();
        }
        other.join();
        // What the other thread posted lands.
        wxTheApp->ProcessPendingEvents();
    }
    EXPECT_GT(m_pDashboard->m_nSlidesPosted, 0) << "the other thread's slides were posted to the GUI thread";
    for (const TString<wchar_t>& slide : m_pDashboard->m_vecSlides)
        EXPECT_TRUE(slide == L"UISample::Screen" || slide == L"UISample::ItemScreen") << slide;
    // The navigation still works.
    f->Sequences().OnApplicationExit();
    f->Sequences().DoHome();
    EXPECT_EQ(L"Sample/UISample::List", f->Current());
    EXPECT_EQ(L"UISample::Screen", m_pDashboard->Current());
}

// A panel's key up of the help hot key, as the common UI plug-in declares
// it, becomes the help event; any other key stays a key up.
TEST_F(NavigationGuiTest, APanelSendsTheHelpHotKey)
{
    Toolkit::Instance<HotkeysManager>()->Add(L"101UISample", L"UICommonCtrls", L"Help", 340);
    PanelCtrl* panel = new PanelCtrl(m_pDashboard->GetControlPlaceholder(), 77, wxRect(10, 10, 100, 100),
                                     wxBORDER_NONE);
    int help = 0, up = 0, lastUp = 0;
    panel->Bind(wxEventTypeTag<wxCommandEvent>(PanelCtrl::EVT_SHORTKEY_HELP), [&](wxCommandEvent& e) { help += e.GetInt() == WXK_F1 ? 1 : 100; });
    panel->Bind(wxEventTypeTag<wxCommandEvent>(PanelCtrl::EVT_KEYUP), [&](wxCommandEvent& e) {
        ++up;
        lastUp = e.GetInt();
    });
    panel->Show(true);
    const wxPoint middle = panel->ClientToScreen(wxPoint(50, 50));
    ASSERT_TRUE(kxtest::xdo::MouseMove(middle.x, middle.y));
    panel->SetFocus();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return wxWindow::FindFocus() == panel; }));
    ASSERT_TRUE(kxtest::xdo::Key("F1"));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return help > 0; }));
    EXPECT_EQ(1, help);
    EXPECT_EQ(0, up);
    ASSERT_TRUE(kxtest::xdo::Key("F2"));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return up > 0; }));
    EXPECT_EQ(WXK_F2, lastUp);
    EXPECT_EQ(1, help);
}

// Screens by name: made once from the plug-in's template in the
// dashboard's placeholder, hidden at the template's bounds; a name without
// template gives none, each time; a screen destroyed with its dashboard is
// made again for the next one.
TEST_F(NavigationGuiTest, ScreensAreMadeOnceByName)
{
    ScreenManager& screens = *Toolkit::Instance<ScreenManager>();
    ScreenCtrl* screen = screens.Get(L"UISample::Screen");
    ASSERT_TRUE(screen);
    EXPECT_EQ(m_pDashboard->GetControlPlaceholder(), screen->GetParent());
    EXPECT_EQ(wxRect(0, 24, 400, 250), screen->GetRect()) << "the template's bounds";
    EXPECT_FALSE(screen->IsShown());
    EXPECT_EQ(screen, screens.Get(L"UISample::Screen"));
    EXPECT_NE(screen, screens.Get(L"UISample::ItemScreen"));

    kxtest::Log().Clear();
    EXPECT_FALSE(screens.Get(L"UISample::Nothing"));
    EXPECT_FALSE(screens.Get(L"UISample::Nothing"));
    size_t reports = 0;
    for (const std::wstring& line : kxtest::Log().Lines())
        reports += line.find(L"Missing Interface Descriptor 'UISample::Nothing'") != std::wstring::npos;
    EXPECT_EQ(2u, reports) << "not remembered: each request tries again";

    wxWeakRef<ScreenCtrl> first(screen);
    m_Dashboard->Destroy();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !m_Dashboard; }));
    EXPECT_FALSE(first) << "the placeholder took its screens along";
    EXPECT_FALSE(screens.Get(L"UISample::Screen")) << "no dashboard, no placeholder";
    m_pDashboard = new kxtest::TestDashboard;
    m_Dashboard = m_pDashboard;
    ScreenCtrl* again = screens.Get(L"UISample::Screen");
    ASSERT_TRUE(again);
    EXPECT_EQ(m_pDashboard->GetControlPlaceholder(), again->GetParent());
}

TEST_F(NavigationGuiTest, ThePluginsListScrollsUnderTheWheelAnywhereOnItsScreen)
{
    f->Sequences().DoHome();
    ScreenCtrl* screen = m_pDashboard->GetCurrentRunningScreen();
    ASSERT_TRUE(screen);
    ListCtrl* list = Util::FindControl<ListCtrl>(screen, L"List", true);
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->GetScrollArea() && list->GetScrollArea()->GetScrollBar()) << "its scroll area inside it";
    // Twelve of the plug-in's rows, 24 pixels each, in 190.
    kxtest::list::Rows rows(L"UISample::Row", 12);
    list->SetDataSource(&rows);
    ASSERT_EQ(12u, list->GetItems().size());
    EXPECT_FALSE(list->GetItems()[0]->GetFormattedLabel().empty()) << "the row's label template";
    EXPECT_TRUE(list->GetScrollArea()->IsShown());
    EXPECT_EQ(174, list->GetItemWidth());
    // The focus given to the screen goes on to its list.
    screen->SetFocus();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return wxWindow::FindFocus() == list; }));
    // A wheel turn over the screen's own background scrolls the list.
    const wxPoint middle = screen->ClientToScreen(wxPoint(100, 100));
    ASSERT_TRUE(kxtest::xdo::MouseMove(middle.x, middle.y));
    // The window system may hand the first turn after the pointer came in
    // as a smooth-scroll event without rotation, which makes no step: turn
    // again, a few times at most.
    bool scrolled = false;
    for (int turn = 0; turn < 5 && !scrolled; ++turn) {
        ASSERT_TRUE(kxtest::xdo::Click(5));
        scrolled = kxtest::PumpUntil([&] { return list->GetScrollPosition() > 0; }, std::chrono::milliseconds(2000));
    }
    ASSERT_TRUE(scrolled);
    EXPECT_NEAR(24, list->GetScrollPosition(), 1) << "one row per turn";
    list->SetDataSource(nullptr);

    // The other kinds of row the pack describes: the dashboard's templates,
    // which the application registers at start, and the plug-in's own.
    XMLLoader dashboard;
    ASSERT_TRUE(dashboard.LoadFromAppearance(L"dashboard"));
    std::vector<Toolkit::smart_ptr<XMLNode>> templates;
    dashboard.GetNodes(templates, "Template");
    for (const Toolkit::smart_ptr<XMLNode>& node : templates)
        Toolkit::Instance<TemplateManager>()->Load(node);
    list->RemoveAllItems();
    ASSERT_EQ(0, list->AddItem(L"UIKit::CheckedListItemCtrl_", L"Switch", 8062, ListItemCtrl::NoIndicator));
    ASSERT_EQ(1, list->AddItem(L"UIKit::LabeledListItemCtrl_", L"Labeled", 8063, ListItemCtrl::NoIndicator));
    ASSERT_EQ(2, list->AddItem(L"UISample::BoxRow", L"Box", 8064, ListItemCtrl::NoIndicator));
    CheckedListItemCtrl* check = dynamic_cast<CheckedListItemCtrl*>(list->GetItems()[0]);
    ASSERT_TRUE(check && check->GetStatesBox());
    check->SetState(CheckedListItemCtrl::Working);
    EXPECT_TRUE(check->FindWindow(L"WorkingProgress")->IsShown());
    LabeledListItemCtrl* labeled = dynamic_cast<LabeledListItemCtrl*>(list->GetItems()[1]);
    ASSERT_TRUE(labeled);
    labeled->SetDetailLabel(L"Detail");
    EXPECT_EQ(L"Detail", labeled->GetFormattedDetail());
    ContainerListItemCtrl* box = dynamic_cast<ContainerListItemCtrl*>(list->GetItems()[2]);
    ASSERT_TRUE(box && box->GetHeader());
    EXPECT_EQ(L"Box", box->GetHeader()->GetControlLabel());
    list->ArrangeItems();
    EXPECT_EQ(52, box->GetPosition().y) << "below rows of 20 and 32";
}

TEST_F(NavigationGuiTest, ThePluginsWorkerScreenRunsItsQueryOnEachSlide)
{
    f->Sequences().DoHome();
    ScreenCtrl* worker = Toolkit::Instance<ScreenManager>()->Get(L"UISample::WorkerScreen");
    ASSERT_TRUE(worker);
    ASSERT_TRUE(worker->UsesWorker());
    kxtest::EventCount started(worker, WorkerCtrl::EVT_WORKER_THREAD_STARTED);
    kxtest::EventCount finished(worker, WorkerCtrl::EVT_WORKER_THREAD_FINISHED);
    wxWindow* progress = worker->FindWindow(L"ProgressPanel");
    wxWindow* list = worker->FindWindow(L"List");
    ASSERT_TRUE(progress && list);
    m_pDashboard->SlideToScreen(L"UISample::WorkerScreen", 0, nullptr, nullptr);
    EXPECT_TRUE(progress->IsShown()) << "at once, as the screen slides in";
    EXPECT_FALSE(list->IsShown());
    ASSERT_TRUE(finished.WaitFor(1));
    EXPECT_FALSE(progress->IsShown());
    EXPECT_TRUE(list->IsShown());
    EXPECT_TRUE(worker->FindWindow(L"View")->IsShown());
    // Away and back: one more query.
    m_pDashboard->SlideToScreen(L"UISample::Screen", 0, nullptr, nullptr);
    m_pDashboard->SlideToScreen(L"UISample::WorkerScreen", 0, nullptr, nullptr);
    ASSERT_TRUE(finished.WaitFor(2));
    kxtest::Settle();
    EXPECT_EQ(2, started.Count());
    EXPECT_EQ(2, finished.Count());
}

} // namespace
