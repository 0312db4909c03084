// Skinned frames on screen: the shape cut from the skin (the black root
// shows outside), dragging with the pointer through xdotool (on the frame,
// on a label lying on it, on a child panel, when not movable), the close
// and minimise ids, the size limits and the window-manager functions.
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "uitoolkit/DescriptorFixture.h"
#include "uitoolkit/GalleryFixture.h"

#include <wx/region.h>

#include <string>
#include <vector>

namespace {

using namespace UIKit;

class FrameGuiTest : public kxtest::GalleryGuiTest
{
protected:
    // Presses the left button at a point of `window`, moves the pointer by
    // (dx, dy) in steps and releases it; returns how far the frame moved.
    wxPoint Drag(wxWindow* window, int x, int y, int dx, int dy)
    {
        const wxPoint before = m_pFrame->GetScreenPosition();
        const wxPoint start = At(window, x, y);
        EXPECT_TRUE(kxtest::xdo::MouseMove(start.x, start.y));
        kxtest::EventCounter presses({wxEVT_LEFT_DOWN}), moves({wxEVT_MOTION}), releases({wxEVT_LEFT_UP});
        EXPECT_TRUE(kxtest::xdo::MouseDown(1));
        EXPECT_TRUE(presses.WaitFor(1));
        for (int step = 1; step <= 4; ++step) {
            const int seen = moves.Count();
            EXPECT_TRUE(kxtest::xdo::MouseMove(start.x + dx * step / 4, start.y + dy * step / 4));
            EXPECT_TRUE(moves.WaitFor(seen + 1)) << window->GetName() << " step " << step;
            // A moved frame is placed before the next motion is read.
            const wxPoint target(before.x + dx * step / 4, before.y + dy * step / 4);
            if (m_pFrame->HasCapture())
                kxtest::PumpUntil([&] { return m_pFrame->GetScreenPosition() == target; });
        }
        EXPECT_TRUE(kxtest::xdo::MouseUp(1));
        EXPECT_TRUE(releases.WaitFor(1));
        EXPECT_FALSE(m_pFrame->HasCapture());
        const wxPoint after = m_pFrame->GetScreenPosition();
        return wxPoint(after.x - before.x, after.y - before.y);
    }
};

TEST_F(FrameGuiTest, ShapeFollowsTheSkin)
{
    EXPECT_TRUE(Shows(m_pFrame, 1, 1, gallery::Black, 0)) << "magenta corner: the root shows";
    EXPECT_TRUE(Shows(m_pFrame, 478, 358, gallery::Black, 0));
    EXPECT_TRUE(Shows(m_pFrame, 5, 5, gallery::FrameTopLeft, 0));
    EXPECT_TRUE(Shows(m_pFrame, 474, 354, gallery::FrameBottomRight, 0));
    m_pFrame->SetSize(560, 420);
    EXPECT_TRUE(Shows(m_pFrame, 558, 418, gallery::Black, 0)) << "the outline follows the resized skin";
    EXPECT_TRUE(Shows(m_pFrame, 554, 414, gallery::FrameBottomRight, 0));
    EXPECT_TRUE(Shows(m_pFrame, 478, 358, gallery::FrameMiddle, 0)) << "the old corner is inside now";
}

TEST_F(FrameGuiTest, DraggingMovesAMovableFrame)
{
    ASSERT_TRUE(m_pFrame->IsMovable());
    EXPECT_EQ(wxPoint(40, 24), Drag(m_pFrame, 20, 330, 40, 24)) << "on the frame's own surface";
    EXPECT_EQ(wxPoint(-32, 16), Drag(Find<StaticTextCtrl>(L"Title"), 30, 8, -32, 16))
        << "on a label lying on the frame: no jump by the label's offset";
    EXPECT_EQ(wxPoint(0, 0), Drag(Find<PanelCtrl>(L"States"), 20, 10, 24, 12)) << "a child control's surface";
    m_pFrame->SetMovable(false);
    EXPECT_EQ(wxPoint(0, 0), Drag(m_pFrame, 20, 330, 40, 24)) << "not movable";
}

TEST_F(FrameGuiTest, ALostCaptureIsHandled)
{
    const wxPoint start = At(m_pFrame, 20, 330);
    ASSERT_TRUE(kxtest::xdo::MouseMove(start.x, start.y));
    ASSERT_TRUE(kxtest::xdo::MouseDown(1));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return m_pFrame->HasCapture(); }));
    // The grab breaks when its window goes from the screen; the toolkit
    // tells the frame (an unhandled loss is a wxWidgets assertion, which
    // fails the test).
    kxtest::EventCounter lost({wxEVT_MOUSE_CAPTURE_LOST});
    m_pFrame->Show(false);
    EXPECT_TRUE(lost.WaitFor(1));
    EXPECT_FALSE(m_pFrame->HasCapture());
    m_pFrame->Show(true);
    ASSERT_TRUE(kxtest::xdo::MouseUp(1));
}

// Records the iconise request: the window manager, absent here, would act
// on it.
class IconizeProbe : public FrameCtrl
{
public:
    IconizeProbe() : FrameCtrl(nullptr, L"probe", -1, wxRect(1, 1, 1, 1), IDashboard::c_lStyle) {}
    void Iconize(bool iconize) override { m_nIconize = iconize ? 1 : 0; }
    int m_nIconize = -1;
};

TEST_F(FrameGuiTest, CloseAndMinimiseIds)
{
    IconizeProbe* probe = new IconizeProbe;
    wxCommandEvent minimise(wxEVT_BUTTON, wxSkinFrameBase::c_nMinimizeId);
    probe->GetEventHandler()->ProcessEvent(minimise);
    EXPECT_EQ(1, probe->m_nIconize);
    probe->Destroy();

    bool veto = true;
    m_pFrame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        if (veto && event.CanVeto())
            event.Veto();
        else
            event.Skip();
    });
    wxCommandEvent close(wxEVT_BUTTON, wxSkinFrameBase::c_nCloseId);
    m_pFrame->GetEventHandler()->ProcessEvent(close);
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(0));
    EXPECT_TRUE(m_Frame) << "a close request handlers may veto";
    veto = false;
    m_pFrame->GetEventHandler()->ProcessEvent(close);
    EXPECT_TRUE(kxtest::PumpUntil([&] { return !m_Frame; })) << "closed and destroyed";
}

TEST_F(FrameGuiTest, WindowManagerFunctions)
{
    // Minimise, close and move allowed although the frame has no
    // decorations: the second value of the Motif hints.
    std::string out;
    ASSERT_EQ(0, kxtest::RunCommand({"xprop", "-name", "KX gallery", "_MOTIF_WM_HINTS"}, &out)) << out;
    const size_t eq = out.find('=');
    ASSERT_NE(std::string::npos, eq) << out;
    unsigned long flags = 0, functions = 0;
    ASSERT_EQ(2, std::sscanf(out.c_str() + eq + 1, " %lx, %lx", &flags, &functions)) << out;
    EXPECT_TRUE(flags & 1) << "functions given: " << out;
    EXPECT_EQ(static_cast<unsigned long>(wxSkinFrameBase::WindowManagerFunctions(IDashboard::c_lStyle)), functions)
        << out;
}

class FrameLimitsGuiTest : public ::testing::Test
{
};

TEST_F(FrameLimitsGuiTest, OnlyPositiveSidesLimitTheSize)
{
    KX_REQUIRE_GUI();
    kxtest::DescriptorFixture f;
    const struct
    {
        const char* attributes;
        wxSize minimum, maximum;
    } rows[] = {
        {"", wxDefaultSize, wxDefaultSize},
        {"min_size=\"200,150\" max_size=\"800,600\"", wxSize(200, 150), wxSize(800, 600)},
        {"min_size=\"0,0\" max_size=\"-1,-1\"", wxDefaultSize, wxDefaultSize},
        {"max_size=\"300,0\"", wxDefaultSize, wxSize(300, -1)},
        {"min_size=\"-5,40\"", wxSize(-1, 40), wxDefaultSize},
    };
    for (const auto& row : rows) {
        Toolkit::smart_ptr<FrameCtrlDescriptor> descriptor = f.Read<FrameCtrlDescriptor>(
            std::string("<Control class=\"UIKit::FrameCtrl\" bounds=\"0,0,240,180\" ") + row.attributes + "/>");
        FrameCtrl* frame = new FrameCtrl(nullptr, L"limits", -1, wxRect(1, 1, 1, 1), IDashboard::c_lStyle);
        EXPECT_TRUE(frame->LoadDescriptor(descriptor));
        EXPECT_EQ(row.minimum, frame->GetMinSize()) << row.attributes;
        EXPECT_EQ(row.maximum, frame->GetMaxSize()) << row.attributes;
        EXPECT_EQ(wxSize(240, 180), frame->GetClientSize()) << row.attributes;
        EXPECT_TRUE(frame->IsMovable()) << "movable unless the description says no";
        frame->Destroy();
    }
    EXPECT_TRUE(kxtest::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }));
}

} // namespace

namespace {

// A picture of `rows` (one string per row): 'm' magenta, 'a' a colour
// near magenta, anything else another colour.
wxImage Picture(const std::vector<std::string>& rows)
{
    wxImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const char c = rows[y][x];
            if (c == 'm')
                image.SetRGB(x, y, 255, 0, 255);
            else if (c == 'a')
                image.SetRGB(x, y, 255, 1, 255);
            else
                image.SetRGB(x, y, 10 * x, 20 * y, 30);
        }
    return image;
}

} // namespace

// The outline read from a skin's data is the region wxWidgets makes from
// the skin masked with magenta: holes, runs at both edges, a magenta row,
// a colour one step from magenta, no magenta at all, nothing but magenta.
TEST(FrameShapeGuiTest, TheOutlineIsWhatTheMaskedSkinGives)
{
    KX_REQUIRE_GUI();
    const std::vector<std::vector<std::string>> pictures = {
        {"mmxxxxmm", "mxxxxxxm", "xxxmmxxx", "mmmmmmmm", "xmxmxmxm", "mxxaxxxm"},
        {"xxxx", "xxxx"},
        {"mmm", "mmm"},
        {"x"},
        {"amma", "maam"},
    };
    for (size_t p = 0; p < pictures.size(); ++p) {
        const wxImage picture = Picture(pictures[p]);
        wxImage masked = picture.Copy();
        masked.SetMaskColour(255, 0, 255);
        const wxRegion expected{wxBitmap(masked)};
        const wxRegion region = wxSkinFrameBase::OpaqueRegion(picture, 255, 0, 255);
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x)
                EXPECT_EQ(expected.Contains(x, y) == wxInRegion, region.Contains(x, y) == wxInRegion)
                    << "picture " << p << " at " << x << "," << y;
        EXPECT_EQ(expected.GetBox(), region.GetBox()) << "picture " << p;
    }
}
