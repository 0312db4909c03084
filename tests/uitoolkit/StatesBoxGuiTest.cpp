// The states box on the gallery: the state image by state, its place and
// the text's beside it, clicks that leave the state alone, and what comes
// before a load (another class's descriptor, a size event).
#include "UI/toolkit/controls/StatesBoxCtrl.h"
#include "support/LogCapture.h"
#include "uitoolkit/ControlTestSupport.h"
#include "uitoolkit/GalleryFixture.h"

namespace {

using namespace UIKit;

class StatesBoxGuiTest : public kxtest::GalleryGuiTest
{
protected:
    // A states box 200 x 30 at a free place of the gallery, its image 16
    // wide with margins left 4 and right 6, at the given placement.
    StatesBoxCtrl* Box(const char* placement, const char* padding = "0,0,0,0")
    {
        return kxtest::Build<StatesBoxCtrl>(
            std::string("<Control class=\"UIKit::StatesBoxCtrl\" name=\"Box\" bounds=\"12,230,200,30\" padding=\"") +
                padding + "\"><Label>LB_GALLERY_CHECK</Label><Font name=\"DejaVu Sans\" ptsize=\"9\"/>"
                          "<StateImage size=\"16,16\" margin=\"4,0,6,0\" placement=\"" +
                placement + "\"><ImageActive>gallery/check_active.png</ImageActive></StateImage></Control>",
            m_pFrame);
    }
};

TEST_F(StatesBoxGuiTest, TheImageOfEachState)
{
    StatesBoxCtrl* check = Find<StatesBoxCtrl>(L"Check");
    ASSERT_TRUE(check);
    // Loaded: inactive, its image at the left margin, centred vertically.
    EXPECT_EQ(StatesBoxCtrl::c_nInactive, check->m_state);
    EXPECT_EQ(wxPoint(4, 4), check->GetStateImagePosition());
    EXPECT_TRUE(Shows(check, 10, 10, gallery::CheckInactive));
    EXPECT_TRUE(Shows(check, 1, 1, gallery::CheckBack)) << "the button's skin around it";
    const struct
    {
        int state;
        wxColour colour;
    } rows[] = {{0, gallery::CheckActive}, {1, gallery::CheckInactive}, {2, gallery::CheckUnknown},
                {7, gallery::CheckUnknown}, {-1, gallery::CheckUnknown}};
    for (const auto& row : rows) {
        check->m_state = row.state;
        check->RefreshUpdate(false);
        EXPECT_TRUE(Shows(check, 10, 10, row.colour)) << "state " << row.state;
    }
    // The text beside the image, fitted to its rectangle.
    EXPECT_EQ(TString<wchar_t>(L"Roaming allowed"), check->GetText());
    EXPECT_EQ(wxRect(20, 0, 176, 20), check->GetTextRect());
}

TEST_F(StatesBoxGuiTest, PlacesOfTheImageAndTheText)
{
    StatesBoxCtrl* right = Box("MiddleRight");
    ASSERT_TRUE(right);
    EXPECT_EQ(wxPoint(174, 7), right->GetStateImagePosition());
    EXPECT_EQ(0, right->GetTextRect().x);
    right->Destroy();

    StatesBoxCtrl* left = Box("MiddleLeft");
    ASSERT_TRUE(left);
    EXPECT_EQ(wxPoint(4, 7), left->GetStateImagePosition());
    EXPECT_EQ(26, left->GetTextRect().x);
    left->Destroy();

    // Padding (top, left, right, bottom) moves and narrows the text.
    StatesBoxCtrl* padded = Box("Anything", "2,3,5,7");
    ASSERT_TRUE(padded);
    EXPECT_EQ(wxPoint(4, 7), padded->GetStateImagePosition()) << "any other placement is the left";
    EXPECT_EQ(wxRect(29, 2, 192, 21), padded->GetTextRect());

    // A resize places the image again, on the new height.
    padded->SetSize(wxSize(200, 50));
    EXPECT_EQ(wxPoint(4, 17), padded->GetStateImagePosition());
}

TEST_F(StatesBoxGuiTest, AnEmptyLabelKeepsTheText)
{
    StatesBoxCtrl* check = Find<StatesBoxCtrl>(L"Check");
    ASSERT_TRUE(check);
    check->SetControlLabel(L"Other");
    EXPECT_EQ(TString<wchar_t>(L"Other"), check->GetText());
    check->SetControlLabel(L"");
    EXPECT_EQ(TString<wchar_t>(L"Other"), check->GetText());
}

TEST_F(StatesBoxGuiTest, AClickIsAButtonClickAndLeavesTheState)
{
    StatesBoxCtrl* check = Find<StatesBoxCtrl>(L"Check");
    ASSERT_TRUE(check);
    check->m_state = StatesBoxCtrl::c_nActive;
    check->RefreshUpdate(false);
    ASSERT_TRUE(Shows(check, 10, 10, gallery::CheckActive));
    kxtest::EventCount clicks(m_pFrame, wxEVT_COMMAND_BUTTON_CLICKED, 8048);
    const wxPoint p = At(check, 100, 10);
    ASSERT_TRUE(kxtest::xdo::MouseMove(p.x, p.y));
    ASSERT_TRUE(kxtest::xdo::Click());
    ASSERT_TRUE(clicks.WaitFor(1));
    EXPECT_EQ(StatesBoxCtrl::c_nActive, check->m_state);
    EXPECT_TRUE(Shows(check, 10, 10, gallery::CheckActive));
}

// Before a load the state is unknown; a descriptor of another class loads
// nothing (logged), and a size event then changes nothing.
TEST_F(StatesBoxGuiTest, BeforeALoad)
{
    StatesBoxCtrl* box = new StatesBoxCtrl(m_pFrame, -1, wxRect(12, 230, 100, 20));
    EXPECT_EQ(StatesBoxCtrl::c_nUnknown, box->m_state);
    UIKit::BaseCtrlDescriptorPtr button = kxtest::Describe(
        "<Control class=\"UIKit::ButtonCtrl\" name=\"JustAButton\" bounds=\"0,0,100,20\"><Label>LB_HOME</Label></Control>");
    ASSERT_TRUE(button);
    EXPECT_FALSE(box->LoadDescriptor(button));
    EXPECT_FALSE(box->IsLoaded());
    EXPECT_TRUE(kxtest::Log().Contains(L"Not a states box description : UIKit::ButtonCtrl JustAButton"));
    box->SetSize(wxSize(160, 40));
    kxtest::Settle();
    EXPECT_EQ(wxPoint(0, 0), box->GetStateImagePosition());
    EXPECT_EQ(wxRect(), box->GetTextRect());
    EXPECT_EQ(StatesBoxCtrl::c_nUnknown, box->m_state);
    box->Destroy();
}

} // namespace
