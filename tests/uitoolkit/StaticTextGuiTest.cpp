// The static text: its text rectangle, fitting (once per different text),
// drawing in its colours, the class it loads, its weight changed on its
// own font, and the mouse handed to the parent in the parent's
// coordinates.
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"
#include "UI/toolkit/generators/StaticTextCtrlGenerator.h"
#include "support/LogCapture.h"
#include "uitoolkit/GalleryFixture.h"

namespace {

using namespace UIKit;
typedef TString<wchar_t> WStr;

TEST(StaticTextRectTest, InsetOrPadding)
{
    const struct
    {
        const char* name;
        wxSize size;
        bool padded;
        wxRect padding;  // top, left, right, bottom as written
        wxRect rect;
    } rows[] = {
        {"2 pixels in", wxSize(100, 20), false, wxRect(), wxRect(2, 2, 96, 16)},
        {"padding 4 6 8 10", wxSize(100, 40), true, wxRect(4, 6, 8, 10), wxRect(6, 4, 82, 22)},
        {"narrower than the inset", wxSize(3, 20), false, wxRect(), wxRect(2, 2, -1, 16)},
        {"padding wider than the control", wxSize(20, 20), true, wxRect(0, 10, 10, 0), wxRect(10, 0, -4, 16)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.rect, StaticTextCtrl::TextRect(row.size, row.padded, row.padding)) << row.name;
}

class StaticTextGuiTest : public kxtest::GalleryGuiTest
{
protected:
    // A text control of the gallery's text descriptor, 100 x 40 under the
    // frame.
    StaticTextCtrl* NewText(const wchar_t* label)
    {
        StaticTextCtrl* text = new StaticTextCtrl(m_pFrame, wxID_ANY, wxRect(300, 300, 100, 40));
        Toolkit::smart_ptr<StaticTextCtrlDescriptor> descriptor(new StaticTextCtrlDescriptor(
            Find<StaticTextCtrl>(L"Text")->GetDescriptor().DynamicCast<StaticTextCtrlDescriptor>()));
        descriptor->m_label = label;
        descriptor->m_hasPadding = false;
        EXPECT_TRUE(text->LoadDescriptor(descriptor));
        return text;
    }
};

TEST_F(StaticTextGuiTest, FittedOncePerText)
{
    StaticTextCtrl* text = NewText(L"one two");
    EXPECT_EQ(1u, text->GetFitCount());
    EXPECT_EQ(L"one two", text->GetControlLabel());
    EXPECT_EQ(wxRect(2, 2, 96, 36), text->GetTextRect());
    text->SetControlLabel(L"one two");
    EXPECT_EQ(1u, text->GetFitCount()) << "the same text is not fitted again";
    text->SetControlLabel(L"one twO");
    EXPECT_EQ(2u, text->GetFitCount());
    text->SetControlLabel(L"one\ntwo");
    EXPECT_EQ(L"one\ntwo", text->GetControlLabel()) << "a written break stays";
    text->SetControlLabel(L"a text much too long for a hundred pixels");
    EXPECT_NE(WStr::npos, text->GetControlLabel().find(L'\n')) << "wrapped word by word";
    EXPECT_FALSE(text->AcceptsFocus());
    EXPECT_TRUE(text->HasTransparentBackground());
}

TEST_F(StaticTextGuiTest, DrawnInItsColours)
{
    StaticTextCtrl* text = Find<StaticTextCtrl>(L"Text");
    ASSERT_TRUE(text);
    const wxRect rect = text->GetTextRect();
    EXPECT_EQ(wxRect(6, 4, 110 - 4 - 6 - 6, 100 - 4 - 4 - 4), rect) << "the gallery's padding";
    const wxPoint origin = At(text, rect.x, rect.y);
    const wxRect area(origin, rect.GetSize());
    // Some pixel of the text in the font's colour, on the panel's skin.
    auto anyPixel = [&](const wxColour& colour) {
        return kxtest::WaitForScreen(area, [&](const kxtest::ScreenShot& shot) {
            for (int y = area.y; y < area.GetBottom(); ++y)
                for (int x = area.x; x < area.GetRight(); ++x)
                    if (kxtest::SameColour(shot.At(x, y), colour, 8))
                        return true;
            return false;
        });
    };
    EXPECT_TRUE(anyPixel(wxColour(250, 250, 250))) << "the fore colour";
    EXPECT_TRUE(Shows(text, 108, 98, gallery::PanelText, 0)) << "the parent's skin under it";
    text->Enable(false);
    EXPECT_TRUE(anyPixel(wxColour(128, 128, 128))) << "the disabled colour";
}

TEST_F(StaticTextGuiTest, AnotherClassLoadsNothing)
{
    kxtest::Log().Clear();
    const size_t windows = m_pFrame->GetChildren().size();
    StaticTextCtrlGenerator generator;
    Control* control =
        generator.DoCreateControl(Find<PanelCtrl>(L"States")->GetDescriptor(), m_pFrame, wxID_ANY);
    EXPECT_EQ(nullptr, control) << "a panel's description makes no text";
    EXPECT_TRUE(kxtest::Log().Contains(L"Not a text description : UIKit::PanelCtrl States"));
    EXPECT_EQ(windows, m_pFrame->GetChildren().size()) << "and leaves no window behind";
}

TEST_F(StaticTextGuiTest, WeightOnItsOwnFont)
{
    StaticTextCtrl* first = NewText(L"Bold row");
    StaticTextCtrl* second = NewText(L"Plain row");
    const wxFont* shared = Find<StaticTextCtrl>(L"Text")->GetFont()->m_font;
    ASSERT_EQ(shared, first->GetFont()->m_font) << "one font object for one template";
    first->SetWeight(FontDescriptor::Bold);
    EXPECT_EQ(wxFONTWEIGHT_BOLD, first->GetFont()->m_font->GetWeight());
    EXPECT_EQ(wxFONTWEIGHT_NORMAL, second->GetFont()->m_font->GetWeight()) << "the other row keeps its weight";
    EXPECT_EQ(wxFONTWEIGHT_NORMAL, shared->GetWeight()) << "the template's font is untouched";
    EXPECT_EQ(2u, first->GetFitCount()) << "the shown text is refitted";
    first->SetWeight(FontDescriptor::Bold);
    EXPECT_EQ(2u, first->GetFitCount()) << "the same weight does nothing";
}

TEST_F(StaticTextGuiTest, TheMouseGoesToTheParentInItsCoordinates)
{
    StaticTextCtrl* title = Find<StaticTextCtrl>(L"Title");
    ASSERT_TRUE(title);
    std::vector<wxPoint> presses;
    m_pFrame->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& event) {
        presses.push_back(event.GetPosition());
        event.Skip();
    });
    // Through a panel too: a label in a panel tells the panel.
    PanelCtrl* box = Find<PanelCtrl>(L"TextBox");
    int boxUps = 0;
    box->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent&) { ++boxUps; });

    const wxPoint onTitle = At(title, 30, 8);
    ASSERT_TRUE(kxtest::xdo::MouseMove(onTitle.x, onTitle.y));
    ASSERT_TRUE(kxtest::xdo::Click(1));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return presses.size() == 1; }));
    EXPECT_EQ(wxPoint(12 + 30, 6 + 8), presses[0]) << "the title's press at its place in the frame";

    const wxPoint onText = At(Find<StaticTextCtrl>(L"Text"), 50, 50);
    ASSERT_TRUE(kxtest::xdo::MouseMove(onText.x, onText.y));
    ASSERT_TRUE(kxtest::xdo::Click(1));
    EXPECT_TRUE(kxtest::PumpUntil([&] { return boxUps == 1; }));
    EXPECT_FALSE(Find<StaticTextCtrl>(L"Text")->IsInside()) << "the label keeps no pointer state of its own";
    EXPECT_TRUE(box->IsInside()) << "its parent does";
}

} // namespace
