// UIKit::Util's window, animation and image helpers on the gallery:
// controls found by id and by name and shown, enabled and labelled; sizes
// and slides animated step by step; images scaled and decoded.
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "uitoolkit/GalleryFixture.h"

#include <wx/stattext.h>

namespace {

using namespace UIKit;
typedef TString<wchar_t> WStr;

class UtilGuiTest : public kxtest::GalleryGuiTest
{
};

TEST_F(UtilGuiTest, FindShowEnableAndLabel)
{
    PanelCtrl* deep = Find<PanelCtrl>(L"Deep");
    PanelCtrl* deeper = Find<PanelCtrl>(L"Deeper");
    PanelCtrl* deepest = Find<PanelCtrl>(L"Deepest");
    ASSERT_TRUE(deep && deeper && deepest);

    // ShowWindow reports a change, not success: false stands both for a window already in the
    // wanted state and, further down, for one that was not found.
    EXPECT_FALSE(Util::ShowWindow(m_pFrame, deeper->GetId(), true, false)) << "already shown";
    EXPECT_TRUE(Util::ShowWindow(m_pFrame, deeper->GetId(), false, false));
    EXPECT_FALSE(deeper->IsShown());
    // IsShown gives a window's own flag and ignores its parents, so Deepest still counts as shown
    // inside the hidden Deeper.
    EXPECT_TRUE(deepest->IsShown()) << "without its children";
    EXPECT_TRUE(Util::ShowWindow(m_pFrame, L"Deeper", true, false));
    EXPECT_FALSE(Util::ShowWindow(m_pFrame, 4242, true, false)) << "unknown id";
    EXPECT_FALSE(Util::ShowWindow(m_pFrame, L"Nobody", true, false)) << "unknown name";

    // The last argument extends the change by one level. Deep contains Deeper, which contains
    // Deepest, so the first two are hidden and Deepest keeps its flag.
    EXPECT_TRUE(Util::ShowWindow(m_pFrame, L"Deep", false, true));
    EXPECT_FALSE(deeper->IsShown()) << "its direct children too";
    EXPECT_TRUE(deepest->IsShown()) << "not its grandchildren";
    Util::ShowWindow(m_pFrame, L"Deep", true, true);

    // Unlike ShowWindow, EnableWindow answers true as soon as the window is found, even if it was
    // enabled before.
    EXPECT_TRUE(Util::EnableWindow(m_pFrame, L"Deepest", true)) << "true even when nothing changes";
    EXPECT_TRUE(Util::EnableWindow(m_pFrame, deepest->GetId(), false));
    EXPECT_FALSE(deepest->IsEnabled());

    EXPECT_TRUE(Util::SetWindowLabel(m_pFrame, L"Title", L"New title"));
    WStr label;
    EXPECT_TRUE(Util::GetWindowLabel(m_pFrame, Find<StaticTextCtrl>(L"Title")->GetId(), label));
    EXPECT_EQ(L"New title", label);
    EXPECT_FALSE(Util::GetWindowLabel(m_pFrame, L"Nobody", label));
    // The Do variants take the window itself, so a failed lookup can be passed straight on: null
    // gives false.
    EXPECT_FALSE(Util::DoShowWindow(nullptr, true));
    EXPECT_FALSE(Util::DoEnableWindow(nullptr, true));
    EXPECT_FALSE(Util::DoSetWindowLabel(nullptr, L"x"));
    EXPECT_FALSE(Util::DoGetWindowLabel(nullptr, label));
}

TEST_F(UtilGuiTest, LookupsByName)
{
    PanelCtrl* deep = Find<PanelCtrl>(L"Deep");
    PanelCtrl* deepest = Find<PanelCtrl>(L"Deepest");
    // The two searches differ at the root: FindControl tests the given parent before its children,
    // RecursiveFindControl starts below it.
    EXPECT_EQ(deep, Util::FindControl<Control>(deep, L"Deep", true)) << "the parent itself first";
    EXPECT_EQ(deepest, Util::FindControl<Control>(deep, L"Deepest", true));
    EXPECT_EQ(nullptr, Util::FindControl<Control>(deep, L"Deepest", false)) << "direct children only";
    EXPECT_EQ(nullptr, Util::RecursiveFindControl(deep, L"Deep")) << "not the parent itself";
    EXPECT_EQ(deepest, Util::RecursiveFindControl(m_pFrame, L"Deepest"));
    EXPECT_EQ(nullptr, Util::RecursiveFindControl(nullptr, L"Deepest"));

    // A window of that name that is no control ends the search.
    wxStaticText* plain = new wxStaticText(deep, wxID_ANY, "plain", wxPoint(0, 0), wxSize(1, 1), 0, "Twin");
    // Created without keeping the pointer, since a wxWidgets parent window deletes its children.
    new PanelCtrl(deepest, wxID_ANY, wxRect(0, 0, 1, 1), 0);
    Util::FindControl<Control>(deepest, L"", false);  // an unnamed child
    // The static text carries the name Twin but is not a Control, so the lookup gives null.
    // ShowWindow then fails by name and by id alike, and the text stays shown.
    EXPECT_EQ(nullptr, Util::FindControl<Control>(deep, L"Twin", true));
    EXPECT_FALSE(Util::ShowWindow(deep, L"Twin", false, false));
    EXPECT_FALSE(Util::ShowWindow(deep, plain->GetId(), false, false));
    EXPECT_TRUE(plain->IsShown());

    // The first argument is the possible ancestor, the second the window looked for. The relation
    // runs one way, and plain is refused although it is a direct child of deep.
    EXPECT_TRUE(Util::IsWindowIsThisOrChildRecursive(deep, deep));
    EXPECT_TRUE(Util::IsWindowIsThisOrChildRecursive(deep, deepest));
    EXPECT_FALSE(Util::IsWindowIsThisOrChildRecursive(deepest, deep));
    EXPECT_FALSE(Util::IsWindowIsThisOrChildRecursive(deep, plain)) << "only through controls";
}

TEST_F(UtilGuiTest, SizeChangesInSteps)
{
    PanelCtrl* panel = Find<PanelCtrl>(L"Nine");
    std::vector<wxSize> sizes;
    // Records each size the panel is given. Skip passes the event on, so the panel's normal size
    // handling still runs.
    panel->Bind(wxEVT_SIZE, [&](wxSizeEvent& event) {
        sizes.push_back(event.GetSize());
        event.Skip();
    });
    const auto start = std::chrono::steady_clock::now();
    // Width goes from 100 to 200 at a fixed height of 50, in steps of 10. The sizes reported are
    // 110, 120 and so on up to 200; the starting width is not among them.
    Util::HSizeChange(panel, 100, 50, 200, false);
    const long long elapsed = kxtest::ElapsedMs(start);
    std::vector<wxSize> expected;
    for (int w = 110; w <= 200; w += 10)
        expected.push_back(wxSize(w, 50));
    EXPECT_EQ(expected, sizes);
    // Ten steps of 25 ms make 250 ms; 10 ms are allowed for timer rounding, so at least 240 must
    // pass. There is no upper limit, as a busy machine can only make it longer. The cast keeps the
    // subtraction signed.
    EXPECT_GE(elapsed, 10 * static_cast<long long>(Util::c_uAnimationStepMs) - 10) << "ten steps of 25 ms";

    sizes.clear();
    // From 105 to 100 is a difference of 5, less than one step, so the panel goes straight to the
    // target size.
    Util::AnimatedSizeChange(panel, 105, 30, 100, 30, Util::MotionSize, false);
    EXPECT_EQ(std::vector<wxSize>{wxSize(100, 30)}, sizes) << "a difference under ten: one step";
    sizes.clear();
    // Here the width of 60 stays and the height grows from 30 to 60. Just the final size is
    // checked, not the steps on the way.
    Util::VSizeChange(panel, 60, 30, 60, false);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(wxSize(60, 60), sizes.back());
    // A null window has no result to check; the call just has to return.
    Util::AnimatedSizeChange(nullptr, 1, 1, 2, 2, Util::MotionSize, false);
}

TEST_F(UtilGuiTest, SlideTakesThePlace)
{
    // Screens slide in a placeholder, from its origin.
    PanelCtrl* holder = new PanelCtrl(m_pFrame, wxID_ANY, wxRect(12, 240, 60, 40), 0);
    // Both panels have the same parent and rectangle, so their positions are in the same
    // coordinates and can be compared directly. The mirrored background colours tell which of the
    // two is on screen.
    PanelCtrl* current = new PanelCtrl(holder, wxID_ANY, wxRect(0, 0, 60, 40), 0);
    current->SetBackgroundColor(wxColour(3, 2, 1));
    PanelCtrl* next = new PanelCtrl(holder, wxID_ANY, wxRect(0, 0, 60, 40), 0);
    next->SetBackgroundColor(wxColour(1, 2, 3));
    next->Hide();
    // Taken before the slide, because the slide moves the current panel away and puts it back
    // afterwards.
    const wxPoint place = current->GetPosition();
    Util::HLSlide(current, next);
    EXPECT_EQ(place, next->GetPosition());
    EXPECT_TRUE(next->IsShown());
    EXPECT_FALSE(current->IsShown());
    EXPECT_EQ(place, current->GetPosition()) << "put back, hidden";
    EXPECT_TRUE(Shows(next, 15, 15, wxColour(1, 2, 3), 0));
    // With no current panel to push out, the call must still return normally.
    Util::VUSlide(nullptr, next);
}

TEST(UtilImageTest, ScaleWithRatio)
{
    KX_REQUIRE_GUI();
    const struct
    {
        // The smaller of the two ratios decides. For 200x100 in 50x50 they are 0.25 and 0.5, so
        // the image becomes 50x25 and the 25 spare rows are halved to an offset of 12, rounded
        // down. The last row shows enlarging: 30x30 in 60x40 grows to 40x40, with (60 - 40) / 2 =
        // 10 at the side.
        wxSize image, box, scaled;
        wxPoint offset;
    } rows[] = {
        {wxSize(200, 100), wxSize(50, 50), wxSize(50, 25), wxPoint(0, 12)},
        {wxSize(100, 200), wxSize(50, 50), wxSize(25, 50), wxPoint(12, 0)},
        {wxSize(30, 30), wxSize(60, 40), wxSize(40, 40), wxPoint(10, 0)},
    };
    for (const auto& row : rows) {
        wxImage image(row.image.x, row.image.y);
        wxPoint offset;
        // The image is scaled in place, and the offset is filled in to centre it in the box.
        Util::ScaleWithRatio(row.box, image, offset);
        EXPECT_EQ(row.scaled, image.GetSize());
        EXPECT_EQ(row.offset, offset);
    }
}

TEST(UtilImageTest, BytesToImage)
{
    KX_REQUIRE_GUI();
    kxtest::WxScope wx;
    // PNG data cannot be decoded without this handler. It is added if missing, and wxImage owns it
    // from then on.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // A null pointer and an empty buffer are separate cases; both give an invalid image.
    EXPECT_FALSE(Util::ConvertBytesToImage(Toolkit::smart_ptr<Toolkit::Bytes>()).IsOk());
    EXPECT_FALSE(Util::ConvertBytesToImage(Toolkit::smart_ptr<Toolkit::Bytes>(new Toolkit::Bytes())).IsOk());
    // Width and height differ, so a mix-up of the two would show in the size check.
    const std::string png = kxtest::PngBytes(7, 5);
    wxImage image = Util::ConvertBytesToImage(Toolkit::smart_ptr<Toolkit::Bytes>(
        new Toolkit::Bytes(reinterpret_cast<const unsigned char*>(png.data()), png.size())));
    EXPECT_EQ(wxSize(7, 5), image.GetSize());
    const std::string garbage = "not an image at all";
    EXPECT_FALSE(Util::ConvertBytesToImage(Toolkit::smart_ptr<Toolkit::Bytes>(new Toolkit::Bytes(
                                               reinterpret_cast<const unsigned char*>(garbage.data()), garbage.size())))
                     .IsOk())
        << "no handler reads it: an invalid image, no message";
    // Half a PNG still begins with a valid signature, so the PNG handler takes it and meets the
    // end of the data partway. Nothing is expected of the resulting image; the call just has to
    // come back.
    const std::string cut = png.substr(0, png.size() / 2);
    Util::ConvertBytesToImage(Toolkit::smart_ptr<Toolkit::Bytes>(
        new Toolkit::Bytes(reinterpret_cast<const unsigned char*>(cut.data()), cut.size())));
}

} // namespace
