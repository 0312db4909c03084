// The skinned button on the gallery: state images after real pointer
// moves and presses (xdotool), the click and its 500 ms interval, the
// label cut to the button, cursors, resizing, the descriptor's class, a
// click handler that destroys the button's parent, and the look and the
// click where crossing events did not come (a disabled button, input
// queued behind a release).
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "support/LogCapture.h"
#include "toolkit/core/Thread.h"
#include "uitoolkit/ControlTestSupport.h"
#include "uitoolkit/GalleryFixture.h"

#include <functional>
#include <vector>

namespace {

using namespace UIKit;
using kxtest::EventCount;

class ButtonGuiTest : public kxtest::GalleryGuiTest
{
protected:
    void SetUp() override
    {
        GalleryGuiTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_pButton = Find<ButtonCtrl>(L"Button");
        ASSERT_TRUE(m_pButton);
        // The pointer starts away from every control.
        ASSERT_TRUE(kxtest::xdo::MouseMove(At(m_pFrame, 240, 340).x, At(m_pFrame, 240, 340).y));
        ASSERT_TRUE(Shows(m_pButton, 3, 3, gallery::ButtonEnabled));
    }
    bool MoveTo(wxWindow* window, int x, int y)
    {
        const wxPoint p = At(window, x, y);
        return kxtest::xdo::MouseMove(p.x, p.y);
    }

    // A panel with a close button, for the handlers that destroy it.
    PanelCtrl* DoomedParent()
    {
        return kxtest::Build<PanelCtrl>(
            "<Control class=\"UIKit::PanelCtrl\" name=\"Doomed\" bounds=\"290,250,100,40\">"
            "<Control class=\"UIKit::ButtonCtrl\" name=\"Closer\" bounds=\"10,10,40,20\" id=\"ID_FRAME_CLOSE\">"
            "<Enabled>gallery/button_enabled.png</Enabled></Control></Control>",
            m_pFrame);
    }

    // A panel holding a button with the enabled and over images.
    PanelCtrl* HoverPanel()
    {
        return kxtest::Build<PanelCtrl>(
            "<Control class=\"UIKit::PanelCtrl\" name=\"Holder\" bounds=\"290,250,100,40\">"
            "<Control class=\"UIKit::ButtonCtrl\" name=\"Held\" bounds=\"10,10,60,20\" id=\"ID_OK\">"
            "<Enabled>gallery/button_enabled.png</Enabled><Over>gallery/button_over.png</Over>"
            "</Control></Control>",
            m_pFrame);
    }
    // Moves the pointer to (x, y) of `window` and runs the loop until the
    // move has reached the application: a motion or a crossing (the window
    // the pointer leaves for may take no motion events).
    bool PointerMovedTo(wxWindow* window, int x, int y)
    {
        kxtest::EventCounter moves({wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW});
        if (!MoveTo(window, x, y) || !moves.WaitFor(1))
            return false;
        kxtest::Settle();
        return true;
    }

    ButtonCtrl* m_pButton = nullptr;
};

TEST_F(ButtonGuiTest, StateImagesFollowThePointerAndThePress)
{
    ASSERT_TRUE(MoveTo(m_pButton, 10, 10));
    EXPECT_TRUE(Shows(m_pButton, 3, 3, gallery::ButtonOver));
    ASSERT_TRUE(kxtest::xdo::MouseDown());
    EXPECT_TRUE(Shows(m_pButton, 3, 3, gallery::ButtonPressed));
    EXPECT_TRUE(m_pButton->IsPressed());
    // Held and moved out: pressed but not inside shows the enabled image.
    ASSERT_TRUE(MoveTo(m_pFrame, 240, 340));
    EXPECT_TRUE(Shows(m_pButton, 3, 3, gallery::ButtonEnabled));
    ASSERT_TRUE(MoveTo(m_pButton, 10, 10));
    EXPECT_TRUE(Shows(m_pButton, 3, 3, gallery::ButtonPressed));
    ASSERT_TRUE(kxtest::xdo::MouseUp());
    EXPECT_TRUE(Shows(m_pButton, 3, 3, gallery::ButtonOver));
    EXPECT_FALSE(m_pButton->IsPressed());

    // Selected wins over hovering, disabled over selected.
    m_pButton->Select(true);
    EXPECT_TRUE(Shows(m_pButton, 3, 3, gallery::ButtonSelected));
    m_pButton->Enable(false);
    EXPECT_TRUE(Shows(m_pButton, 3, 3, gallery::ButtonDisabled));
    m_pButton->Enable(true);
    m_pButton->Select(false);
    EXPECT_TRUE(Shows(m_pButton, 3, 3, gallery::ButtonOver));
}

// "Partial" has only the enabled and the over images.
TEST_F(ButtonGuiTest, MissingStateImagesFallThrough)
{
    ButtonCtrl* partial = Find<ButtonCtrl>(L"Partial");
    ASSERT_TRUE(partial);
    partial->Enable(false);
    EXPECT_TRUE(Shows(partial, 3, 3, gallery::ButtonEnabled)) << "no disabled image";
    partial->Enable(true);
    partial->Select(true);
    ASSERT_TRUE(MoveTo(partial, 10, 10));
    EXPECT_TRUE(Shows(partial, 3, 3, gallery::ButtonOver)) << "no selected image";
    ASSERT_TRUE(kxtest::xdo::MouseDown());
    kxtest::RunLoopFor(50);
    EXPECT_TRUE(partial->IsPressed());
    EXPECT_TRUE(Shows(partial, 3, 3, gallery::ButtonOver)) << "no pressed image";
    ASSERT_TRUE(kxtest::xdo::MouseUp());
}

TEST_F(ButtonGuiTest, AClickIsAButtonEventFromTheButton)
{
    EventCount clicks(m_pFrame, wxEVT_COMMAND_BUTTON_CLICKED);
    ASSERT_TRUE(MoveTo(m_pButton, 10, 10));
    ASSERT_TRUE(kxtest::xdo::Click());
    ASSERT_TRUE(clicks.WaitFor(1));
    EXPECT_EQ(m_pButton->GetId(), clicks.Ids()[0]);
    EXPECT_EQ(8020, clicks.Ids()[0]);
    EXPECT_EQ(m_pButton, clicks.Objects()[0]);
    EXPECT_EQ(-1, clicks.Integers()[0]);
}

// Clicks 300 and 600 ms after the end of the previous one: the first is
// dropped, the second sent. The gap is measured where the button measures
// it, so a slow machine cannot turn the test around.
TEST_F(ButtonGuiTest, ClicksWithin500msOfThePreviousOneAreDropped)
{
    EventCount clicks(m_pFrame, wxEVT_COMMAND_BUTTON_CLICKED);
    unsigned int clickEnd = 0;
    m_pFrame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) { clickEnd = Toolkit::GetTickCount(); e.Skip(); });
    unsigned int releaseSeen = 0;
    int releases = 0;
    m_pButton->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent& e) {
        releaseSeen = Toolkit::GetTickCount();
        ++releases;
        e.Skip();
    });
    ASSERT_TRUE(MoveTo(m_pButton, 10, 10));
    ASSERT_TRUE(kxtest::xdo::Click());
    ASSERT_TRUE(clicks.WaitFor(1));

    const unsigned int first = clickEnd;
    kxtest::PumpUntil([&] { return Toolkit::GetTickCount() - first >= 300; });
    ASSERT_TRUE(kxtest::xdo::Click());
    ASSERT_TRUE(kxtest::PumpUntil([&] { return releases == 2; }));
    kxtest::Settle();
    const unsigned int gap = releaseSeen - first;
    EXPECT_EQ(gap <= 500 ? 1 : 2, clicks.Count()) << "second release " << gap << " ms after the first click";

    const unsigned int last = clickEnd;
    kxtest::PumpUntil([&] { return Toolkit::GetTickCount() - last >= 600; });
    const int before = clicks.Count();
    ASSERT_TRUE(kxtest::xdo::Click());
    EXPECT_TRUE(clicks.WaitFor(before + 1)) << "600 ms after the last click";
}

// A handler that runs for 600 ms: the next click is measured from its end,
// so one right after it is dropped although the press began long before.
TEST_F(ButtonGuiTest, TheIntervalCountsFromTheEndOfTheHandler)
{
    int clicks = 0;
    m_pFrame->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        if (++clicks == 1)
            kxtest::RunLoopFor(600);
    });
    wxMouseEvent enter(wxEVT_ENTER_WINDOW), down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
    m_pButton->OnEnterWindow(enter);
    m_pButton->OnLeftDown(down);
    m_pButton->OnLeftUp(up);
    ASSERT_EQ(1, clicks);
    m_pButton->OnLeftDown(down);
    m_pButton->OnLeftUp(up);
    EXPECT_EQ(1, clicks) << "within 500 ms of the handler's end";
}

TEST_F(ButtonGuiTest, AReleaseOutsideSendsNothing)
{
    EventCount clicks(m_pFrame, wxEVT_COMMAND_BUTTON_CLICKED);
    ASSERT_TRUE(MoveTo(m_pButton, 10, 10));
    ASSERT_TRUE(kxtest::xdo::MouseDown());
    EXPECT_TRUE(Shows(m_pButton, 3, 3, gallery::ButtonPressed));
    ASSERT_TRUE(MoveTo(m_pFrame, 240, 340));
    ASSERT_TRUE(kxtest::xdo::MouseUp());
    EXPECT_TRUE(kxtest::PumpUntil([&] { return !m_pButton->IsPressed(); }));
    EXPECT_TRUE(Shows(m_pButton, 3, 3, gallery::ButtonEnabled));
    kxtest::RunLoopFor(100);
    EXPECT_EQ(0, clicks.Count());
    EXPECT_FALSE(m_pButton->HasCapture());
}

TEST_F(ButtonGuiTest, ApplyClicksAtOnceAndLeavesTheIntervalAlone)
{
    EventCount clicks(m_pFrame, wxEVT_COMMAND_BUTTON_CLICKED);
    wxCommandEvent apply;
    m_pButton->OnApplyControl(apply);
    m_pButton->OnApplyControl(apply);
    EXPECT_EQ(2, clicks.Count()) << "processed at once, no interval";
    // The mouse click right after is measured from the last mouse click
    // (none yet), not from the applied ones.
    ASSERT_TRUE(MoveTo(m_pButton, 10, 10));
    ASSERT_TRUE(kxtest::xdo::Click());
    EXPECT_TRUE(clicks.WaitFor(3));
}

TEST_F(ButtonGuiTest, TheLabelIsCutToOneLine)
{
    EXPECT_EQ(TString<wchar_t>(L"Press"), m_pButton->GetControlLabel());
    EXPECT_EQ(wxRect(2, 2, 80, 20), m_pButton->GetLabelRect());
    m_pButton->SetControlLabel(L"A label much too long for this small button");
    const TString<wchar_t>& label = m_pButton->GetControlLabel();
    ASSERT_GT(label.size(), 3u);
    EXPECT_EQ(TString<wchar_t>(L"..."), label.substr(label.size() - 3));
    EXPECT_EQ(std::wstring::npos, label.find(L'\n'));
    EXPECT_EQ(wxString("Press the button"), m_pButton->GetToolTipText());
}

TEST_F(ButtonGuiTest, CursorsOfButtonsAndSpacers)
{
    EXPECT_TRUE(m_pButton->GetCursor().IsOk()) << "the hand";
    m_pButton->Enable(false);
    EXPECT_FALSE(m_pButton->GetCursor().IsOk());
    m_pButton->Enable(true);
    EXPECT_TRUE(m_pButton->GetCursor().IsOk());
    ButtonCtrl* spacer = Find<ButtonCtrl>(L"SpacerOne");
    ASSERT_TRUE(spacer);
    EXPECT_FALSE(spacer->GetCursor().IsOk());
    spacer->Enable(false);
    spacer->Enable(true);
    EXPECT_FALSE(spacer->GetCursor().IsOk()) << "a spacer never shows the hand";
}

TEST_F(ButtonGuiTest, AResizeRebuildsTheImagesAndKeepsTheLabelLayout)
{
    const wxRect labelRect = m_pButton->GetLabelRect();
    m_pButton->SetSize(290, 250, 150, 40);
    EXPECT_TRUE(Shows(m_pButton, 146, 37, gallery::ButtonEnabled));
    EXPECT_TRUE(Shows(m_pButton, 3, 3, gallery::ButtonEnabled));
    EXPECT_EQ(labelRect, m_pButton->GetLabelRect());
}

// The enabled image takes the panel's background slot: without "Enabled"
// the panel's "BackgroundImage" is not shown either.
TEST_F(ButtonGuiTest, NoEnabledImageMeansNoBackground)
{
    ButtonCtrl* button = kxtest::Build<ButtonCtrl>(
        "<Control class=\"UIKit::ButtonCtrl\" name=\"Bare\" bounds=\"290,250,40,20\">"
        "<BackgroundImage>gallery/panel_normal.png</BackgroundImage></Control>",
        m_pFrame);
    ASSERT_TRUE(button);
    EXPECT_TRUE(Shows(button, 20, 10, gallery::FrameMiddle));
}

// A descriptor of another class loads nothing: logged, and the generator
// hands out no control (and leaves none under the parent).
TEST_F(ButtonGuiTest, ADescriptorOfAnotherClassIsRefused)
{
    UIKit::BaseCtrlDescriptorPtr panel =
        kxtest::Describe("<Control class=\"UIKit::PanelCtrl\" name=\"NotAButton\" bounds=\"0,0,10,10\"/>");
    ASSERT_TRUE(panel);
    ButtonCtrl* direct = new ButtonCtrl(m_pFrame, -1, wxRect(290, 250, 10, 10));
    EXPECT_FALSE(direct->LoadDescriptor(panel));
    EXPECT_FALSE(direct->IsLoaded());
    EXPECT_TRUE(kxtest::Log().Contains(L"Not a button description : UIKit::PanelCtrl NotAButton"));
    direct->Destroy();

    const size_t children = m_pFrame->GetChildren().size();
    CtrlFactoryGeneratorPtr generator = Toolkit::Instance<CtrlFactory>()->GetGenerator(L"UIKit::ButtonCtrl");
    EXPECT_EQ(nullptr, generator->DoCreateControl(panel, m_pFrame, -1));
    EXPECT_EQ(children, m_pFrame->GetChildren().size());
}

// A click handler that destroys the button's parent (and so the button):
// the button writes nothing of its own afterwards (under AddressSanitizer
// a write would be a use after free). The release is handed to the button
// as the native dispatch would, which itself is not asked to survive it.
TEST_F(ButtonGuiTest, AHandlerDestroyingTheButtonsParent)
{
    PanelCtrl* parent = DoomedParent();
    ASSERT_TRUE(parent);
    ButtonCtrl* closer = UIKit::Util::FindControl<ButtonCtrl>(parent, L"Closer", true);
    ASSERT_TRUE(closer);
    wxWeakRef<wxWindow> alive(parent);
    int clicks = 0;
    parent->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        ++clicks;
        delete parent;
    });
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    closer->OnEnterWindow(enter);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    closer->OnLeftDown(down);
    wxMouseEvent up(wxEVT_LEFT_UP);
    closer->OnLeftUp(up);
    EXPECT_EQ(1, clicks);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(up.GetSkipped());
}

// The rule for handlers: destroy after the click, from the loop. A real
// click on a button whose handler destroys its parent that way.
TEST_F(ButtonGuiTest, AHandlerDestroyingTheParentAfterTheClick)
{
    PanelCtrl* parent = DoomedParent();
    ASSERT_TRUE(parent);
    wxWeakRef<wxWindow> alive(parent);
    parent->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { parent->CallAfter([parent] { parent->Destroy(); }); });
    // On screen before the pointer comes.
    ASSERT_TRUE(Shows(parent, 13, 13, gallery::ButtonEnabled));
    ASSERT_TRUE(MoveTo(parent, 20, 20));
    ASSERT_TRUE(kxtest::xdo::Click());
    EXPECT_TRUE(kxtest::PumpUntil([&] { return !alive; }));
    // The gallery goes on working.
    ASSERT_TRUE(MoveTo(m_pButton, 10, 10));
    EXPECT_TRUE(Shows(m_pButton, 3, 3, gallery::ButtonOver));
}

// The pointer goes away from a button while it is disabled (no crossing
// event reaches a disabled window: its leave never comes), or while its
// screen slides away and is hidden, and the button comes back.
TEST_F(ButtonGuiTest, AButtonLeftWhileOutOfReachIsNotLitOnceBack)
{
    PanelCtrl* holder = HoverPanel();
    PanelCtrl* other = kxtest::Build<PanelCtrl>(
        "<Control class=\"UIKit::PanelCtrl\" name=\"Other\" bounds=\"290,250,100,40\"/>", m_pFrame);
    ASSERT_TRUE(holder && other);
    other->Show(false);
    ButtonCtrl* held = UIKit::Util::FindControl<ButtonCtrl>(holder, L"Held", true);
    ASSERT_TRUE(held);
    struct Case
    {
        const char* name;
        std::function<void()> away;
        std::function<void()> back;
    };
    const std::vector<Case> cases = {
        {"disabled", [&] { held->Enable(false); }, [&] { held->Enable(true); }},
        {"slid away", [&] { UIKit::Util::HLSlide(holder, other); }, [&] { UIKit::Util::HLSlide(other, holder); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Shows(held, 3, 3, gallery::ButtonEnabled));
        ASSERT_TRUE(PointerMovedTo(held, 10, 10));
        ASSERT_TRUE(Shows(held, 3, 3, gallery::ButtonOver));
        c.away();
        ASSERT_TRUE(PointerMovedTo(m_pFrame, 240, 340));
        c.back();
        kxtest::Settle();
        EXPECT_FALSE(held->IsInside());
        EXPECT_FALSE(holder->IsChildrenInside());
        EXPECT_TRUE(Shows(held, 3, 3, gallery::ButtonEnabled)) << "lit away from the pointer";
    }
}

// An enter that may not come: the button is shown, or enabled, under a
// pointer that does not move (a disabled window gets no crossing events).
// A click on it counts all the same.
TEST_F(ButtonGuiTest, AClickOnAButtonUnderThePointerCountsWithoutAnEnter)
{
    struct Case
    {
        const char* name;
        std::function<void()> before;
        std::function<void()> after;
    };
    const std::vector<Case> cases = {
        {"shown under a still pointer", [this] { m_pButton->Show(false); }, [this] { m_pButton->Show(true); }},
        {"enabled under a still pointer", [this] { m_pButton->Enable(false); }, [this] { m_pButton->Enable(true); }},
    };
    unsigned int lastClick = Toolkit::GetTickCount();
    m_pFrame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) {
        lastClick = Toolkit::GetTickCount();
        e.Skip();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PointerMovedTo(m_pFrame, 240, 340));
        c.before();
        kxtest::Settle();
        ASSERT_TRUE(PointerMovedTo(m_pButton, 10, 10));
        c.after();
        kxtest::Settle();
        // Past the interval of the previous case's click.
        ASSERT_TRUE(kxtest::PumpUntil(
            [&] { return Toolkit::GetTickCount() - lastClick > ButtonCtrl::c_uClickInterval + 50; }));
        EventCount clicks(m_pFrame, wxEVT_COMMAND_BUTTON_CLICKED);
        kxtest::EventCounter releases({wxEVT_LEFT_UP});
        ASSERT_TRUE(kxtest::xdo::Click());
        ASSERT_TRUE(releases.WaitFor(1));
        EXPECT_TRUE(clicks.WaitFor(1)) << "the click under the pointer was dropped";
        EXPECT_FALSE(m_pButton->HasCapture());
    }
}

// The button is enabled while a click on it waits in the input queue,
// after the move onto it (whose enter the disabled button did not get) and
// with the pointer already gone on: the release itself says it was over
// the button, where the pointer is now does not.
TEST_F(ButtonGuiTest, AQueuedClickOnAButtonEnabledMeanwhileCounts)
{
    ASSERT_TRUE(PointerMovedTo(m_pFrame, 240, 340));
    m_pButton->Enable(false);
    kxtest::Settle();
    ASSERT_TRUE(PointerMovedTo(m_pButton, 10, 10));
    EventCount clicks(m_pFrame, wxEVT_COMMAND_BUTTON_CLICKED);
    kxtest::EventCounter releases({wxEVT_LEFT_UP});
    // Queued at the X server; the loop does not run until they all are.
    ASSERT_TRUE(kxtest::xdo::MouseDown());
    ASSERT_TRUE(kxtest::xdo::MouseUp());
    ASSERT_TRUE(MoveTo(m_pFrame, 240, 340));
    m_pButton->Enable(true);
    ASSERT_TRUE(releases.WaitFor(1));
    EXPECT_TRUE(clicks.WaitFor(1)) << "the queued click was dropped";
    EXPECT_FALSE(m_pButton->HasCapture());
    EXPECT_TRUE(Shows(m_pButton, 3, 3, gallery::ButtonEnabled)) << "lit after the pointer left";
}

} // namespace
