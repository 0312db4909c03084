// Skinned painting on screen, on the gallery: state skins, opaque,
// translucent and absent background colours, the parent's picture under
// transparent children and its cache after an invalidation, nine-slice
// corners after a resize; a blink tick repaints the blinking control alone,
// and a control drawn at once (PaintNow) is drawn alone, without a paint.
#include "UI/toolkit/controls/FrameCtrl.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "uitoolkit/GalleryFixture.h"

namespace {

using namespace UIKit;

class PaintingGuiTest : public kxtest::GalleryGuiTest
{
};

TEST_F(PaintingGuiTest, PanelSkinByState)
{
    PanelCtrl* panel = Find<PanelCtrl>(L"States");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(Shows(panel, 30, 15, gallery::PanelNormal));
    panel->Select(true);
    EXPECT_TRUE(Shows(panel, 30, 15, gallery::PanelSelected));
    EXPECT_TRUE(panel->Enable(false));
    EXPECT_TRUE(Shows(panel, 30, 15, gallery::PanelDisabled)) << "disabled wins over selected";
    panel->Enable(true);
    panel->Select(false);
    EXPECT_TRUE(Shows(panel, 30, 15, gallery::PanelNormal));
}

TEST_F(PaintingGuiTest, BackgroundColours)
{
    EXPECT_TRUE(Shows(Find<PanelCtrl>(L"Opaque"), 15, 15, gallery::Opaque));
    PanelCtrl* clear = Find<PanelCtrl>(L"Clear");
    ASSERT_TRUE(clear);
    EXPECT_FALSE(clear->GetBackgroundColor().IsOk());
    EXPECT_TRUE(Shows(clear, 15, 10, gallery::PanelBase, 0)) << "no colour: exactly the parent's pixels";
    // White at alpha 128 over the base blue.
    PanelCtrl* tint = Find<PanelCtrl>(L"Tint");
    ASSERT_TRUE(tint);
    EXPECT_TRUE(Shows(tint, 15, 10, wxColour(128, 128, 228), 3));
    const unsigned int builds = tint->GetColorLayerBuilds();
    tint->RefreshUpdate(true);
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(0));
    EXPECT_TRUE(Shows(tint, 15, 10, wxColour(128, 128, 228), 3));
    EXPECT_EQ(builds, tint->GetColorLayerBuilds()) << "same colour and size: the layer is reused";
    tint->SetBackgroundColor(wxColour(255, 255, 255, 0));
    EXPECT_TRUE(Shows(tint, 15, 10, gallery::PanelBase, 0)) << "alpha 0 leaves the parent's pixels";
}

TEST_F(PaintingGuiTest, ChildrenCopyTheParentsCurrentLook)
{
    PanelCtrl* deeper = Find<PanelCtrl>(L"Deeper");
    PanelCtrl* deepest = Find<PanelCtrl>(L"Deepest");
    ASSERT_TRUE(deeper && deepest);
    EXPECT_TRUE(Shows(deepest, 50, 30, gallery::PanelDeeper, 0));
    const unsigned int builds = deeper->GetCustomBitmapBuilds();
    deepest->RefreshUpdate(false);
    EXPECT_TRUE(Shows(deepest, 50, 30, gallery::PanelDeeper, 0));
    EXPECT_EQ(builds, deeper->GetCustomBitmapBuilds()) << "a plain repaint copies from the cache";
    deeper->Select(true);
    EXPECT_TRUE(Shows(deepest, 50, 30, gallery::PanelDeepest, 0)) << "the child repaints over the selected look";
    EXPECT_EQ(builds + 1, deeper->GetCustomBitmapBuilds()) << "rebuilt once after the invalidation";
}

// Windows that count their skin's drawings.
class CountingFrame : public FrameCtrl
{
public:
    CountingFrame() : FrameCtrl(nullptr, L"blink", wxID_ANY, wxRect(40, 40, 200, 120), wxBORDER_NONE) {}
    void DrawCustom(wxDC&) override { ++drawn; }
    int drawn = 0;
};

class CountingPanel : public PanelCtrl
{
public:
    CountingPanel(wxWindow* parent, const wxRect& rect) : PanelCtrl(parent, wxID_ANY, rect, wxBORDER_NONE) {}
    void DrawCustom(wxDC& dc) override
    {
        PanelCtrl::DrawCustom(dc);
        ++drawn;
    }
    int drawn = 0;
};

// A blink tick (the selected look toggled) repaints the blinking control
// alone: the toolkit draws every window under the control's rectangle, but
// the frame and the toolbar it sits on are painted over there and draw
// nothing.
TEST(PaintingAloneGuiTest, ABlinkRepaintsOnlyTheBlinkingControl)
{
    KX_REQUIRE_GUI();
    CountingFrame* frame = new CountingFrame;
    CountingPanel* toolbar = new CountingPanel(frame, wxRect(0, 0, 200, 40));
    CountingPanel* button = new CountingPanel(toolbar, wxRect(10, 10, 36, 20));
    frame->Show();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return frame->drawn > 0 && toolbar->drawn > 0 && button->drawn > 0; }));
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    const int frameBefore = frame->drawn, toolbarBefore = toolbar->drawn;
    for (int tick = 1; tick <= 4; ++tick) {
        const int before = button->drawn;
        button->Select(tick % 2 == 1);
        ASSERT_TRUE(kxtest::PumpUntil([&] { return button->drawn > before; })) << "tick " << tick;
    }
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(frameBefore, frame->drawn) << "the frame drew nothing for the ticks";
    EXPECT_EQ(toolbarBefore, toolbar->drawn) << "nor the toolbar under the button";
    frame->Destroy();
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(50));
}

// A control that blinks as the messages button does: each tick toggles
// its look and draws it at once; its skin is a colour per look.
class BlinkingPanel : public PanelCtrl
{
public:
    BlinkingPanel(wxWindow* parent, const wxRect& rect) : PanelCtrl(parent, wxID_ANY, rect, wxBORDER_NONE) {}
    void Tick()
    {
        m_bSelected = !m_bSelected;
        PaintNow();
    }
    void DrawCustom(wxDC& dc) override
    {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(IsSelected() ? gallery::PanelSelected : gallery::PanelNormal));
        dc.DrawRectangle(wxPoint(0, 0), GetSize());
        ++drawn;
    }
    int drawn = 0;
};

// Drawn at once, the new look is on screen without any window being sent
// a paint: not the control, nor the toolbar and the frame under it.
TEST(PaintingAloneGuiTest, ADrawingAtOnceShowsTheNewLookWithoutAPaint)
{
    KX_REQUIRE_GUI();
    CountingFrame* frame = new CountingFrame;
    CountingPanel* toolbar = new CountingPanel(frame, wxRect(0, 0, 200, 40));
    BlinkingPanel* button = new BlinkingPanel(toolbar, wxRect(10, 10, 36, 20));
    frame->Show();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return frame->drawn > 0 && toolbar->drawn > 0 && button->drawn > 0; }));
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    int paints = 0;
    for (wxWindow* window : std::initializer_list<wxWindow*>{frame, toolbar, button})
        window->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        });
    const int frameBefore = frame->drawn, toolbarBefore = toolbar->drawn;
    const wxPoint middle = button->ClientToScreen(wxPoint(18, 10));
    for (int tick = 1; tick <= 4; ++tick) {
        const int before = button->drawn;
        button->Tick();
        EXPECT_EQ(before + 1, button->drawn) << "tick " << tick << ": drawn once, at once";
        wxColour seen;
        EXPECT_TRUE(kxtest::WaitForPixel(middle.x, middle.y,
                                         tick % 2 == 1 ? gallery::PanelSelected : gallery::PanelNormal, &seen))
            << "tick " << tick << " shows " << kxtest::ColourText(seen);
    }
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(0, paints) << "no window was sent a paint for the ticks";
    EXPECT_EQ(frameBefore, frame->drawn);
    EXPECT_EQ(toolbarBefore, toolbar->drawn);
    button->Hide();
    const int hidden = button->drawn;
    button->Tick();
    EXPECT_EQ(hidden, button->drawn) << "not on screen: nothing drawn";
    button->Show();
    EXPECT_TRUE(kxtest::PumpUntil([&] { return button->drawn > hidden; })) << "shown again: painted";
    frame->Destroy();
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(50));
}

TEST_F(PaintingGuiTest, NineSliceCornersAfterAResize)
{
    PanelCtrl* nine = Find<PanelCtrl>(L"Nine");
    ASSERT_TRUE(nine);
    // To a free place of the gallery, larger.
    nine->SetSize(12, 240, 100, 50);
    const struct
    {
        int x, y;
        wxColour colour;
    } probes[] = {{0, 0, gallery::NineTopLeft},      {3, 3, gallery::NineTopLeft},     {50, 0, gallery::NineTop},
                  {99, 0, gallery::NineTopRight},    {96, 3, gallery::NineTopRight},   {0, 25, gallery::NineLeft},
                  {50, 25, gallery::NineMiddle},     {99, 25, gallery::NineRight},     {0, 49, gallery::NineBottomLeft},
                  {50, 49, gallery::NineBottom},     {99, 49, gallery::NineBottomRight}, {4, 4, gallery::NineMiddle}};
    for (const auto& probe : probes)
        EXPECT_TRUE(Shows(nine, probe.x, probe.y, probe.colour, 0)) << probe.x << ", " << probe.y;
}

} // namespace
