// The month picker on the gallery: its range and buttons, the label, the
// month-changed notification, and real clicks on its buttons.
#include "UI/toolkit/controls/MonthPickerCtrl.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "uitoolkit/ControlTestSupport.h"
#include "uitoolkit/GalleryFixture.h"

namespace {

using namespace UIKit;
using Toolkit::DateTime;
// Null stands for "no bound" where a range is set.
typedef Toolkit::smart_ptr<DateTime> DatePtr;

DatePtr Date(unsigned int year, unsigned int month, unsigned int day, unsigned int hour = 0)
{
    return DatePtr(new DateTime(year, month, day, hour, 0, 0));
}

// Finds the picker and its two buttons in the gallery and counts the month-changed events that
// reach the frame. Tests set dates and ranges or hand button events straight to the picker, then
// compare its date, label, buttons and count.
class MonthPickerGuiTest : public kxtest::GalleryGuiTest
{
protected:
    void SetUp() override
    {
        GalleryGuiTest::SetUp();
        // An assertion or a skip in the base class's SetUp leaves only that function, so it has to
        // be asked for here before the gallery is searched.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_pPicker = Find<MonthPickerCtrl>(L"Month");
        ASSERT_TRUE(m_pPicker);
        m_pPrevious = Find<ButtonCtrl>(L"Previous");
        m_pNext = Find<ButtonCtrl>(L"Next");
        ASSERT_TRUE(m_pPrevious && m_pNext);
        // Made last, so the count starts at 0 for the test's own steps.
        m_Changes.reset(new kxtest::EventCount(m_pFrame, MonthPickerCtrl::EVT_MONTH_CHANGED));
    }
    // Whether the previous and next buttons are enabled.
    std::pair<bool, bool> Buttons() const { return {m_pPrevious->IsEnabled(), m_pNext->IsEnabled()}; }
    TString<wchar_t> Label()
    {
        TString<wchar_t> label;
        Util::GetWindowLabel(m_pPicker, L"DateTimeLbl", label);
        return label;
    }
    int Changes()
    {
        // Lets pending notifications arrive first. The count runs on through the whole test, so
        // tests compare it with an earlier value.
        kxtest::Settle();
        return m_Changes->Count();
    }

    MonthPickerCtrl* m_pPicker = nullptr;
    ButtonCtrl* m_pPrevious = nullptr;
    ButtonCtrl* m_pNext = nullptr;
    std::unique_ptr<kxtest::EventCount> m_Changes;
};

TEST_F(MonthPickerGuiTest, WithoutBoundsBothButtonsStayEnabled)
{
    // 8043 steps forward and 8044 back. Of the 30 steps, those with i divisible by 3 go back, 10
    // in all, and 20 go forward; each sends one notification.
    wxCommandEvent next(wxEVT_BUTTON, 8043), previous(wxEVT_BUTTON, 8044);
    for (int i = 0; i < 30; ++i)
        m_pPicker->OnEvent(i % 3 ? next : previous);
    EXPECT_EQ((std::pair<bool, bool>(true, true)), Buttons());
    EXPECT_EQ(30, Changes());
}

TEST_F(MonthPickerGuiTest, TheRangeDisablesTheStepsThatLeaveIt)
{
    m_pPicker->SetDate(*Date(2011, 4, 1));
    m_pPicker->SetRange(Date(2011, 3, 9, 12), Date(2011, 5, 31, 23));
    // Bounds stand for their whole months.
    EXPECT_FALSE(*m_pPicker->GetLower() != *Date(2011, 3, 1));
    EXPECT_FALSE(*m_pPicker->GetUpper() != *Date(2011, 5, 1));
    // Both neighbours, 1 March and 1 May, lie exactly on a bound, and a step onto a bound is
    // allowed.
    EXPECT_EQ((std::pair<bool, bool>(true, true)), Buttons()) << "1 April";

    m_pPicker->SetDate(*Date(2011, 4, 15));
    // The buttons test the full date one month away against bounds cut to the first of their
    // month, so the day matters: from 15 April, May is out of reach although it is the upper
    // bound's month.
    EXPECT_EQ((std::pair<bool, bool>(true, false)), Buttons()) << "15 May is after 1 May 00:00";
    wxCommandEvent previous(wxEVT_BUTTON, 8044);
    m_pPicker->OnEvent(previous);
    EXPECT_FALSE(*m_pPicker->m_pDate != *Date(2011, 3, 15));
    EXPECT_EQ((std::pair<bool, bool>(false, true)), Buttons()) << "15 February is before 1 March";
    EXPECT_TRUE(Shows(m_pPrevious, 8, 8, gallery::ArrowDisabled));
    EXPECT_TRUE(Shows(m_pNext, 8, 8, gallery::ArrowEnabled));
}

TEST_F(MonthPickerGuiTest, ClampingNotifies)
{
    m_pPicker->SetDate(*Date(2011, 5, 20, 10));
    EXPECT_EQ(1, Changes());
    // The null pointer leaves the lower side open. The upper bound becomes 1 May, which 20 May
    // lies after, so the date is moved and the second notification sent.
    m_pPicker->SetRange(DatePtr(), Date(2011, 5, 3));
    EXPECT_FALSE(*m_pPicker->m_pDate != *Date(2011, 5, 1)) << "moved to the first of May, 00:00";
    EXPECT_EQ(2, Changes());
    // A lower bound after the upper one: clamped to the lower, then to the
    // upper; both buttons disabled.
    m_pPicker->SetRange(Date(2011, 8, 1), Date(2011, 6, 1));
    EXPECT_FALSE(*m_pPicker->m_pDate != *Date(2011, 6, 1));
    EXPECT_EQ((std::pair<bool, bool>(false, false)), Buttons());
}

TEST_F(MonthPickerGuiTest, SameRangeOrDateDoesNothing)
{
    m_pPicker->SetRange(Date(2011, 1, 1), Date(2011, 12, 1));
    m_pPicker->SetDate(*Date(2011, 6, 10));
    const int changes = Changes();
    // A marker written over the label: any refresh would replace it, so finding it again proves
    // there was none.
    Util::SetWindowLabel(m_pPicker, L"DateTimeLbl", L"untouched");
    m_pPicker->SetRange(Date(2011, 1, 20), Date(2011, 12, 2));
    EXPECT_EQ(TString<wchar_t>(L"untouched"), Label()) << "same months: not even a refresh";
    m_pPicker->SetDate(*Date(2011, 6, 10));
    EXPECT_EQ(changes, Changes());
    // Removing a bound is a change.
    m_pPicker->SetRange(DatePtr(), Date(2011, 12, 1));
    // The date has not moved, but the changed range refreshed the label and so replaced the
    // marker.
    EXPECT_EQ(TString<wchar_t>(L"June, 2011"), Label());
}

TEST_F(MonthPickerGuiTest, TheLabelAndMonthSteps)
{
    m_pPicker->SetDate(*Date(2011, 1, 1));
    EXPECT_EQ(TString<wchar_t>(L"January, 2011"), Label());
    // From the 31st the step lands on the last day of a shorter month.
    m_pPicker->SetDate(*Date(2011, 1, 31));
    wxCommandEvent next(wxEVT_BUTTON, 8043);
    m_pPicker->OnEvent(next);
    // 31 January plus one month has no 31st to land on; 2011 is not a leap year, hence the 28th.
    EXPECT_FALSE(*m_pPicker->m_pDate != *Date(2011, 2, 28));
    EXPECT_EQ(TString<wchar_t>(L"February, 2011"), Label());
    // Showing refreshes without notifying.
    const int changes = Changes();
    Util::SetWindowLabel(m_pPicker, L"DateTimeLbl", L"stale");
    m_pPicker->Show(true);
    EXPECT_EQ(TString<wchar_t>(L"February, 2011"), Label());
    EXPECT_EQ(changes, Changes());
}

// The pack's French: the month, a blank and the year, no comma; the step
// into the next year follows it.
TEST_F(MonthPickerGuiTest, TheLabelFollowsTheCulture)
{
    Toolkit::smart_ptr<Appearance> appearance = Toolkit::Instance<Appearance>();
    ASSERT_TRUE(appearance);
    appearance->UseCulture(appearance->FindCultureByName(L"fr"));
    TString<wchar_t> culture;
    appearance->GetCurrentCultureName(culture);
    // Makes sure the switch took effect, otherwise a label in the wrong language would be blamed
    // on the picker.
    ASSERT_EQ(TString<wchar_t>(L"fr"), culture);
    m_pPicker->SetDate(*Date(2026, 12, 30));
    EXPECT_EQ(TString<wchar_t>(L"décembre 2026"), Label());
    wxCommandEvent next(wxEVT_BUTTON, 8043);
    m_pPicker->OnEvent(next);
    EXPECT_EQ(TString<wchar_t>(L"janvier 2027"), Label());
}

TEST_F(MonthPickerGuiTest, ARealClickOnNext)
{
    m_pPicker->SetDate(*Date(2011, 10, 5));
    const int changes = Changes();
    const wxPoint p = At(m_pNext, 8, 8);
    ASSERT_TRUE(kxtest::xdo::MouseMove(p.x, p.y));
    ASSERT_TRUE(kxtest::xdo::Click());
    // The click is handled through the event queue, so the test waits for one more notification
    // than before it.
    ASSERT_TRUE(m_Changes->WaitFor(changes + 1));
    EXPECT_EQ(TString<wchar_t>(L"November, 2011"), Label());
    // The notification carries the identifier -1, so a handler cannot tell pickers apart by it.
    EXPECT_EQ(-1, m_Changes->Ids().back());
}

} // namespace
