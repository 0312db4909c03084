// The numeric up-down control on the gallery: range, step and value with
// their notifications, text typed into its edit (by table and by real
// keys), and steps that saturate at the 64-bit limits.
#include "UI/toolkit/controls/NumericUpDownCtrl.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "uitoolkit/ControlTestSupport.h"
#include "uitoolkit/GalleryFixture.h"

#include <climits>

namespace {

using namespace UIKit;

// Checks the saturating step arithmetic through the static StepUp and StepDown, then drives a live
// control on the gallery frame. The fixture finds the control, its two buttons and its edit by
// name, and counts value-changed events at the frame. Tests set a range, step or value, hand over
// a click or change the text, then compare the control's fields, the edit's text, the buttons'
// enabled state and the count. That count runs on through a test, so some tests read it before an
// action and compare the difference.
TEST(NumericUpDownTest, StepsSaturateAtTheLimits)
{
    // 2^64 - 1 is exactly the distance from LLONG_MIN to LLONG_MAX, so one such step joins the two
    // limits and from other values overshoots in both directions.
    const unsigned long long huge = ~0ull;
    const struct
    {
        long long value;
        unsigned long long step;
        // Both results start from the same value. For LLONG_MAX - 1 and step 10, up would pass the
        // limit by 9 and is held, while down is exact.
        long long up, down;
    } rows[] = {
        {0, 1, 1, -1},
        {10, 5, 15, 5},
        {LLONG_MAX - 1, 10, LLONG_MAX, LLONG_MAX - 11},
        {LLONG_MIN + 1, 10, LLONG_MIN + 11, LLONG_MIN},
        {LLONG_MAX, 1, LLONG_MAX, LLONG_MAX - 1},
        {LLONG_MIN, 1, LLONG_MIN + 1, LLONG_MIN},
        {0, huge, LLONG_MAX, LLONG_MIN},
        {-1, huge, LLONG_MAX, LLONG_MIN},
        {LLONG_MIN, huge, LLONG_MAX, LLONG_MIN},      // -2^63 + 2^64 - 1 = 2^63 - 1
        {LLONG_MAX, huge, LLONG_MAX, LLONG_MIN},      // 2^63 - 1 - (2^64 - 1) = -2^63
        {-5, 1ull << 63, LLONG_MAX - 4, LLONG_MIN},   // -5 + 2^63
        {5, 1ull << 63, LLONG_MAX, LLONG_MIN + 5},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.up, NumericUpDownCtrl::StepUp(row.value, row.step)) << row.value << " + " << row.step;
        EXPECT_EQ(row.down, NumericUpDownCtrl::StepDown(row.value, row.step)) << row.value << " - " << row.step;
    }
}

class NumericUpDownGuiTest : public kxtest::GalleryGuiTest
{
protected:
    void SetUp() override
    {
        GalleryGuiTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so without
        // this check the lookups would run on a gallery that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_pNumber = Find<NumericUpDownCtrl>(L"Number");
        ASSERT_TRUE(m_pNumber);
        m_pUp = Find<ButtonCtrl>(L"Up");
        m_pDown = Find<ButtonCtrl>(L"Down");
        m_pValue = Find<EditTextCtrl>(L"Value");
        ASSERT_TRUE(m_pUp && m_pDown && m_pValue);
        // Created last, so that nothing sent before this point enters the count.
        m_Changes.reset(new kxtest::EventCount(m_pFrame, NumericUpDownCtrl::EVT_VALUE_CHANGED));
    }
    int Changes()
    {
        // Lets pending events arrive first; otherwise the count could miss a notification.
        kxtest::Settle();
        return m_Changes->Count();
    }
    TString<wchar_t> Text() const { return m_pValue->GetControlLabel(); }
    // The order is down, then up: (false, true) means the value stands at the minimum.
    std::pair<bool, bool> Buttons() const { return {m_pDown->IsEnabled(), m_pUp->IsEnabled()}; }
    void Click(int id)
    {
        // Handing the event straight to the control bypasses the button's enabled state, so even a
        // disabled button's click reaches the stepping code.
        wxCommandEvent click(wxEVT_BUTTON, id);
        m_pNumber->OnEvent(click);
    }

    NumericUpDownCtrl* m_pNumber = nullptr;
    ButtonCtrl* m_pUp = nullptr;
    ButtonCtrl* m_pDown = nullptr;
    EditTextCtrl* m_pValue = nullptr;
    std::unique_ptr<kxtest::EventCount> m_Changes;
};

TEST_F(NumericUpDownGuiTest, ANewControl)
{
    EXPECT_EQ(0, m_pNumber->m_nValue);
    EXPECT_EQ(LLONG_MIN, m_pNumber->m_nMinimum);
    EXPECT_EQ(LLONG_MAX, m_pNumber->m_nMaximum);
    EXPECT_EQ(1u, m_pNumber->m_uStep);
    m_pNumber->Show(true);
    // 0 lies strictly between the limits, so both directions are open.
    EXPECT_EQ((std::pair<bool, bool>(true, true)), Buttons());
    EXPECT_EQ(TString<wchar_t>(L"0"), Text());
    EXPECT_EQ(0, Changes());
    m_pNumber->SetStep(0);
    EXPECT_EQ(1u, m_pNumber->m_uStep);
    // Hiding refreshes too.
    m_pValue->SetControlLabel(L"");
    // Called to let events settle; the count itself is dropped.
    Changes();
    m_pNumber->Show(false);
    EXPECT_EQ(TString<wchar_t>(L"0"), Text());
}

TEST_F(NumericUpDownGuiTest, RangeValueAndTheirNotifications)
{
    // The initial 0 lies below the new minimum, so it is raised to 5 and notified once.
    m_pNumber->SetRange(5, 10);
    EXPECT_EQ(5, m_pNumber->m_nValue);
    EXPECT_EQ((std::pair<bool, bool>(false, true)), Buttons());
    EXPECT_EQ(1, Changes());
    m_pNumber->SetRange(5, 10);
    m_pNumber->SetValue(5);
    EXPECT_EQ(1, Changes()) << "nothing changed";
    m_pNumber->SetValue(12);
    EXPECT_EQ(10, m_pNumber->m_nValue);
    EXPECT_EQ(TString<wchar_t>(L"10"), Text());
    EXPECT_EQ(2, Changes());
    EXPECT_EQ((std::pair<bool, bool>(true, false)), Buttons());
    EXPECT_TRUE(Shows(m_pUp, 8, 8, gallery::ArrowDisabled));
    // A click on the maximum's up button still notifies.
    Click(8043);
    EXPECT_EQ(10, m_pNumber->m_nValue);
    EXPECT_EQ(3, Changes());
    m_pNumber->SetStep(3);
    // 10 - 3 = 7; the next click would give 4 and is held at 5.
    Click(8044);
    EXPECT_EQ(7, m_pNumber->m_nValue);
    Click(8044);
    EXPECT_EQ(5, m_pNumber->m_nValue) << "held at the minimum";
}

TEST_F(NumericUpDownGuiTest, StepsAtThe64BitLimits)
{
    m_pNumber->SetValue(LLONG_MAX - 1);
    m_pNumber->SetStep(10);
    Click(8043);
    EXPECT_EQ(LLONG_MAX, m_pNumber->m_nValue);
    EXPECT_EQ(TString<wchar_t>(L"9223372036854775807"), Text());
    EXPECT_FALSE(m_pUp->IsEnabled());
    m_pNumber->SetValue(LLONG_MIN + 1);
    // The step is still 10, so the exact result would lie 9 below LLONG_MIN.
    Click(8044);
    EXPECT_EQ(LLONG_MIN, m_pNumber->m_nValue);
    EXPECT_EQ(TString<wchar_t>(L"-9223372036854775808"), Text());
    EXPECT_FALSE(m_pDown->IsEnabled());
}

// Each row is one text-updated event with range 1 to 31 and value 10.
TEST_F(NumericUpDownGuiTest, TypedTexts)
{
    const struct
    {
        const wchar_t* text;
        long long value;
        const wchar_t* shown;
        int changes;
    } rows[] = {
        {L"25", 25, L"25", 1},   {L"40", 31, L"31", 1}, {L"7x", 7, L"7", 1},   {L"x7", 1, L"1", 1},
        {L"", 10, L"10", 0},     {L"-", 10, L"10", 0},  {L" 12", 12, L"12", 1}, {L"10", 10, L"10", 0},
        {L"99999999999999999999", 31, L"31", 1}, // beyond 64 bits: held at the limit, then clamped
    };
    m_pNumber->SetRange(1, 31);
    m_pNumber->SetValue(10);
    for (const auto& row : rows) {
        m_pNumber->SetValue(10);
        // Read after the reset to 10, whose own notification must not count towards the row.
        const int before = Changes();
        m_pValue->SetControlLabel(row.text);
        EXPECT_EQ(row.value, m_pNumber->m_nValue) << wxString(row.text);
        EXPECT_EQ(TString<wchar_t>(row.shown), Text()) << wxString(row.text);
        EXPECT_EQ(row.changes, Changes() - before) << wxString(row.text);
    }
    // With the minimum at 0, "-3" shows a negative number being clamped. The value before it is
    // 31, so the 0 must come from the typed text.
    m_pNumber->SetRange(0, 31);
    m_pValue->SetControlLabel(L"-3");
    EXPECT_EQ(0, m_pNumber->m_nValue);
}

// A number still being typed counts before the step.
TEST_F(NumericUpDownGuiTest, AClickTakesTheTypedNumberFirst)
{
    m_pNumber->SetRange(0, 100);
    m_pNumber->SetValue(10);
    // As typed, without the text-updated event having been handled.
    m_pValue->GetTextField()->ChangeValue("42");
    // Built here instead of through Click, because the skipped flag is read afterwards.
    wxCommandEvent click(wxEVT_BUTTON, 8043);
    m_pNumber->OnEvent(click);
    // 42 + 1; stepping from the stored value would give 11.
    EXPECT_EQ(43, m_pNumber->m_nValue);
    EXPECT_TRUE(click.GetSkipped()) << "the click goes on to the parents";
}

TEST_F(NumericUpDownGuiTest, RealKeysIntoTheEdit)
{
    m_pNumber->SetRange(1, 31);
    m_pNumber->SetValue(10);
    const int before = Changes();
    m_pValue->GetTextField()->SetFocus();
    // Keys go to whichever window has the focus, so they must wait for it to arrive.
    ASSERT_TRUE(kxtest::PumpUntil([&] { return wxWindow::FindFocus() == m_pValue->GetTextField(); }));
    // The first key then replaces "10" instead of being added to it.
    m_pValue->GetTextField()->SelectAll();
    ASSERT_TRUE(kxtest::xdo::Key("2"));
    ASSERT_TRUE(kxtest::xdo::Key("5"));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return m_pNumber->m_nValue == 25; }));
    EXPECT_EQ(TString<wchar_t>(L"25"), Text());
    EXPECT_EQ(2, Changes() - before) << "2, then 25";
}

TEST_F(NumericUpDownGuiTest, ADescriptorWithoutItsChildren)
{
    // The description has both buttons but no "Value" edit, and the build yields null.
    EXPECT_EQ(nullptr, kxtest::Build<NumericUpDownCtrl>(
                           "<Control class=\"UIKit::NumericUpDownCtrl\" name=\"Lacking\" bounds=\"12,230,100,24\">"
                           "<Control class=\"UIKit::ButtonCtrl\" name=\"Up\" bounds=\"0,0,10,10\"/>"
                           "<Control class=\"UIKit::ButtonCtrl\" name=\"Down\" bounds=\"10,0,10,10\"/></Control>",
                           m_pFrame));
    // The refused control must not stay behind among the frame's children either.
    EXPECT_EQ(nullptr, Util::FindControl<Control>(m_pFrame, L"Lacking", true));
}

} // namespace
