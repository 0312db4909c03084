// The contacts screens in real windows over the real SIM phonebook road:
// the plug-in object activated with the sample pack's "icontact"
// description, a test dashboard that shows the screens the plug-in asks
// for, the scripted modem's SIM read by the main screen's worker. Typing
// goes through the fields' own text events; the modem's phonebook and its
// +CPBW commands are read back.
#include "ContactsScene.h"

#include "UI/plugins/icontact/ContactEditDelegate.h"
#include "UI/plugins/icontact/ContactEditScreen.h"
#include "UI/plugins/icontact/ContactListItemCtrl.h"
#include "UI/plugins/icontact/ContactListScreen.h"
#include "UI/plugins/icontact/IContactPlugin.h"
#include "UI/plugins/icontact/States.h"
#include "UI/plugins/icontact/Thumb.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"
#include "support/WxEventCount.h"
#include "uitoolkit/DescriptorFixture.h"
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/controls/AnimatedCtrl.h"
#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/generators/ScreenCtrlGenerator.h"
#include "UI/toolkit/generators/StandardGenerators.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "UI/toolkit/navigation/StateParameters.h"
#include "support/GammuOracle.h"
#include "support/WxGui.h"
#include "uitoolkit/NavigationFixture.h"
#include "uitoolkit/TestDashboard.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using icontacttest::FillTwoEntries;

const std::wstring c_List = L"UIIContact::ContactListScreen";
const std::wstring c_Edit = L"UIIContact::ContactEditScreen";

class ContactScreensGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        scene.reset(new icontacttest::ContactsScene);
        ASSERT_TRUE(scene->activated && scene->shown);
        nav = scene->nav.get();
        road = scene->road.get();
        dashboard = scene->dashboard;
    }
    void TearDown() override { scene.reset(); }

    bool Pump(const std::function<bool()>& condition)
    {
        return kxtest::PumpUntil(condition, std::chrono::milliseconds(20000));
    }
    // The modem plugged with `fill`, the contacts entered: the list shows
    // once the main screen read the SIM.
    void Enter(const std::function<void(kxtest::ModemState&)>& fill = FillTwoEntries)
    {
        road->sim.modem.WithState(fill);
        ASSERT_TRUE(road->Plug());
        ASSERT_TRUE(nav->Sequences().DoTransition(L"IContact", L"UIIContact::TActivateMainState",
                                                  UIKit::IStateParameterPtr()));
        ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_List; }));
    }
    UIIContact::ContactListScreen* ListScreen()
    {
        return dynamic_cast<UIIContact::ContactListScreen*>(Toolkit::Instance<UIKit::ScreenManager>()->Get(c_List));
    }
    UIIContact::ContactEditScreen* EditScreen()
    {
        return dynamic_cast<UIIContact::ContactEditScreen*>(Toolkit::Instance<UIKit::ScreenManager>()->Get(c_Edit));
    }
    // The names of the rows shown, top to bottom.
    std::vector<std::wstring> ShownNames()
    {
        std::vector<std::wstring> names;
        for (UIKit::ListItemCtrl* item : ListScreen()->GetList()->GetItems())
            if (auto* row = dynamic_cast<UIIContact::ContactListItemCtrl*>(item))
                if (row->IsShown())
                    names.push_back(row->GetDisplayName());
        return names;
    }
    UIIContact::ContactListItemCtrl* Row(const std::wstring& name)
    {
        for (UIKit::ListItemCtrl* item : ListScreen()->GetList()->GetItems())
            if (auto* row = dynamic_cast<UIIContact::ContactListItemCtrl*>(item))
                if (row->GetDisplayName() == name)
                    return row;
        return nullptr;
    }
    void Press(wxWindow* window, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(click);
    }
    // Types into a field as a user's keys end up: the field's text changes.
    void Type(UIKit::EditTextCtrl* field, const std::wstring& text)
    {
        ASSERT_TRUE(field);
        field->SetControlLabel(text);
    }
    UIKit::EditTextCtrl* Field(const std::wstring& key)
    {
        for (const auto& row : EditScreen()->GetRows())
            if (row.first == key)
                return UIKit::Util::FindControl<UIKit::EditTextCtrl>(row.second, L"Edit", true);
        return nullptr;
    }
    bool OkEnabled() { return EditScreen()->FindWindow(UIKit::ScreenCtrl::c_nOkId)->IsEnabled(); }
    UIKit::IDelegate* LastAsked(const std::wstring& name)
    {
        for (auto it = dashboard->m_vecAsked.rbegin(); it != dashboard->m_vecAsked.rend(); ++it)
            if (it->name == name)
                return it->delegate;
        return nullptr;
    }
    std::wstring Text(const char* key) { return Toolkit::Instance<UIKit::Appearance>()->GetStr(TString<char>(key)); }
    // How many times the screen was asked for.
    size_t Asked(const std::wstring& name)
    {
        return std::count_if(dashboard->m_vecAsked.begin(), dashboard->m_vecAsked.end(),
                             [&](const kxtest::TestDashboard::Asked& a) { return a.name == name; });
    }
    std::wstring TitleShown()
    {
        TString<wchar_t> title;
        UIKit::Util::GetWindowLabel(EditScreen(), L"TitleLabel", title);
        return title;
    }

    std::unique_ptr<icontacttest::ContactsScene> scene;
    kxtest::NavigationFixture* nav = nullptr;
    icontacttest::ContactsUiRoad* road = nullptr;
    kxtest::TestDashboard* dashboard = nullptr;
};

// Without a modem the main screen says so and reads nothing; the modem
// found while it shows starts the reading, and the list follows.
TEST_F(ContactScreensGuiTest, TheMainScreenSaysNoModemUntilOneIsFoundThenReadsIt)
{
    ASSERT_TRUE(nav->Sequences().DoTransition(L"IContact", L"UIIContact::TActivateMainState",
                                              UIKit::IStateParameterPtr()));
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == L"UIIContact::MainScreen"; }));
    UIKit::ScreenCtrl* main = Toolkit::Instance<UIKit::ScreenManager>()->Get(L"UIIContact::MainScreen");
    TString<wchar_t> info;
    ASSERT_TRUE(UIKit::Util::GetWindowLabel(main, L"LabelInfo", info));
    EXPECT_EQ(Text("LB_ICONNECT_NOMOBILE"), std::wstring(info));
    EXPECT_FALSE(UIKit::Util::FindControl<wxWindow>(main, L"LoadingAnim", true)->IsShown());

    road->sim.modem.WithState(FillTwoEntries);
    ASSERT_TRUE(road->Plug());
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_List; }));
    EXPECT_EQ(2u, ShownNames().size());
}

TEST_F(ContactScreensGuiTest, TheSimIsReadIntoSortedRowsAndTheSearchKeepsNamesHoldingItInAnyCase)
{
    Enter();
    EXPECT_EQ((std::vector<std::wstring>{L"andré Petit", L"Zoé Martin"}), ShownNames());
    UIIContact::ContactListItemCtrl* zoe = Row(L"Zoé Martin");
    ASSERT_TRUE(zoe);
    EXPECT_EQ(L"+33612345678\n", std::wstring(zoe->GetNumber()));

    auto* search = UIKit::Util::FindControl<UIKit::EditTextCtrl>(ListScreen(), L"SearchText", true);
    Type(search, L"AN");
    ASSERT_TRUE(Pump([&] { return ShownNames() == std::vector<std::wstring>{L"andré Petit"}; }));
    Type(search, L"");
    ASSERT_TRUE(Pump([&] { return ShownNames().size() == 2; }));
}

// Rows make their buttons when they come into view; those in view look
// as they always did: their context bar made and shown.
TEST_F(ContactScreensGuiTest, RowsMakeTheirButtonsWhenTheyComeIntoView)
{
    Enter([](kxtest::ModemState& st) {
        for (int i = 1; i <= 40; ++i)
            st.phonebook[i] = kxtest::ModemState::Contact{"06000000" + std::to_string(10 + i), 129,
                                                          "Contact " + std::to_string(10 + i)};
    });
    ASSERT_TRUE(Pump([&] { return ShownNames().size() == 40; }));
    UIKit::ListCtrl* list = ListScreen()->GetList();
    const int height = list->GetSize().y;
    size_t inView = 0, later = 0;
    for (UIKit::ListItemCtrl* item : list->GetItems()) {
        const int y = item->GetPosition().y;
        if (y < height && y + item->GetHeight() > 0) {
            ++inView;
            EXPECT_FALSE(item->ChildrenPending()) << y;
        } else {
            later += item->ChildrenPending() ? 1 : 0;
        }
    }
    EXPECT_GT(inView, 0u);
    EXPECT_GT(later, 0u) << "rows out of view wait";

    UIIContact::ContactListItemCtrl* last = Row(L"Contact 50");
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->ChildrenPending());
    auto* search = UIKit::Util::FindControl<UIKit::EditTextCtrl>(ListScreen(), L"SearchText", true);
    Type(search, L"50");
    ASSERT_TRUE(Pump([&] { return ShownNames() == std::vector<std::wstring>{L"Contact 50"}; }));
    EXPECT_FALSE(last->ChildrenPending());
    UIKit::ToolBar* bar = last->GetContextBar();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->IsShown());
    ASSERT_TRUE(UIKit::Util::FindControl<UIKit::AnimatedCtrl>(last, L"WorkerAnim", true));
    EXPECT_FALSE(UIKit::Util::FindControl<UIKit::AnimatedCtrl>(last, L"WorkerAnim", true)->IsShown());
}

TEST_F(ContactScreensGuiTest, AnAddedContactKeepsOnlyDialableCharactersAndIsWrittenAtTheLowestFreeIndex)
{
    Enter();
    Press(ListScreen(), UIKit::ScreenCtrl::c_nAddId);
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_Edit; }));
    ASSERT_TRUE(Field(L"Name") && Field(L"Number1"));
    EXPECT_FALSE(OkEnabled());
    Type(Field(L"Number1"), L"06 12-34 56 78");
    EXPECT_EQ(L"0612345678", std::wstring(Field(L"Number1")->GetControlLabel()));
    EXPECT_FALSE(OkEnabled()) << "no name yet";
    Type(Field(L"Name"), L"Anna Ünal");
    EXPECT_TRUE(OkEnabled());

    Press(EditScreen(), UIKit::ScreenCtrl::c_nOkId);
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_List && Row(L"Anna Ünal"); }));
    ASSERT_TRUE(Pump([&] { return !Row(L"Anna Ünal")->IsWorking(); }));
    EXPECT_EQ((std::vector<std::wstring>{L"andré Petit", L"Anna Ünal", L"Zoé Martin"}), ShownNames());
    const std::vector<std::string> writes = road->PhonebookWrites();
    ASSERT_EQ(1u, writes.size());
    EXPECT_EQ(0u, writes[0].find("AT+CPBW=3,\"0612345678\",129,\"")) << writes[0];
    EXPECT_EQ("Anna Ünal", road->Phonebook()[3].name);
}

// A number handed over from the SMS screens opens the editor with it, OK
// off until a name is typed; OK (the contact written) and Cancel go back
// to the SMS sequence, which is shown again, not to the contacts list.
TEST_F(ContactScreensGuiTest, ANumberHandedOverOpensTheEditorWithItAndNoOkUntilANameIsTyped)
{
    struct Case
    {
        const char* name;
        bool ok;
    } cases[] = {{"OK", true}, {"Cancel", false}};
    kxtest::RecordingStatePtr sms = nav->AddState(L"UISMS::TActivateMainState", L"SMS", L"SMS::MainState");
    Enter();
    // The number comes from an SMS screen (and the SMS screens are where
    // each case goes back to).
    ASSERT_TRUE(nav->Sequences().DoTransition(L"SMS", L"UISMS::TActivateMainState", UIKit::IStateParameterPtr()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(nav->Sequences().DoTransition(L"IContact", L"UIIContact::TActivateMainState",
                                                  UIKit::IStateParameterPtr(new UIKit::AddContactParameter(L"0699887766"))));
        ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_Edit; }));
        EXPECT_EQ(L"0699887766", std::wstring(Field(L"Number1")->GetControlLabel()));
        EXPECT_FALSE(OkEnabled());
        const int activations = sms->activations;
        if (c.ok) {
            Type(Field(L"Name"), L"From SMS");
            EXPECT_TRUE(OkEnabled());
            Press(EditScreen(), UIKit::ScreenCtrl::c_nOkId);
            ASSERT_TRUE(Pump([&] { return Row(L"From SMS") && road->Phonebook().count(3); }));
        } else {
            Press(EditScreen(), UIKit::ScreenCtrl::c_nCancelId);
        }
        EXPECT_EQ(activations + 1, sms->activations) << "the SMS state is shown again";
        EXPECT_TRUE(sms->lastParameter.DynamicCast<UIKit::PreviousSequenceParameter>());
        EXPECT_EQ(L"SMS", std::wstring(nav->Sequences().GetCurrentSequence()->GetName()));
        EXPECT_NE(c_List, std::wstring(dashboard->Current())) << "back to the contacts list";
        TString<wchar_t> left;
        EXPECT_FALSE(road->Controler()->GetAndRemoveLastPendingNumber(left)) << "taken once";
    }
}

TEST_F(ContactScreensGuiTest, AnEditRewritesItsIndexAndTwoChosenContactsGoAfterTheQuestion)
{
    Enter();
    UIIContact::ContactListItemCtrl* zoe = Row(L"Zoé Martin");
    ASSERT_TRUE(zoe);
    const std::wstring index = zoe->GetContact()->GetId();
    zoe->Select(true);
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_Edit; }));
    EXPECT_EQ(L"Zoé Martin", std::wstring(Field(L"Name")->GetControlLabel()));
    Type(Field(L"Name"), L"Zoé Roy");
    Press(EditScreen(), UIKit::ScreenCtrl::c_nOkId);
    ASSERT_TRUE(Pump([&] { return Row(L"Zoé Roy") && !Row(L"Zoé Martin"); }));
    std::vector<std::string> writes = road->PhonebookWrites();
    ASSERT_EQ(1u, writes.size());
    EXPECT_EQ(0u, writes[0].find("AT+CPBW=" + kxtest::Utf8(index) + ",")) << writes[0];

    // Delete: the first press chooses, the second asks.
    UIIContact::ContactListScreen* list = ListScreen();
    Press(list, UIKit::ScreenCtrl::c_nDeleteId);
    list->GetList()->SetSelectedItem(Row(L"Zoé Roy")->GetId());
    list->GetList()->SetSelectedItem(Row(L"andré Petit")->GetId());
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(c_List, std::wstring(dashboard->Current())) << "choosing opens no editor";
    Press(list, UIKit::ScreenCtrl::c_nDeleteId);
    UIKit::IDelegate* question = LastAsked(L"UICommonCtrls::QuestionScreen");
    ASSERT_TRUE(question);
    EXPECT_EQ(Text("LB_ICONTACT_DELETE_DESC"), std::wstring(question->GetMessageText()));
    EXPECT_EQ(L"Delete contacts", std::wstring(question->GetTitleText()));
    question->doFlush();
    ASSERT_TRUE(Pump([&] { return ShownNames().empty(); }));
    EXPECT_TRUE(road->Phonebook().empty());
}

// One row chosen: the question names its contact; answered no, it stays.
TEST_F(ContactScreensGuiTest, TheQuestionForOneChosenContactNamesIt)
{
    Enter();
    UIIContact::ContactListScreen* list = ListScreen();
    Press(list, UIKit::ScreenCtrl::c_nDeleteId);
    list->GetList()->SetSelectedItem(Row(L"andré Petit")->GetId());
    Press(list, UIKit::ScreenCtrl::c_nDeleteId);
    UIKit::IDelegate* question = LastAsked(L"UICommonCtrls::QuestionScreen");
    ASSERT_TRUE(question);
    EXPECT_EQ(L"Delete andré Petit from the SIM card?", std::wstring(question->GetMessageText()));
    EXPECT_EQ(L"Delete contact", std::wstring(question->GetTitleText())) << "one contact";
    question->doRollback();
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ((std::vector<std::wstring>{L"andré Petit", L"Zoé Martin"}), ShownNames());
    EXPECT_TRUE(road->PhonebookWrites().empty());
}

// Delete is off while it can do nothing: choosing with no row chosen (a
// press then asks nothing), and on again once one is; Escape, and leaving
// the list, stop choosing; a SIM without contacts leaves nothing to choose.
TEST_F(ContactScreensGuiTest, DeleteIsOffWhileNothingIsChosen)
{
    Enter();
    UIIContact::ContactListScreen* list = ListScreen();
    UIKit::ButtonCtrl* button = list->GetDeleteButton();
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->IsEnabled());
    Press(list, UIKit::ScreenCtrl::c_nDeleteId);
    ASSERT_TRUE(list->GetList()->IsEditMode());
    EXPECT_FALSE(button->IsEnabled()) << "nothing chosen yet";
    Press(list, UIKit::ScreenCtrl::c_nDeleteId);
    EXPECT_EQ(0u, Asked(L"UICommonCtrls::QuestionScreen")) << "asked about no contact";
    EXPECT_TRUE(list->GetList()->IsEditMode());

    const unsigned int andre = static_cast<unsigned int>(Row(L"andré Petit")->GetId());
    list->GetList()->SetSelectedItem(andre);
    EXPECT_TRUE(Pump([&] { return button->IsEnabled(); })) << "a row chosen";
    list->GetList()->SetSelectedItem(andre);
    EXPECT_TRUE(Pump([&] { return !button->IsEnabled(); })) << "no longer chosen";

    wxCommandEvent escape(UIKit::PanelCtrl::EVT_KEYPRESSED_ESC);
    list->GetEventHandler()->ProcessEvent(escape);
    EXPECT_FALSE(list->GetList()->IsEditMode());
    EXPECT_TRUE(button->IsEnabled());

    // Add while choosing: the list comes back plain.
    Press(list, UIKit::ScreenCtrl::c_nDeleteId);
    ASSERT_TRUE(list->GetList()->IsEditMode());
    Press(list, UIKit::ScreenCtrl::c_nAddId);
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_Edit; }));
    Press(EditScreen(), UIKit::ScreenCtrl::c_nCancelId);
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_List; }));
    EXPECT_FALSE(list->GetList()->IsEditMode());
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_EQ(0u, Asked(L"UICommonCtrls::QuestionScreen"));
}

TEST_F(ContactScreensGuiTest, ASimWithoutContactsLeavesDeleteOff)
{
    Enter([](kxtest::ModemState& st) { st.charset = "UCS2"; });
    UIIContact::ContactListScreen* list = ListScreen();
    ASSERT_TRUE(list->GetDeleteButton());
    EXPECT_FALSE(list->GetDeleteButton()->IsEnabled());
    Press(list, UIKit::ScreenCtrl::c_nDeleteId);
    EXPECT_FALSE(list->GetList()->IsEditMode()) << "choosing among no contact";
}

// A pack made before the question for one contact asks the question it
// asked before, under its plural title, instead of a missing text.
TEST_F(ContactScreensGuiTest, APackMadeBeforeTheOneContactQuestionAsksThePluralOne)
{
    nav->DropNewerTexts();
    Enter();
    UIIContact::ContactListScreen* list = ListScreen();
    Press(list, UIKit::ScreenCtrl::c_nDeleteId);
    list->GetList()->SetSelectedItem(Row(L"andré Petit")->GetId());
    Press(list, UIKit::ScreenCtrl::c_nDeleteId);
    UIKit::IDelegate* question = LastAsked(L"UICommonCtrls::QuestionScreen");
    ASSERT_TRUE(question);
    EXPECT_EQ(L"Delete the chosen contacts from the SIM card?", std::wstring(question->GetMessageText()));
    EXPECT_EQ(L"Delete contacts", std::wstring(question->GetTitleText()));
    question->doRollback();
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(road->PhonebookWrites().empty());
}

TEST_F(ContactScreensGuiTest, AFullSimOpensTheMemoryFullErrorInsteadOfTheEditor)
{
    Enter([](kxtest::ModemState& st) {
        FillTwoEntries(st);
        st.phonebookLast = 2;
    });
    Press(ListScreen(), UIKit::ScreenCtrl::c_nAddId);
    UIKit::IDelegate* error = LastAsked(L"UICommonCtrls::ErrorScreen");
    ASSERT_TRUE(error);
    EXPECT_EQ(Text("LB_ICONTACT_ERROR_MEMORYFULL"), std::wstring(error->GetMessageText()));
    EXPECT_EQ(nullptr, LastAsked(c_Edit));
}

// The same error for a number handed over from the SMS screens goes back
// there on its OK.
TEST_F(ContactScreensGuiTest, AFullSimAskedForAHandedOverNumberGoesBackToTheSmsScreens)
{
    kxtest::RecordingStatePtr sms = nav->AddState(L"UISMS::TActivateMainState", L"SMS", L"SMS::MainState");
    Enter([](kxtest::ModemState& st) {
        FillTwoEntries(st);
        st.phonebookLast = 2;
    });
    ASSERT_TRUE(nav->Sequences().DoTransition(L"SMS", L"UISMS::TActivateMainState", UIKit::IStateParameterPtr()));
    ASSERT_TRUE(nav->Sequences().DoTransition(L"IContact", L"UIIContact::TActivateMainState",
                                              UIKit::IStateParameterPtr(new UIKit::AddContactParameter(L"0699887766"))));
    ASSERT_TRUE(Pump([&] { return LastAsked(L"UICommonCtrls::ErrorScreen") != nullptr; }));
    const int activations = sms->activations;
    // What the error screen's OK does.
    LastAsked(L"UICommonCtrls::ErrorScreen")->doFlush();
    EXPECT_EQ(activations + 1, sms->activations);
    EXPECT_EQ(L"SMS", std::wstring(nav->Sequences().GetCurrentSequence()->GetName()));
    EXPECT_EQ(nullptr, LastAsked(c_Edit));
}

TEST_F(ContactScreensGuiTest, ARefusedWriteShowsTheErrorAndLeavesTheRowUsable)
{
    Enter([](kxtest::ModemState& st) {
        FillTwoEntries(st);
        st.phonebookRefusals[1] = 3;
    });
    UIIContact::ContactListItemCtrl* zoe = Row(L"Zoé Martin");
    ASSERT_TRUE(zoe);
    zoe->Select(true);
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_Edit; }));
    Type(Field(L"Name"), L"Zoé Refused");
    Press(EditScreen(), UIKit::ScreenCtrl::c_nOkId);
    ASSERT_TRUE(Pump([&] { return LastAsked(L"UICommonCtrls::ErrorScreen") != nullptr; }));
    EXPECT_EQ(Text("LB_ICONTACT_ERROR_SAVE"),
              std::wstring(LastAsked(L"UICommonCtrls::ErrorScreen")->GetMessageText()));
    ASSERT_TRUE(Row(L"Zoé Martin"));
    EXPECT_FALSE(Row(L"Zoé Martin")->IsWorking());
    EXPECT_TRUE(Row(L"Zoé Martin")->IsEnabled());
    EXPECT_EQ("Zoé Martin", road->Phonebook()[1].name);
}

// Two deletes refused in a row: the second's error comes while the first
// one's error screen shows, which the dashboard does not slide to again.
// The screen's OK still reaches the delegate it shows and leads back.
// The error screen stands as a plain screen here (the common plug-in is
// not loaded); its OK calls its delegate as the common one does.
TEST_F(ContactScreensGuiTest, AnErrorComingWhileAnotherShowsLeavesTheShownOneAnswerable)
{
    const std::wstring errorName = L"UICommonCtrls::ErrorScreen";
    Toolkit::Instance<UIKit::CtrlFactory>()->AddGenerator(
        errorName, UIKit::CtrlFactoryGeneratorPtr(new UIKit::ScreenCtrlGenerator));
    kxtest::Xml pack(R"(<Templates><Control class="UICommonCtrls::ErrorScreen" name="UICommonCtrls::ErrorScreen" )"
                     R"(bounds="0,0,400,300"/></Templates>)");
    Toolkit::Instance<UIKit::TemplateManager>()->Load(pack.Root());
    Enter([](kxtest::ModemState& st) {
        FillTwoEntries(st);
        st.phonebookRefusals = {{1, 3}, {2, 3}};
    });
    UIIContact::ContactListScreen* list = ListScreen();
    Press(list, UIKit::ScreenCtrl::c_nDeleteId);
    list->GetList()->SetSelectedItem(Row(L"Zoé Martin")->GetId());
    Press(list, UIKit::ScreenCtrl::c_nDeleteId);
    ASSERT_TRUE(LastAsked(L"UICommonCtrls::QuestionScreen"));
    LastAsked(L"UICommonCtrls::QuestionScreen")->doFlush();
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == errorName; }));
    UIKit::ScreenCtrl* error = Toolkit::Instance<UIKit::ScreenManager>()->Get(errorName);
    ASSERT_TRUE(error);
    UIIContact::ContactControlerPtr controler = Toolkit::Instance<UIIContact::ContactControler>();
    controler->DeleteContacts(road->Id(), {Row(L"andré Petit")->GetContact()});
    ASSERT_TRUE(Pump([&] { return Asked(errorName) == 2; }));
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(errorName, std::wstring(dashboard->Current()));
    Press(error, UIKit::ScreenCtrl::c_nOkId);
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_List; }));
    EXPECT_EQ(2u, road->Phonebook().size()) << "both refused";
}

// The modem stops in the middle of a save: its write refused, or never
// answered. The error says the contact was not saved; its OK or Cancel
// (pressed twice, or both, by a hurried user) brings the form back once,
// as the user left it, ready to save again; once the modem answers again
// the retry saves, for a new contact and for an edited one alike.
TEST_F(ContactScreensGuiTest, AFailedSaveBringsTheFormBackAsTypedAndTheRetrySaves)
{
    struct Case
    {
        const char* name;
        const wchar_t* edited; // the row edited, or null: a new contact
        bool silent;           // the write never answered, else ERROR
        bool cancel;           // the error answered with Cancel, else OK
        const wchar_t* typedName;
        const wchar_t* typedNumber;
        int index; // where the retry writes
    } cases[] = {
        {"new contact, write refused, OK", nullptr, false, false, L"Anna Ünal", L"0612345678", 3},
        {"new contact, write never answered, Cancel", nullptr, true, true, L"Bea Stall", L"+33700000001", 4},
        {"edited contact, write refused, Cancel", L"Zoé Martin", false, true, L"Zoé Roy", L"0799887766", 1},
    };
    Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        road->sim.modem.OnMatch("AT\\+CPBW=.*", c.silent ? kxtest::ModemReply() : kxtest::ModemReply().Error(), 1);
        if (c.edited)
            Row(c.edited)->Select(true);
        else
            Press(ListScreen(), UIKit::ScreenCtrl::c_nAddId);
        ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_Edit; }));
        Type(Field(L"Name"), c.typedName);
        Type(Field(L"Number1"), c.typedNumber);
        const size_t errors = Asked(L"UICommonCtrls::ErrorScreen");
        Press(EditScreen(), UIKit::ScreenCtrl::c_nOkId);
        ASSERT_TRUE(Pump([&] { return Asked(L"UICommonCtrls::ErrorScreen") > errors; }));
        UIKit::IDelegate* error = LastAsked(L"UICommonCtrls::ErrorScreen");
        EXPECT_EQ(Text("LB_ICONTACT_ERROR_SAVE"), std::wstring(error->GetMessageText()));
        const std::map<int, kxtest::ModemState::Contact> before = road->Phonebook();
        EXPECT_EQ(c.edited ? kxtest::Utf8(c.edited) : std::string(),
                  before.count(c.index) ? before.at(c.index).name : std::string())
            << "nothing written";
        EXPECT_EQ(c_List, std::wstring(dashboard->Current()));

        const size_t forms = Asked(c_Edit);
        if (c.cancel)
            error->doRollback();
        else
            error->doFlush();
        error->doFlush();
        error->doRollback();
        ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_Edit; }));
        EXPECT_EQ(forms + 1, Asked(c_Edit)) << "brought back once";
        EXPECT_EQ(Text(c.edited ? "LB_ICONTACT_EDIT_TITLE" : "LB_ADD_CONTACT"), TitleShown());
        EXPECT_EQ(c.typedName, std::wstring(Field(L"Name")->GetControlLabel()));
        EXPECT_EQ(c.typedNumber, std::wstring(Field(L"Number1")->GetControlLabel()));
        EXPECT_TRUE(OkEnabled()) << "saved again as it is";

        Press(EditScreen(), UIKit::ScreenCtrl::c_nOkId);
        ASSERT_TRUE(Pump([&] { return Row(c.typedName) && !Row(c.typedName)->IsWorking(); }));
        EXPECT_EQ(kxtest::Utf8(c.typedName), road->Phonebook()[c.index].name);
        EXPECT_EQ(kxtest::Utf8(c.typedNumber), road->Phonebook()[c.index].number);
        if (c.edited) {
            EXPECT_FALSE(Row(c.edited)) << "replaced by the edit";
        }
        EXPECT_EQ(c_List, std::wstring(dashboard->Current()));
    }
}

// The modem unplugged while the error of a failed save shows: the form
// still comes back as typed; its OK, with no modem to save to, tells so
// again and keeps it; Cancel there is the only way it goes.
TEST_F(ContactScreensGuiTest, AFormWhoseModemWentIsToldUnsavedAndKeptUntilCancelled)
{
    Enter();
    road->sim.modem.OnMatch("AT\\+CPBW=.*", kxtest::ModemReply().Error(), 1);
    Press(ListScreen(), UIKit::ScreenCtrl::c_nAddId);
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_Edit; }));
    Type(Field(L"Name"), L"Carl Gone");
    Type(Field(L"Number1"), L"0611111111");
    Press(EditScreen(), UIKit::ScreenCtrl::c_nOkId);
    ASSERT_TRUE(Pump([&] { return Asked(L"UICommonCtrls::ErrorScreen") == 1; }));
    road->sim.Unplug();
    ASSERT_TRUE(Pump([&] { return !road->devices->GetSelectedDevice(); }));

    LastAsked(L"UICommonCtrls::ErrorScreen")->doFlush();
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_Edit; }));
    EXPECT_EQ(L"Carl Gone", std::wstring(Field(L"Name")->GetControlLabel()));
    Press(EditScreen(), UIKit::ScreenCtrl::c_nOkId);
    ASSERT_TRUE(Pump([&] { return Asked(L"UICommonCtrls::ErrorScreen") == 2; }));
    EXPECT_EQ(Text("LB_ICONTACT_ERROR_SAVE"),
              std::wstring(LastAsked(L"UICommonCtrls::ErrorScreen")->GetMessageText()));
    LastAsked(L"UICommonCtrls::ErrorScreen")->doRollback();
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_Edit; }));
    EXPECT_EQ(L"0611111111", std::wstring(Field(L"Number1")->GetControlLabel()));
    Press(EditScreen(), UIKit::ScreenCtrl::c_nCancelId);
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_List; }));
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(2u, Asked(L"UICommonCtrls::ErrorScreen")) << "no error after Cancel";
    EXPECT_EQ(c_List, std::wstring(dashboard->Current()));
}

// A hurried user opens a second form while the first save stalls: the
// first save's error waits until that form is left (nothing typed there is
// lost to the error's way back), then brings the first form back.
TEST_F(ContactScreensGuiTest, ASaveFailingWhileAnotherFormIsOpenWaitsUntilThatFormIsLeft)
{
    Enter();
    road->sim.modem.OnMatch("AT\\+CPBW=.*", kxtest::ModemReply(), 1);
    Press(ListScreen(), UIKit::ScreenCtrl::c_nAddId);
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_Edit; }));
    Type(Field(L"Name"), L"First Form");
    Type(Field(L"Number1"), L"0633333333");
    Press(EditScreen(), UIKit::ScreenCtrl::c_nOkId);
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_List; }));
    Press(ListScreen(), UIKit::ScreenCtrl::c_nAddId);
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_Edit; }));
    Type(Field(L"Name"), L"Second Form");
    Type(Field(L"Number1"), L"0644444444");
    ASSERT_TRUE(Pump([&] { return road->events.Count(UIIContact::ContactControler::EVT_CONTACT_PROGRESS_ERROR) > 0; }));
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(0u, Asked(L"UICommonCtrls::ErrorScreen")) << "not over the open form";
    EXPECT_EQ(L"Second Form", std::wstring(Field(L"Name")->GetControlLabel()));

    Press(EditScreen(), UIKit::ScreenCtrl::c_nOkId);
    ASSERT_TRUE(Pump([&] { return Asked(L"UICommonCtrls::ErrorScreen") == 1; }));
    EXPECT_EQ(Text("LB_ICONTACT_ERROR_SAVE"),
              std::wstring(LastAsked(L"UICommonCtrls::ErrorScreen")->GetMessageText()));
    LastAsked(L"UICommonCtrls::ErrorScreen")->doFlush();
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_Edit; }));
    EXPECT_EQ(L"First Form", std::wstring(Field(L"Name")->GetControlLabel()));
    Press(EditScreen(), UIKit::ScreenCtrl::c_nOkId);
    ASSERT_TRUE(Pump([&] { return Row(L"First Form") && Row(L"Second Form") && road->Phonebook().size() == 4; }));
}

// A pack made before the save's own error shows the program's English.
TEST_F(ContactScreensGuiTest, APackMadeBeforeTheSaveErrorShowsTheProgramsText)
{
    nav->DropNewerTexts();
    Enter();
    road->sim.modem.OnMatch("AT\\+CPBW=.*", kxtest::ModemReply().Error(), 1);
    Press(ListScreen(), UIKit::ScreenCtrl::c_nAddId);
    ASSERT_TRUE(Pump([&] { return dashboard->Current() == c_Edit; }));
    Type(Field(L"Name"), L"Dora Old");
    Type(Field(L"Number1"), L"0622222222");
    Press(EditScreen(), UIKit::ScreenCtrl::c_nOkId);
    ASSERT_TRUE(Pump([&] { return Asked(L"UICommonCtrls::ErrorScreen") == 1; }));
    const std::wstring shown = LastAsked(L"UICommonCtrls::ErrorScreen")->GetMessageText();
    EXPECT_EQ(0u, shown.find(L"The contact could not be saved")) << kxtest::Utf8(shown);
}

TEST_F(ContactScreensGuiTest, TheSendButtonHandsTheFirstNonEmptyNumberToTheSmsScreens)
{
    kxtest::RecordingStatePtr sms = nav->AddState(L"UISMS::TActivateMainState", L"SMS", L"SMS::MainState");
    Enter();
    UIIContact::ContactListItemCtrl* zoe = Row(L"Zoé Martin");
    ASSERT_TRUE(zoe);
    zoe->GetContact()->GetTelephones()->GetList().insert(zoe->GetContact()->GetTelephones()->GetList().begin(),
                                                         Contacts::Telephone::Create(TString<wchar_t>()));
    Press(zoe, 8028);
    ASSERT_TRUE(Pump([&] { return sms->activations > 0; }));
    auto number = sms->lastParameter.DynamicCast<UIKit::ContactSendSMSParameter>();
    ASSERT_TRUE(number);
    EXPECT_EQ(L"+33612345678", std::wstring(number->m_strNumber));
}

// The toolbar button and the thumbnail follow the selected modem's
// phonebook; the button acts on the press, the thumbnail on the release,
// each posting one click with -1 to its parent.
TEST_F(ContactScreensGuiTest, TheButtonAndTheThumbnailFollowThePhonebookAndClickOnce)
{
    auto factory = Toolkit::Instance<UIKit::CtrlFactory>();
    wxWindow* parent = dashboard->GetControlPlaceholder();
    auto* button = factory->CreateControl<UIIContact::FeaturedButtonCtrl>(L"UIIContact::ToolBarButton", parent, -1);
    auto* thumb = factory->CreateControl<UIIContact::Thumb>(L"UIIContact::Thumb", parent, 7);
    ASSERT_TRUE(button && thumb);
    button->Show(true);
    thumb->Show(true);
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_FALSE(button->IsEnabled()) << "no modem";
    EXPECT_FALSE(thumb->IsEnabled());
    Enter();
    ASSERT_TRUE(Pump([&] { return button->IsEnabled() && thumb->IsEnabled(); }));

    kxtest::EventCount clicks(parent, wxEVT_BUTTON);
    wxMouseEvent press(wxEVT_LEFT_DOWN), release(wxEVT_LEFT_UP);
    button->OnLeftDown(press);
    button->OnLeftUp(release);
    thumb->OnLeftDown(press);
    ASSERT_TRUE(clicks.WaitFor(1));
    kxtest::PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(1, clicks.Count()) << "the thumbnail's press does nothing";
    thumb->OnLeftUp(release);
    ASSERT_TRUE(clicks.WaitFor(2));
    EXPECT_EQ((std::vector<int>{button->GetId(), 7}), clicks.Ids());
    EXPECT_EQ((std::vector<long>{-1, -1}), clicks.Integers());
    EXPECT_TRUE(button->IsPushed());

    kxtest::Xml xml(R"(<Control class="UIKit::StaticTextCtrl" name="Title" bounds="10,10,100,30" padding="2,4,6,8"/>)");
    ASSERT_TRUE(xml.Loaded());
    UIKit::StaticTextCtrlDescriptor title(xml.Root());
    EXPECT_EQ(wxRect(14, 12, 90, 20), UIIContact::Thumb::TextRect(title));
}

// The navigation drops a popped sequence's state without deactivating it:
// the state leaves the controller's listeners all the same.
TEST_F(ContactScreensGuiTest, AMainStateDroppedWithoutDeactivationLeavesTheListeners)
{
    auto controler = road->Controler();
    const size_t before = controler->ProgressionListenerCount();
    {
        UIKit::IStatePtr state = UIIContact::TActivateMainState().DoTransition();
        ASSERT_TRUE(state->Activate(false, UIKit::IStateParameterPtr()));
        EXPECT_EQ(before + 1, controler->ProgressionListenerCount());
    }
    EXPECT_EQ(before, controler->ProgressionListenerCount());
    controler->OnProgressBegin();
}

// Rows whose contact changed under an open question: the delegate holds
// them weakly, so a row the list replaced meanwhile is never used.
TEST_F(ContactScreensGuiTest, AQuestionOutlivingItsRowTouchesNoFreedRow)
{
    Enter();
    UIIContact::ContactListItemCtrl* zoe = Row(L"Zoé Martin");
    ASSERT_TRUE(zoe);
    Press(zoe, 8026);
    UIKit::IDelegate* question = LastAsked(L"UICommonCtrls::QuestionScreen");
    ASSERT_TRUE(question);
    ListScreen()->GetList()->RemoveItem(zoe);
    question->doFlush();
    ASSERT_TRUE(Pump([&] { return road->Phonebook().size() == 1; }));
}

} // namespace

namespace {

// A pack without the plug-in's description: nothing is registered, and
// the deactivation that follows leaves the controller running.
TEST(ContactsPluginWithoutDescriptionGuiTest, RegistersNothingAndKeepsTheControllerStarted)
{
    KX_REQUIRE_GUI();
    kxtest::NavigationFixture nav;
    UIIContact::LibModule module;
    module.Initialize();
    auto controler = Toolkit::Instance<UIIContact::ContactControler>();
    // A stop would empty the progression listeners.
    UIIContact::MainState state;
    ASSERT_TRUE(state.Activate(false, UIKit::IStateParameterPtr()));
    UIIContact::IContact plugin(L"icontact-missing");
    EXPECT_FALSE(plugin.Activate());
    auto factory = Toolkit::Instance<UIKit::CtrlFactory>();
    for (const UIKit::GeneratorRow& row : UIIContact::Generators())
        EXPECT_FALSE(factory->GetGenerator(row.name)) << Toolkit::UTF8::ToUTF8(row.name);
    EXPECT_FALSE(nav.Transitions().Get(L"UIIContact::TActivateMainState"));
    EXPECT_TRUE(plugin.Deactivate());
    EXPECT_EQ(1u, controler->ProgressionListenerCount()) << "the controller was not stopped";
    state.Deactivate();
    module.Release();
}

} // namespace
