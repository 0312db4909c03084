// Notification pop-ups on the test display: the sample pack's pop-up frame
// placed at the bottom right of display 0 and stacked, requests from
// another thread, restacking when one closes, the action button clicked
// for real (xdotool) with and without skip-if-current, a plug-in's content
// panel with its delegate, auto-close, the slide steps, and Stop with a
// request still queued. Also the pop-up state.
#include "uitoolkit/NavigationFixture.h"

#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/generators/PanelCtrlGenerator.h"
#include "UI/toolkit/generators/StandardGenerators.h"
#include "UI/toolkit/popups/NotifPopupManager.h"
#include "UI/toolkit/popups/PopupState.h"
#include "UI/toolkit/popups/WinNotifPopup.h"
#include "support/SingletonScope.h"
#include "support/Wait.h"
#include "support/WxGui.h"

#include <wx/display.h>
#include <wx/weakref.h>

#include <thread>

namespace {

using namespace UIKit;
using kxtest::RecordingStatePtr;

const int c_nWidth = 250;   // the sample pack's pop-up frame
const int c_nHeight = 80;

class NotifPopupGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        RegisterStandardGenerators(*Toolkit::Instance<CtrlFactory>());
        // The sample plug-in's panel class, as the plug-in registers it.
        Toolkit::Instance<CtrlFactory>()->AddGenerator(L"UISample::PopupContent",
                                                       CtrlFactoryGeneratorPtr(new PanelCtrlGenerator));
        XMLLoader loader;
        ASSERT_TRUE(loader.LoadFromAppearance(L"testpopup"));
        std::vector<Toolkit::smart_ptr<XMLNode>> templates;
        loader.GetNodes(templates, "Template");
        for (const auto& node : templates)
            Toolkit::Instance<TemplateManager>()->Load(node);
        f.Transitions().Add(L"popup::popupstate", ITransitionPtr(new TActivatePopupState));
        sms = f.AddState(L"Test::TSms", L"Sms", L"Test::Sms");
        manager = Toolkit::Instance<NotifPopupManager>();
        ASSERT_TRUE(manager);
        m_nSavedAutoClose = NotifPopupManager::s_nAutoCloseMs;
        const wxRect display = wxDisplay(0u).GetGeometry();
        x = display.GetWidth() - c_nWidth - 50;
        bottom = display.GetHeight() - c_nHeight - 100;
    }
    void TearDown() override
    {
        if (!manager)
            return;
        NotifPopupManager::s_nAutoCloseMs = m_nSavedAutoClose;
        manager->Stop();
        kxtest::PumpUntil([] { return wxTopLevelWindows.empty(); }, std::chrono::milliseconds(2000));
    }

    // Asks from another thread, as the plug-ins do, and waits for the
    // windows.
    void Request(const std::wstring& message, size_t expected, bool autoClose = false)
    {
        std::thread([&] { manager->AddWindow(message, autoClose, L"Open", L"", L"", IStateParameterPtr(), false); })
            .join();
        ASSERT_TRUE(kxtest::PumpUntil([&] { return manager->GetWindows().size() == expected; }));
    }
    std::vector<WinNotifPopup*> Windows()
    {
        const std::list<WinNotifPopup*> windows = manager->GetWindows();
        return std::vector<WinNotifPopup*>(windows.begin(), windows.end());
    }
    static std::wstring Message(WinNotifPopup* window)
    {
        auto* label = dynamic_cast<StaticTextCtrl*>(wxWindow::FindWindowByName(L"LabelTxt", window));
        return label ? std::wstring(label->GetControlLabel()) : L"?";
    }
    static ButtonCtrl* Action(WinNotifPopup* window)
    {
        return dynamic_cast<ButtonCtrl*>(wxWindow::FindWindowByName(L"ActionButton", window));
    }
    static bool At(WinNotifPopup* window, int x, int y) { return window->GetScreenPosition() == wxPoint(x, y); }
    // A real click in the middle of a control.
    static bool Click(wxWindow* control)
    {
        const wxPoint p = control->ClientToScreen(wxPoint(control->GetSize().x / 2, control->GetSize().y / 2));
        return kxtest::xdo::MouseMove(p.x, p.y) && kxtest::xdo::Click();
    }

    // The display before the fixture: the module's objects then find
    // wxWidgets with its GUI.
    const bool m_bGui = kxtest::GuiSession::Get().Ok();
    kxtest::NavigationFixture f;
    NotifPopupManagerPtr manager;
    RecordingStatePtr sms;
    int x = 0, bottom = 0;
    int m_nSavedAutoClose = 0;
};

TEST_F(NotifPopupGuiTest, StackedAtTheBottomRightAndRestackedWhenOneCloses)
{
    manager->AddWindow(L"too early", false, L"", L"", L"", IStateParameterPtr(), false);
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(manager->GetWindows().empty()) << "a request before Start";

    manager->Start();
    ASSERT_TRUE(manager->IsStarted());
    Request(L"first", 1);
    Request(L"second", 2);
    Request(L"third", 3);
    std::vector<WinNotifPopup*> w = Windows();
    EXPECT_TRUE(At(w[0], x, bottom));
    EXPECT_TRUE(At(w[1], x, bottom - (c_nHeight + 10)));
    EXPECT_TRUE(At(w[2], x, bottom - 2 * (c_nHeight + 10)));
    EXPECT_EQ(wxSize(c_nWidth, c_nHeight), w[0]->GetSize());
    EXPECT_EQ(L"second", Message(w[1]));
    ASSERT_TRUE(Action(w[0]));
    EXPECT_FALSE(Action(w[0])->IsShown()) << "no action given";
    EXPECT_TRUE(w[0]->HasFlag(wxSTAY_ON_TOP));

    // The topmost goes: nothing moves.
    wxWeakRef<wxWindow> top(w[2]);
    manager->RemoveWindow(w[2]);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !top; }));
    EXPECT_TRUE(At(w[1], x, bottom - (c_nHeight + 10)));

    // The lowest goes: the one above slides down into its place.
    wxWeakRef<wxWindow> lowest(w[0]);
    manager->RemoveWindow(w[0]);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !lowest && At(w[1], x, bottom); }));
    EXPECT_EQ(1u, manager->GetWindows().size());
}

TEST_F(NotifPopupGuiTest, ActionButtonRunsTheTransition)
{
    manager->Start();
    // Skip-if-current, with the sequence current under another case: only
    // the pop-up goes.
    ASSERT_TRUE(f.Sequences().DoTransition(L"Sms", L"Test::TSms", IStateParameterPtr()));
    manager->AddWindow(L"sms", false, L"Read", L"sms", L"Test::TSms", IStateParameterPtr(), true);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return manager->GetWindows().size() == 1; }));
    WinNotifPopup* popup = Windows()[0];
    ASSERT_TRUE(Action(popup) && Action(popup)->IsShown());
    EXPECT_EQ(L"Read", std::wstring(Action(popup)->GetControlLabel()));
    wxWeakRef<wxWindow> first(popup);
    ASSERT_TRUE(Click(Action(popup)));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !first; }));
    EXPECT_EQ(1, sms->activations);

    // Without it: through the pop-up state, so the transition enters the
    // sequence afresh.
    IStateParameterPtr parameter(new DeviceNameParameter(7, L"KX"));
    manager->AddWindow(L"sms", false, L"Read", L"Sms", L"Test::TSms", parameter, false);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return manager->GetWindows().size() == 1; }));
    popup = Windows()[0];
    wxWeakRef<wxWindow> second(popup);
    ASSERT_TRUE(Click(Action(popup)));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !second; }));
    EXPECT_EQ(2, sms->activations);
    EXPECT_EQ(parameter.get(), sms->lastParameter.get());
    EXPECT_EQ(L"Sms/Test::Sms", f.Current());
}

TEST_F(NotifPopupGuiTest, PluginContentPanelWithItsDelegate)
{
    manager->Start();
    Toolkit::smart_ptr<IDelegate> delegate(new IDelegate);
    manager->AddWindowWithDescriptor(L"UISample::PopupContent", delegate, false, L"from a plug-in");
    ASSERT_TRUE(kxtest::PumpUntil([&] { return manager->GetWindows().size() == 1; }));
    WinNotifPopup* popup = Windows()[0];
    auto* content = dynamic_cast<PanelCtrl*>(wxWindow::FindWindowByName(L"ContentPanel", popup));
    ASSERT_TRUE(content);
    auto* panel = dynamic_cast<PanelCtrl*>(wxWindow::FindWindowByName(L"PopupContent", content));
    ASSERT_TRUE(panel);
    EXPECT_EQ(content->GetClientSize(), panel->GetSize());
    EXPECT_FALSE(Action(popup)->IsShown());
    EXPECT_EQ(L"from a plug-in", Message(popup));

    // A name no template has: the content panel is left empty.
    manager->AddWindowWithDescriptor(L"NoSuchPanel", Toolkit::smart_ptr<IDelegate>(), false, L"");
    ASSERT_TRUE(kxtest::PumpUntil([&] { return manager->GetWindows().size() == 2; }));
    auto* empty = dynamic_cast<PanelCtrl*>(wxWindow::FindWindowByName(L"ContentPanel", Windows()[1]));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->GetChildren().empty());
}

TEST_F(NotifPopupGuiTest, AutoCloseAfterItsTimeout)
{
    NotifPopupManager::s_nAutoCloseMs = 300;
    manager->Start();
    Request(L"stays", 1, false);
    // Timed from before the request: its timer starts with the window,
    // and a loaded machine may take long to hand the window back.
    const auto start = std::chrono::steady_clock::now();
    Request(L"goes", 2, true);
    wxWeakRef<wxWindow> goes(Windows()[1]);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !goes; }));
    EXPECT_GE(kxtest::ElapsedMs(start), 200);
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(400));
    ASSERT_EQ(1u, manager->GetWindows().size());
    EXPECT_EQ(L"stays", Message(Windows()[0]));
}

// A slide from 90 px above its place, one step per timer tick.
TEST_F(NotifPopupGuiTest, SlideStepsShrinkByThirds)
{
    WinNotifPopup* popup = new WinNotifPopup(wxRect(100, 100, 50, 30), 0);
    wxWeakRef<wxWindow> alive(popup);
    popup->Show();
    popup->StartMoveAnimation(100, 190);
    // Each 100 ms tick moves it once; the loop sees every position.
    std::vector<int> steps;
    int y = popup->GetPosition().y;
    ASSERT_TRUE(kxtest::PumpUntil([&] {
        const int now = popup->GetPosition().y;
        if (now != y)
            steps.push_back(now - y);
        y = now;
        return now == 190;
    }));
    EXPECT_EQ((std::vector<int>{30, 20, 13, 9, 6, 4, 2, 2, 1, 1, 1, 1}), steps);
    popup->StartEjectAnimation();
    popup->StartMoveAnimation(0, 0);
    EXPECT_EQ(100, popup->GetTargetX()) << "an ejecting pop-up goes nowhere else";
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !alive; })) << "ejected below the display, then closed";
}

// The dashboard closed: the open pop-ups go, and a request already queued
// makes none (it would keep the program alive).
TEST_F(NotifPopupGuiTest, StopDestroysThePopupsAndDropsQueuedRequests)
{
    manager->Start();
    Request(L"open", 1);
    wxWeakRef<wxWindow> open(Windows()[0]);
    manager->AddWindow(L"queued", false, L"", L"", L"", IStateParameterPtr(), false);
    manager->Stop();
    EXPECT_TRUE(manager->GetWindows().empty());
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !open; }));
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_TRUE(manager->GetWindows().empty());
    EXPECT_TRUE(wxTopLevelWindows.empty()) << "a pop-up was made after Stop";
}

// A pop-up that outlives the manager (the module released it) closes on
// its own when its timer or close button fires.
TEST_F(NotifPopupGuiTest, PopupWithoutManagerClosesItself)
{
    WinNotifPopup* popup = new WinNotifPopup(wxRect(100, 100, 50, 30), 100);
    wxWeakRef<wxWindow> alive(popup);
    popup->Show();
    kxtest::SingletonScope<NotifPopupManager> none(nullptr);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return !alive; }));
}

TEST(PopupStateTest, EachTransitionMakesANewStateThatKeepsItsParameterWhileActive)
{
    TActivatePopupState transition;
    IStatePtr a = transition.DoTransition(), b = transition.DoTransition();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(L"popup", std::wstring(a->GetSequenceName()));
    EXPECT_EQ(L"popup::popupstate", std::wstring(a->GetStateName()));
    IStateParameterPtr parameter(new DeviceNameParameter(1, L"KX"));
    EXPECT_TRUE(a->Activate(true, parameter));
    EXPECT_EQ(parameter.get(), a->GetParameter().get());
    EXPECT_TRUE(a->Deactivate());
    EXPECT_FALSE(a->GetParameter());
}

} // namespace
