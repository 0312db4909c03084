// A screen's keys and focus on the test display, with real keys typed into
// its fields: Tab walks through the visible edit fields (nested ones too)
// and wraps round, Enter is OK only while the OK button is enabled and
// shown, Escape clicks a usable Cancel button, and the focus given to the
// screen goes on to its search field or its first visible field.
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "uitoolkit/ControlTestSupport.h"
#include "uitoolkit/GalleryFixture.h"

#include <wx/frame.h>

#include <map>
#include <memory>
#include <string>

namespace {

using namespace UIKit;

// A screen that counts what reaches its OK.
class KeysScreen : public ScreenCtrl
{
public:
    KeysScreen(wxWindow* parent, int id, const wxRect& rect) : ScreenCtrl(parent, id, rect, false) {}
    void OnOK(wxCommandEvent&) override { ++m_nOks; }
    int m_nOks = 0;
};

const char* const c_szKeysScreen =
    "<Control class=\"Test::KeysScreen\" name=\"Keys\" bounds=\"0,0,320,220\">"
    "<Control class=\"UIKit::EditTextCtrl\" name=\"First\" bounds=\"10,10,120,18\"/>"
    "<Control class=\"UIKit::PanelCtrl\" name=\"Box\" bounds=\"10,40,200,40\">"
    "<Control class=\"UIKit::EditTextCtrl\" name=\"Second\" bounds=\"0,0,120,18\"/>"
    "</Control>"
    "<Control class=\"UIKit::EditTextCtrl\" name=\"Third\" bounds=\"10,90,120,18\"/>"
    "<Control class=\"UIKit::EditTextCtrl\" name=\"SearchText\" bounds=\"10,120,120,18\"/>"
    "<Control class=\"UIKit::ButtonCtrl\" name=\"Ok\" bounds=\"10,180,80,24\" id=\"ID_OK\"/>"
    "<Control class=\"UIKit::ButtonCtrl\" name=\"Cancel\" bounds=\"100,180,80,24\" id=\"ID_CANCEL\"/>"
    "</Control>";

class ScreenKeysGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        m_Sample.reset(new kxtest::SampleGui);
        m_Sample->Factory().AddGenerator(
            L"Test::KeysScreen",
            CtrlFactoryGeneratorPtr(new ControlGenerator<ScreenDescriptor, KeysScreen>));
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "keys", wxPoint(0, 0), wxSize(320, 220), wxBORDER_NONE);
        m_Frame = m_pFrame;
        m_pScreen = kxtest::Build<KeysScreen>(c_szKeysScreen, m_pFrame);
        ASSERT_TRUE(m_pScreen);
        for (const wchar_t* name : {L"First", L"Second", L"Third", L"SearchText"}) {
            EditTextCtrl* field = Util::FindControl<EditTextCtrl>(m_pScreen, name, true);
            ASSERT_TRUE(field) << wxString(name);
            field->SetControlLabel(TString<wchar_t>(L"text of ") + name);
        }
        m_pScreen->Show(true);
        m_pFrame->Show(true);
        ASSERT_TRUE(kxtest::PumpUntil([&] { return m_pScreen->IsShownOnScreen(); }));
        const wxPoint middle = m_pScreen->ClientToScreen(wxPoint(160, 150));
        ASSERT_TRUE(kxtest::xdo::MouseMove(middle.x, middle.y));
    }

    void TearDown() override
    {
        if (!m_Sample)
            return;
        if (m_Frame)
            m_Frame->Destroy();
        kxtest::PumpUntil([&] { return !m_Frame; });
        m_Sample.reset();
    }

    EditTextCtrl* Field(const wchar_t* name) { return Util::FindControl<EditTextCtrl>(m_pScreen, name, true); }
    wxWindow* Child(const wchar_t* name) { return Util::FindControl<Control>(m_pScreen, name, true); }

    // Gives the field the focus and waits until it knows it has it.
    ::testing::AssertionResult Focus(EditTextCtrl* field)
    {
        field->SetFocus();
        if (kxtest::PumpUntil([&] { return field->HasFocus(); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << field->GetName() << " did not take the focus";
    }
    // Waits until the named field has the focus with its whole text
    // selected.
    ::testing::AssertionResult Focused(const wchar_t* name)
    {
        EditTextCtrl* field = Field(name);
        const bool reached = kxtest::PumpUntil([&] {
            unsigned int from = 1, to = 0;
            field->GetSelection(from, to);
            return field->HasFocus() && from == 0 && to == field->GetControlLabel().length();
        });
        if (reached)
            return ::testing::AssertionSuccess();
        EditTextCtrl* focused = dynamic_cast<EditTextCtrl*>(wxWindow::FindFocus() ? wxWindow::FindFocus()->GetParent()
                                                                                  : nullptr);
        return ::testing::AssertionFailure() << wxString(name) << " has not the focus with its text selected; "
                                             << (focused ? focused->GetName() : wxString("no field")) << " has it";
    }
    // Types the key and waits until the screen has handled what the
    // field's key handling made of it.
    ::testing::AssertionResult Type(const char* key)
    {
        static const std::map<std::string, wxEventType> made = {{"Tab", PanelCtrl::EVT_KEYPRESSED_TAB},
                                                                {"Return", PanelCtrl::EVT_KEYPRESSED_ENTER},
                                                                {"Escape", PanelCtrl::EVT_KEYPRESSED_ESC}};
        kxtest::EventCount handled(m_pScreen, made.at(key));
        if (!kxtest::xdo::Key(key))
            return ::testing::AssertionFailure() << "xdotool could not type " << key;
        if (!handled.WaitFor(1))
            return ::testing::AssertionFailure() << key << " did not reach the screen";
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<kxtest::SampleGui> m_Sample;
    wxFrame* m_pFrame = nullptr;
    wxWeakRef<wxWindow> m_Frame;
    KeysScreen* m_pScreen = nullptr;
};

TEST_F(ScreenKeysGuiTest, TabWalksTheVisibleFieldsAndWrapsRound)
{
    ASSERT_TRUE(Focus(Field(L"First")));
    ASSERT_TRUE(Type("Tab"));
    EXPECT_TRUE(Focused(L"Second")) << "a field inside a panel is walked";
    ASSERT_TRUE(Type("Tab"));
    EXPECT_TRUE(Focused(L"Third"));
    ASSERT_TRUE(Type("Tab"));
    EXPECT_TRUE(Focused(L"SearchText"));
    ASSERT_TRUE(Type("Tab"));
    EXPECT_TRUE(Focused(L"First")) << "from the last field back to the first";

    // A field inside a hidden panel is skipped.
    Child(L"Box")->Show(false);
    ASSERT_TRUE(Type("Tab"));
    EXPECT_TRUE(Focused(L"Third"));

    // With one visible field Tab leaves the focus where it is.
    Field(L"First")->Show(false);
    Field(L"SearchText")->Show(false);
    ASSERT_TRUE(Type("Tab"));
    EXPECT_TRUE(Field(L"Third")->HasFocus());
    EXPECT_EQ(L"text of Third", Field(L"Third")->GetControlLabel()) << "Tab is no text";
}

// A field that keeps its text (a message being written) takes the focus
// Tab gives with the caret after its text: the next key adds to it.
TEST_F(ScreenKeysGuiTest, TabIntoAFieldThatKeepsItsTextPutsTheCaretAfterIt)
{
    EditTextCtrl* second = Field(L"Second");
    second->SetSelectAllOnFocus(false);
    second->SetInsertionPoint(0);
    ASSERT_TRUE(Focus(Field(L"First")));
    ASSERT_TRUE(Type("Tab"));
    ASSERT_TRUE(kxtest::PumpUntil([&] { return second->HasFocus(); }));
    ASSERT_TRUE(kxtest::xdo::Key("x"));
    EXPECT_TRUE(kxtest::PumpUntil([&] { return second->GetControlLabel() != L"text of Second"; }));
    EXPECT_EQ(L"text of Secondx", second->GetControlLabel());
}

TEST_F(ScreenKeysGuiTest, EnterIsOkWhileTheOkButtonIsUsable)
{
    ASSERT_TRUE(Focus(Field(L"First")));
    ASSERT_TRUE(Type("Return"));
    EXPECT_EQ(1, m_pScreen->m_nOks);

    Child(L"Ok")->Enable(false);
    ASSERT_TRUE(Type("Return"));
    EXPECT_EQ(1, m_pScreen->m_nOks) << "a disabled OK";

    Child(L"Ok")->Enable(true);
    Child(L"Ok")->Show(false);
    ASSERT_TRUE(Type("Return"));
    EXPECT_EQ(1, m_pScreen->m_nOks) << "a hidden OK";
}

TEST_F(ScreenKeysGuiTest, EscapeClicksAUsableCancelButton)
{
    int clicks = 0, value = 0;
    Child(L"Cancel")->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) {
        ++clicks;
        value = e.GetInt();
    });
    ASSERT_TRUE(Focus(Field(L"Third")));
    ASSERT_TRUE(Type("Escape"));
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(-1, value);

    Child(L"Cancel")->Show(false);
    ASSERT_TRUE(Type("Escape"));
    EXPECT_EQ(1, clicks) << "a hidden Cancel";
    Child(L"Cancel")->Show(true);
    Child(L"Cancel")->Enable(false);
    ASSERT_TRUE(Type("Escape"));
    EXPECT_EQ(1, clicks) << "a disabled Cancel";
    EXPECT_EQ(0, m_pScreen->m_nOks);
}

TEST_F(ScreenKeysGuiTest, TheScreensFocusGoesToTheSearchFieldElseTheFirstVisibleField)
{
    m_pScreen->SetFocus();
    EXPECT_TRUE(Focused(L"SearchText"));

    Field(L"SearchText")->Show(false);
    Field(L"First")->Show(false);
    m_pScreen->SetFocus();
    EXPECT_TRUE(Focused(L"Second"));
}

} // namespace
