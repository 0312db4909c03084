// The edit text control on the gallery: the native field held to its
// bounds (read on a screenshot), its text and selection, the filters with
// real keys, the keys that only reach the panel's key handling, focus
// reports, and what answers before a load.
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "uitoolkit/ControlTestSupport.h"
#include "uitoolkit/GalleryFixture.h"

namespace {

using namespace UIKit;

class EditTextGuiTest : public kxtest::GalleryGuiTest
{
protected:
    void SetUp() override
    {
        GalleryGuiTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_pEdit = Find<EditTextCtrl>(L"Edit");
        m_pFramed = Find<EditTextCtrl>(L"EditFramed");
        ASSERT_TRUE(m_pEdit && m_pFramed && m_pEdit->GetTextField() && m_pFramed->GetTextField());
    }
    // Gives the field the keyboard focus and waits until it has it.
    bool Focus(EditTextCtrl* edit)
    {
        edit->GetTextField()->SetFocus();
        return kxtest::PumpUntil([&] { return wxWindow::FindFocus() == edit->GetTextField(); });
    }
    TString<wchar_t> Text(EditTextCtrl* edit) { return edit->GetControlLabel(); }

    EditTextCtrl* m_pEdit = nullptr;
    EditTextCtrl* m_pFramed = nullptr;
};

// GTK 3's theme wants an entry about twice as high as the skins' fields:
// the fields stay at their bounds, the borderless one without a frame, and
// the text shows inside.
TEST_F(EditTextGuiTest, TheFieldsStayAtTheirBounds)
{
    for (EditTextCtrl* edit : {m_pEdit, m_pFramed}) {
        EXPECT_EQ(wxSize(120, 18), edit->GetTextField()->GetSize());
        EXPECT_LE(edit->GetTextField()->GetBestSize().y, 18) << edit->GetName() << ": the theme's minimum height";
    }
    const wxPoint origin = At(m_pEdit, 0, 0);
    const wxRect area(origin.x - 2, origin.y - 2, 124, 22);
    ASSERT_TRUE(kxtest::WaitForScreen(area, [&](const kxtest::ScreenShot& shot) {
        return kxtest::SameColour(shot.At(origin.x + 60, origin.y + 9), shot.At(origin.x, origin.y));
    })) << "the field painted";
    kxtest::ScreenShot shot = kxtest::ScreenShot::Grab(area);
    ASSERT_TRUE(shot.Ok());
    const wxColour base = shot.At(origin.x + 60, origin.y + 9);
    EXPECT_FALSE(kxtest::SameColour(base, gallery::EditBack, 10)) << "the field covers the panel's skin";
    for (int x = 0; x < 120; ++x) {
        for (int y : {0, 17}) {
            EXPECT_TRUE(kxtest::SameColour(base, shot.At(origin.x + x, origin.y + y), 8))
                << "no frame at (" << x << ", " << y << "): " << kxtest::ColourText(shot.At(origin.x + x, origin.y + y));
        }
    }
    for (int y = 0; y < 18; ++y) {
        for (int x : {0, 119})
            EXPECT_TRUE(kxtest::SameColour(base, shot.At(origin.x + x, origin.y + y), 8)) << x << ", " << y;
        for (int x : {-1, 120})
            EXPECT_TRUE(kxtest::SameColour(gallery::FrameMiddle, shot.At(origin.x + x, origin.y + y), 2))
                << "outside at (" << x << ", " << y << ")";
    }
    for (int x = 0; x < 120; x += 7) {
        EXPECT_TRUE(kxtest::SameColour(gallery::FrameMiddle, shot.At(origin.x + x, origin.y - 1), 2)) << x;
        EXPECT_TRUE(kxtest::SameColour(gallery::FrameMiddle, shot.At(origin.x + x, origin.y + 18), 2)) << x;
    }

    // The framed field draws its frame inside its bounds.
    const wxPoint framed = At(m_pFramed, 0, 0);
    kxtest::ScreenShot frame = kxtest::ScreenShot::Grab(wxRect(framed.x - 1, framed.y - 1, 122, 20));
    EXPECT_FALSE(kxtest::SameColour(frame.At(framed.x + 60, framed.y), frame.At(framed.x + 60, framed.y + 9), 8))
        << "a frame line";
    EXPECT_TRUE(kxtest::SameColour(gallery::FrameMiddle, frame.At(framed.x + 60, framed.y - 1), 2));
    EXPECT_TRUE(kxtest::SameColour(gallery::FrameMiddle, frame.At(framed.x + 60, framed.y + 18), 2));

    // A text shows within the bounds, near the left edge.
    m_pEdit->SetControlLabel(L"MMMM");
    ASSERT_TRUE(kxtest::WaitForScreen(area, [&](const kxtest::ScreenShot& s) {
        int dark = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 20; ++x)
                dark += s.At(origin.x + x, origin.y + y).Red() < 100;
        return dark > 10;
    })) << "the text's first letter within 20 pixels of the left edge";
}

TEST_F(EditTextGuiTest, ShowingEmptiesTheField)
{
    m_pEdit->SetControlLabel(L"kept");
    m_pEdit->Show(false);
    EXPECT_EQ(TString<wchar_t>(L"kept"), Text(m_pEdit));
    m_pEdit->Show(true);
    EXPECT_EQ(TString<wchar_t>(), Text(m_pEdit));
    m_pEdit->SetControlLabel(L"again");
    m_pEdit->Show(true);
    EXPECT_EQ(TString<wchar_t>(), Text(m_pEdit)) << "also when it was shown";
    // The window helper shows through the same operation.
    m_pEdit->SetControlLabel(L"again");
    Util::ShowWindow(m_pFrame, L"Edit", true, false);
    EXPECT_EQ(TString<wchar_t>(), Text(m_pEdit));
}

// A screen filtering digits on every change, with real keys: 1, 2, a, 3.
TEST_F(EditTextGuiTest, FilteringTypedDigits)
{
    std::vector<bool> results;
    m_pFrame->Bind(wxEVT_TEXT, [&](wxCommandEvent& event) {
        TString<wchar_t> digits;
        if (event.GetEventObject() == m_pEdit->GetTextField())
            results.push_back(m_pEdit->FilterDigits(digits));
        event.Skip();
    });
    ASSERT_TRUE(Focus(m_pEdit));
    for (const char* key : {"1", "2", "a", "3"})
        ASSERT_TRUE(kxtest::xdo::Key(key));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return Text(m_pEdit) == L"123"; })) << wxString(Text(m_pEdit).c_str());
    EXPECT_EQ(3u, m_pEdit->GetInsertionPoint());
    // The removal's own update comes back inside it and finds nothing: its
    // false is recorded before the removal's true returns.
    EXPECT_EQ((std::vector<bool>{false, false, false, true, false}), results);
}

// Letters the test display's keyboard lacks arrive as typed, although the
// field reads the keys only once the typing has ended (as a loaded program
// does).
TEST_F(EditTextGuiTest, LettersTheKeyboardLacksAreTyped)
{
    ASSERT_TRUE(Focus(m_pEdit));
    for (const char* key : {"shift+udiaeresis", "eacute", "n"})
        ASSERT_TRUE(kxtest::xdo::Key(key));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return Text(m_pEdit) == L"\u00dc\u00e9n"; }))
        << wxString(Text(m_pEdit).c_str());
}

TEST_F(EditTextGuiTest, FilterCaretAndCharacters)
{
    TString<wchar_t> result;
    m_pEdit->SetControlLabel(L"ab12");
    m_pEdit->SetSelection(0, 0);
    EXPECT_TRUE(m_pEdit->FilterDigits(result));
    EXPECT_EQ(TString<wchar_t>(L"12"), result);
    EXPECT_EQ(0u, m_pEdit->GetInsertionPoint()) << "the caret stays at 0";
    EXPECT_FALSE(m_pEdit->FilterDigits(result));

    m_pEdit->SetControlLabel(L"\u00e9t\u00e9 a\tb\u20ac!");
    EXPECT_TRUE(m_pEdit->FilterAlphaNumeric(result));
    EXPECT_EQ(TString<wchar_t>(L"\u00e9t\u00e9 ab!"), result) << "Latin-1 and blanks kept, tab and euro sign removed";
    EXPECT_EQ(result, Text(m_pEdit));
}

// Tab and a plain Enter never reach the field's text; they become the
// panel's key events. Ctrl+Enter is a key down of 13 with Ctrl.
TEST_F(EditTextGuiTest, TabAndEnterGoToTheKeyHandling)
{
    kxtest::EventCount tabs(m_pFrame, PanelCtrl::EVT_KEYPRESSED_TAB);
    kxtest::EventCount enters(m_pFrame, PanelCtrl::EVT_KEYPRESSED_ENTER);
    kxtest::EventCount keys(m_pFrame, PanelCtrl::EVT_KEYDOWN);
    ASSERT_TRUE(Focus(m_pEdit));
    ASSERT_TRUE(kxtest::xdo::Key("x"));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return Text(m_pEdit) == L"x"; }));
    ASSERT_TRUE(kxtest::xdo::Key("Tab"));
    ASSERT_TRUE(tabs.WaitFor(1));
    ASSERT_TRUE(kxtest::xdo::Key("Return"));
    ASSERT_TRUE(enters.WaitFor(1));
    ASSERT_TRUE(kxtest::xdo::Key("ctrl+Return"));
    ASSERT_TRUE(kxtest::PumpUntil([&] {
        for (size_t i = 0; i < keys.Integers().size(); ++i)
            if (keys.Integers()[i] == 13)
                return true;
        return false;
    }));
    EXPECT_EQ(TString<wchar_t>(L"x"), Text(m_pEdit));
    EXPECT_EQ(wxWindow::FindFocus(), m_pEdit->GetTextField()) << "Tab moved no focus";
}

TEST_F(EditTextGuiTest, FocusReportsReachTheParent)
{
    kxtest::EventCount gained(m_pFrame, EditTextCtrl::EVT_EDIT_TEXT_SET_FOCUS);
    kxtest::EventCount lost(m_pFrame, EditTextCtrl::EVT_EDIT_TEXT_KILL_FOCUS);
    ASSERT_TRUE(Focus(m_pEdit));
    ASSERT_TRUE(gained.WaitFor(1));
    EXPECT_EQ(-1, gained.Ids()[0]);
    EXPECT_TRUE(m_pEdit->HasFocus());
    ASSERT_TRUE(Focus(m_pFramed));
    ASSERT_TRUE(lost.WaitFor(1));
    EXPECT_TRUE(kxtest::PumpUntil([&] { return !m_pEdit->HasFocus() && m_pFramed->HasFocus(); }));

    // The panel itself hands the focus on, with the text selected.
    m_pEdit->SetControlLabel(L"select me");
    wxFocusEvent focus(wxEVT_SET_FOCUS);
    m_pEdit->OnSetFocus(focus);
    ASSERT_TRUE(kxtest::PumpUntil([&] { return wxWindow::FindFocus() == m_pEdit->GetTextField(); }));
    unsigned int from = 1, to = 0;
    m_pEdit->GetSelection(from, to);
    EXPECT_EQ(0u, from);
    EXPECT_EQ(9u, to);
}

// The focus the panel hands on, then a real key: a one-line field is
// selected whole, so the key replaces its text; a multi-line one, or one
// set to keep its text, gets the caret after the text, so the key adds to
// it; a multi-line one set to select does.
TEST_F(EditTextGuiTest, TheFocusSelectsAOneLineFieldAndPutsTheCaretAfterAText)
{
    EditTextCtrl* lines = kxtest::Build<EditTextCtrl>(
        "<Control class=\"UIKit::EditTextCtrl\" name=\"Lines\" bounds=\"140,230,120,60\">"
        "<Style multiline=\"yes\"/></Control>",
        m_pFrame);
    ASSERT_TRUE(lines && lines->GetTextField());
    struct Case
    {
        const char* name;
        EditTextCtrl* field;
        int selectAll; // -1: as loaded
        const wchar_t* after;
    } cases[] = {
        {"one line", m_pEdit, -1, L"x"},
        {"several lines", lines, -1, L"kept textx"},
        {"one line keeping its text", m_pFramed, 0, L"kept textx"},
        {"several lines selected", lines, 1, L"x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The focus elsewhere first, so it arrives.
        EditTextCtrl* other = c.field == m_pEdit ? m_pFramed : m_pEdit;
        ASSERT_TRUE(Focus(other));
        if (c.selectAll >= 0)
            c.field->SetSelectAllOnFocus(c.selectAll == 1);
        EXPECT_EQ(c.selectAll >= 0 ? c.selectAll == 1 : !c.field->GetTextField()->IsMultiLine(),
                  c.field->SelectsAllOnFocus());
        c.field->SetControlLabel(L"kept text");
        c.field->SetInsertionPoint(0);
        wxFocusEvent focus(wxEVT_SET_FOCUS);
        c.field->OnSetFocus(focus);
        ASSERT_TRUE(kxtest::PumpUntil([&] { return wxWindow::FindFocus() == c.field->GetTextField(); }));
        ASSERT_TRUE(kxtest::xdo::Key("x"));
        EXPECT_TRUE(kxtest::PumpUntil([&] { return Text(c.field) != L"kept text"; }));
        EXPECT_EQ(TString<wchar_t>(c.after), Text(c.field));
    }
}

TEST_F(EditTextGuiTest, WhatTheControlAccepts)
{
    EXPECT_TRUE(m_pEdit->AcceptsFocusFromKeyboard());
    EXPECT_TRUE(m_pEdit->AcceptsApplyDefaultFromKeyBoard());
    m_pEdit->Enable(false);
    EXPECT_FALSE(m_pEdit->AcceptsFocusFromKeyboard());
    EXPECT_FALSE(m_pEdit->AcceptsApplyDefaultFromKeyBoard());
    m_pEdit->Enable(true);
    m_pEdit->Show(false);
    EXPECT_FALSE(m_pEdit->AcceptsFocusFromKeyboard());

    EditTextCtrl* lines = kxtest::Build<EditTextCtrl>(
        "<Control class=\"UIKit::EditTextCtrl\" name=\"Lines\" bounds=\"12,230,120,60\">"
        "<Style multiline=\"yes\"/></Control>",
        m_pFrame);
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->AcceptsFocusFromKeyboard());
    EXPECT_FALSE(lines->AcceptsApplyDefaultFromKeyBoard()) << "a multi-line field keeps Enter";
    EXPECT_TRUE(lines->GetTextField()->IsMultiLine());
}

TEST_F(EditTextGuiTest, BeforeALoad)
{
    EditTextCtrl* bare = new EditTextCtrl(m_pFrame, -1, wxRect(12, 230, 50, 18));
    EXPECT_EQ(nullptr, bare->GetTextField());
    EXPECT_TRUE(bare->HasBeenModifiedByUser());
    EXPECT_EQ(0u, bare->GetInsertionPoint());
    unsigned int from = 5, to = 5;
    bare->GetSelection(from, to);
    EXPECT_EQ(0u, from);
    EXPECT_EQ(0u, to);
    bare->SetControlLabel(L"nowhere");
    EXPECT_EQ(TString<wchar_t>(), bare->GetControlLabel());
    TString<wchar_t> result;
    EXPECT_FALSE(bare->FilterDigits(result));
    // Another descriptor class: a plain panel without a field.
    EXPECT_TRUE(bare->LoadDescriptor(kxtest::Describe("<Control class=\"UIKit::PanelCtrl\" name=\"P\"/>")));
    EXPECT_EQ(nullptr, bare->GetTextField());
    bare->Destroy();
}

} // namespace
