// Changing the SIM's contacts in the staged program, as a user does it: a
// scripted modem plugged through the real discovery path holds a few
// contacts (names in UCS2); the user edits one, deletes two chosen ones
// after the question, meets a full SIM and a write the modem refuses, and
// crosses between the contacts and the SMS screens both ways. Clicks and
// keys through xdotool; checked on the modem's record and phonebook, the
// program's log (it names each screen shown) and the screen's pixels.
#include "app/SmsProgramFixture.h"

#include "support/GammuOracle.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace kxtest {
namespace {

// Dashboard coordinates (icontact.xml): the list's rows of 36 from (4,28)
// of the screen, Delete under them; the top left corner of the editor's
// OK.
const int c_nContactRowTop = c_nScreenTop + 28;
const int c_nContactRowHeight = 36;
wxPoint ContactRowPicture(int row)
{
    return wxPoint(22, c_nContactRowTop + c_nContactRowHeight * row + 18);
}
// Where a click chooses or opens a row: its name, clear of its buttons.
wxPoint RowName(int row)
{
    return wxPoint(4 + 100, c_nContactRowTop + c_nContactRowHeight * row + 10);
}
// The start of a row's name line, and the line beyond a short name's end
// (where "Zoé Martinelli" or "Bruno Refused" still reaches, "Bruno Roy" no
// more).
wxRect RowNameHead(int row)
{
    return wxRect(4 + 40, c_nContactRowTop + c_nContactRowHeight * row + 3, 24, 12);
}
wxRect RowNameTail(int row)
{
    return wxRect(4 + 40 + 72, c_nContactRowTop + c_nContactRowHeight * row + 3, 100, 12);
}
const wxPoint c_DeleteButton(255, c_nScreenTop + 202);
const wxPoint c_ContactEditOkCorner(212, c_nScreenTop + 192);

// The SMS screens (sms.xml): the conversations' rows of 40 from (4,28),
// the sender's name or number from (42,2) of a row, the button that adds
// an unknown number to the contacts at the row's end (348,1).
const int c_nSmsRowTop = c_nScreenTop + 28;
const wxPoint c_FirstSender(4 + 42 + 20, c_nSmsRowTop + 2 + 9);
const wxRect c_FirstSenderTail(4 + 42 + 40, c_nSmsRowTop + 2, 120, 16);
const wxPoint c_FirstAddContact(4 + 348 + 12, c_nSmsRowTop + 1 + 9);
const wxRect c_FirstAddContactIcon(4 + 348, c_nSmsRowTop + 1, 24, 18);
const wxRect c_FirstSenderHead(4 + 42, c_nSmsRowTop + 2, 30, 16);
const wxPoint c_ContactEditCancel(337, c_nScreenTop + 202);
const wxPoint c_HomeButton(30, 12);

const char* const c_ListShown = "Screen shown: UIIContact::ContactListScreen";
const char* const c_EditorShown = "Screen shown: UIIContact::ContactEditScreen";
const char* const c_QuestionShown = "Screen shown: UICommonCtrls::QuestionScreen";

// The keys that replace a field's whole text by `text`.
std::vector<std::string> ReplacingKeys(const std::string& text)
{
    std::vector<std::string> keys = {"End", "shift+Home", "BackSpace"};
    for (const std::string& key : KeysOf(text))
        keys.push_back(key);
    return keys;
}

class ContactsEditingProcessGuiTest : public ModemProgramGuiTest
{
protected:
    // The program started, the modem plugged, the contacts list opened
    // from the toolbar with `rows` rows drawn, no more.
    ::testing::AssertionResult OpenContacts(ProgramProcess& program, Sandbox& box, ScriptedModem& modem, int rows)
    {
        ::testing::AssertionResult plugged = StartThenPlug(program, box, modem);
        if (!plugged)
            return plugged;
        // The button looked for again before each try: the toolbar may
        // not be laid out for good when its colour first shows.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const wxPoint first = FindInToolbar(c_ContactsButton, std::chrono::milliseconds(30000));
            if (first == wxPoint(-1, -1))
                return ::testing::AssertionFailure() << "no contacts button\n" << program.Log();
            if (ClickUntil(wxPoint(first.x + 10, 12),
                           [&] { return Shows(ContactRowPicture(rows - 1), c_ContactPicture); }))
                return ShowsNow(ContactRowPicture(rows), c_ContactPicture)
                           ? ::testing::AssertionFailure() << "more rows than " << rows
                           : ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the list never showed " << rows << " rows\n" << program.Log();
    }
    // The point shows the colour at this moment (what is drawn has
    // settled: no wait for it to come).
    bool ShowsNow(const wxPoint& point, const wxColour& colour)
    {
        const std::vector<wxColour> p = Pixels(wxRect(point, wxSize(1, 1)));
        return !p.empty() && SameColour(p[0], colour, 4);
    }
    // The log comes to name the screen one more time than `before`.
    static bool ShownAgain(ProgramProcess& program, const char* screen, size_t before)
    {
        return WaitFor([&] { return Count(program.Log(), screen) > before; }, std::chrono::milliseconds(20000));
    }
    // A click at `at` until the log names `screen` once more.
    ::testing::AssertionResult ClickUntilShown(ProgramProcess& program, const wxPoint& at, const char* screen)
    {
        const size_t before = Count(program.Log(), screen);
        ::testing::AssertionResult shown = ClickUntil(at, [&] { return ShownAgain(program, screen, before); });
        if (!shown)
            shown << "; no " << screen << "\n" << program.Log();
        return shown;
    }
    // The row's editor opened by a click on its name.
    ::testing::AssertionResult EditRow(ProgramProcess& program, int row)
    {
        return ClickUntilShown(program, RowName(row), c_EditorShown);
    }
    // The editor's OK (or the OK whose corner is `corner`) drawn enabled
    // (or under the pointer), or, `on` false, disabled.
    bool OkOn(bool on = true, const wxPoint& corner = c_ContactEditOkCorner)
    {
        const wxPoint p = At(corner.x, corner.y);
        return WaitForScreen(
            wxRect(p, wxSize(1, 1)),
            [&](const ScreenShot& shot) {
                const wxColour c = shot.At(p.x, p.y);
                return on ? SameColour(c, c_ButtonEnabled, 4) || SameColour(c, c_ButtonOver, 4)
                          : SameColour(c, c_ButtonDisabled, 4);
            },
            std::chrono::milliseconds(20000));
    }
    // The phonebook as the modem holds it.
    static std::map<int, std::string> Names(ScriptedModem& modem)
    {
        std::map<int, std::string> names;
        modem.WithState([&](ModemState& st) {
            for (const auto& entry : st.phonebook)
                names[entry.first] = entry.second.name;
        });
        return names;
    }
    // The +CPBW commands the modem received.
    static std::vector<std::string> Writes(ScriptedModem& modem)
    {
        std::vector<std::string> writes;
        for (const std::string& command : modem.Commands())
            if (command.compare(0, 8, "AT+CPBW=") == 0)
                writes.push_back(command);
        return writes;
    }
};

// Three contacts at indexes 2, 4 and 7 (1 free): rows "andré Petit",
// "Bruno Roy", "Zoé Martinelli".
void ThreeContacts(ModemState& st)
{
    st.charset = "UCS2";
    st.phonebook[2] = ModemState::Contact{"0701020304", 129, "andré Petit"};
    st.phonebook[4] = ModemState::Contact{"0622222222", 129, "Bruno Roy"};
    st.phonebook[7] = ModemState::Contact{"+33612345678", 145, "Zoé Martinelli"};
}

// An edit is written over the contact's own index (the lowest free one
// is 1), its row then shows the new name; the other entries stay.
TEST_F(ContactsEditingProcessGuiTest, AnEditRewritesTheContactsOwnIndex)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState(ThreeContacts);
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(OpenContacts(program, box, modem, 3));

    ASSERT_TRUE(HasText(RowNameTail(2))) << "the long name drawn";
    ASSERT_TRUE(EditRow(program, 2));
    modem.ClearRecord();
    ASSERT_TRUE(TypeAt(c_ContactNameField, ReplacingKeys("Zed"))) << program.Log();
    ASSERT_TRUE(OkOn());
    ASSERT_TRUE(ClickUntilShown(program, c_ContactEditOk, c_ListShown));
    ASSERT_TRUE(WaitFor([&] { return !Writes(modem).empty(); }, std::chrono::milliseconds(20000)))
        << modem.ReceivedText() << "\n" << program.Log();
    const std::vector<std::string> writes = Writes(modem);
    ASSERT_EQ(1u, writes.size()) << modem.ReceivedText();
    // "Zed" in UCS2.
    EXPECT_EQ("AT+CPBW=7,\"+33612345678\",145,\"005A00650064\"", writes[0]);
    EXPECT_TRUE(WaitFor([&] { return Names(modem)[7] == "Zed"; }, std::chrono::milliseconds(20000)));
    const std::map<int, std::string> names = Names(modem);
    EXPECT_EQ(3u, names.size());
    EXPECT_EQ(0u, names.count(1)) << "written at a free index";
    // The last row (sorted last still) shows the short new name.
    EXPECT_TRUE(HasText(RowNameTail(2), false)) << program.Log();
    EXPECT_TRUE(HasText(RowNameHead(2)));
    EXPECT_TRUE(Shows(ContactRowPicture(2), c_ContactPicture));
    EXPECT_FALSE(ShowsNow(ContactRowPicture(3), c_ContactPicture)) << "a row more";
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// Delete chooses rows, Delete again asks; Yes clears both indexes and
// their rows go, the third contact stays.
TEST_F(ContactsEditingProcessGuiTest, TwoChosenContactsAreDeletedAfterTheQuestion)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState(ThreeContacts);
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(OpenContacts(program, box, modem, 3));

    modem.ClearRecord();
    ASSERT_TRUE(ClickAt(c_DeleteButton));
    // Chosen rows are drawn selected: their look changes.
    for (int row : {0, 2}) {
        const wxRect look(4 + 300, c_nContactRowTop + c_nContactRowHeight * row + 30, 40, 4);
        const std::vector<wxColour> before = SettledPixels(look);
        ASSERT_TRUE(ClickUntil(RowName(row), [&] { return Becomes(look, before, false); })) << "row " << row;
    }
    EXPECT_EQ(0u, Count(program.Log(), c_EditorShown)) << "choosing opens no editor";
    ASSERT_TRUE(ClickUntilShown(program, c_DeleteButton, c_QuestionShown));
    EXPECT_TRUE(Writes(modem).empty()) << "deleted before the answer";
    ASSERT_TRUE(ClickUntilShown(program, c_QuestionOk, c_ListShown));
    ASSERT_TRUE(WaitFor([&] { return Names(modem).size() == 1; }, std::chrono::milliseconds(20000)))
        << modem.ReceivedText() << "\n" << program.Log();
    EXPECT_EQ(1u, Names(modem).count(4));
    std::vector<std::string> writes = Writes(modem);
    std::sort(writes.begin(), writes.end());
    EXPECT_EQ((std::vector<std::string>{"AT+CPBW=2", "AT+CPBW=7"}), writes);
    EXPECT_TRUE(Leaves(ContactRowPicture(1), c_ContactPicture)) << program.Log();
    EXPECT_TRUE(Shows(ContactRowPicture(0), c_ContactPicture));
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// A double click on the new contact's OK: the first click saves and the
// list comes back; the second lands where the list's Delete is, within
// the double-click time of that change, and is not taken there: Delete
// stays on and a row's name opens its editor, as outside choosing.
TEST_F(ContactsEditingProcessGuiTest, ADoubleClickedOkDoesNotStartChoosingOnTheList)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState(ThreeContacts);
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(OpenContacts(program, box, modem, 3));

    ASSERT_TRUE(ClickUntilShown(program, c_ContactListAddButton, c_EditorShown));
    ASSERT_TRUE(TypeAt(c_ContactNameField, KeysOf("Ann"))) << program.Log();
    ASSERT_TRUE(TypeAt(c_ContactNumberField, KeysOf("0611111111"))) << program.Log();
    ASSERT_TRUE(OkOn());
    modem.ClearRecord();
    const size_t lists = Count(program.Log(), c_ListShown);
    const wxPoint ok = At(c_ContactEditOk.x, c_ContactEditOk.y);
    ASSERT_TRUE(xdo::MouseMove(ok.x, ok.y));
    ASSERT_TRUE(xdo::DoubleClick());
    ASSERT_TRUE(ShownAgain(program, c_ListShown, lists)) << program.Log();
    // The second press reached the list and was turned away there.
    EXPECT_TRUE(program.WaitForLog("Click not taken")) << program.Log();
    ASSERT_TRUE(PointerAway());
    ASSERT_TRUE(WaitFor([&] { return Names(modem).size() == 4; }, std::chrono::milliseconds(20000)))
        << modem.ReceivedText() << "\n" << program.Log();
    EXPECT_EQ(1u, Writes(modem).size()) << modem.ReceivedText();
    EXPECT_TRUE(OkOn()) << "Delete is off: choosing began\n" << program.Log();
    EXPECT_TRUE(EditRow(program, 0)) << "a row's name does not open its editor: choosing began";
    EXPECT_EQ(0u, Count(program.Log(), c_QuestionShown));
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// Delete is off while nothing can be deleted: once choosing begins until
// a row is chosen (a click on it then does nothing), and again once the
// row is no longer chosen. Escape stops choosing: Delete on, a row's name
// opens its editor. A chosen row and Delete ask about that one contact;
// No keeps it.
TEST_F(ContactsEditingProcessGuiTest, DeleteIsOffWhileNothingIsChosen)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState(ThreeContacts);
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(OpenContacts(program, box, modem, 3));

    const wxPoint corner = c_ContactEditOkCorner; // the list's Delete is there too
    ASSERT_TRUE(OkOn(true, corner)) << "Delete off with contacts to choose";
    ASSERT_TRUE(ClickAt(c_DeleteButton));
    ASSERT_TRUE(OkOn(false, corner)) << "Delete on with nothing chosen\n" << program.Log();
    ASSERT_TRUE(ClickAt(c_DeleteButton));

    const wxRect look(4 + 300, c_nContactRowTop + 30, 40, 4);
    const std::vector<wxColour> plain = SettledPixels(look);
    ASSERT_TRUE(ClickUntil(RowName(0), [&] { return Becomes(look, plain, false); }));
    EXPECT_TRUE(OkOn(true, corner)) << "Delete off with a row chosen";
    ASSERT_TRUE(ClickUntil(RowName(0), [&] { return Becomes(look, plain); }));
    EXPECT_TRUE(OkOn(false, corner)) << "Delete on once the row is no longer chosen";
    EXPECT_EQ(0u, Count(program.Log(), c_QuestionShown)) << "asked with nothing chosen";

    ASSERT_TRUE(xdo::Key("Escape"));
    EXPECT_TRUE(OkOn(true, corner)) << "still choosing after Escape";
    ASSERT_TRUE(EditRow(program, 1)) << "a row's name opens no editor after Escape";
    ASSERT_TRUE(ClickUntilShown(program, c_ContactEditCancel, c_ListShown));

    ASSERT_TRUE(ClickAt(c_DeleteButton));
    ASSERT_TRUE(OkOn(false, corner));
    ASSERT_TRUE(ClickUntil(RowName(0), [&] { return Becomes(look, plain, false); }));
    ASSERT_TRUE(OkOn(true, corner));
    modem.ClearRecord();
    ASSERT_TRUE(ClickUntilShown(program, c_DeleteButton, c_QuestionShown));
    EXPECT_EQ(1u, Count(program.Log(), c_QuestionShown));
    ASSERT_TRUE(ClickUntilShown(program, c_ErrorOk, c_ListShown)) << "No";
    EXPECT_TRUE(Writes(modem).empty()) << modem.ReceivedText();
    EXPECT_EQ(3u, Names(modem).size());
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// A SIM whose every index is taken: Add shows the memory-full error, never
// the editor, and nothing is written.
TEST_F(ContactsEditingProcessGuiTest, AFullSimOpensTheMemoryFullErrorNotTheEditor)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) {
        st.charset = "UCS2";
        st.phonebook[1] = ModemState::Contact{"0701020304", 129, "andré Petit"};
        st.phonebook[2] = ModemState::Contact{"+33612345678", 145, "Zoé Martin"};
        st.phonebookLast = 2;
    });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(OpenContacts(program, box, modem, 2));

    modem.ClearRecord();
    ASSERT_TRUE(ClickUntilShown(program, c_ContactListAddButton, c_szErrorShown));
    EXPECT_EQ(0u, Count(program.Log(), c_EditorShown)) << program.Log();
    // Back from the error: the list as it was.
    ASSERT_TRUE(ClickUntilShown(program, c_ErrorOk, c_ListShown));
    EXPECT_TRUE(Shows(ContactRowPicture(1), c_ContactPicture));
    EXPECT_EQ(0u, Count(program.Log(), c_EditorShown));
    EXPECT_TRUE(Writes(modem).empty()) << modem.ReceivedText();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// The modem refuses the write (+CME ERROR: 3): the error screen, then the
// form as typed; cancelled, back on the list the row shows its old name,
// enabled, and opens its editor again.
TEST_F(ContactsEditingProcessGuiTest, ARefusedWriteShowsTheErrorAndTheRowStaysUsable)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) {
        ThreeContacts(st);
        st.phonebookRefusals[4] = 3;
    });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(OpenContacts(program, box, modem, 3));

    ASSERT_TRUE(HasText(RowNameHead(1)));
    ASSERT_TRUE(HasText(RowNameTail(1), false)) << "\"Bruno Roy\" is short";
    ASSERT_TRUE(EditRow(program, 1));
    ASSERT_TRUE(TypeAt(c_ContactNameField, ReplacingKeys("Bruno Refused"))) << program.Log();
    ASSERT_TRUE(OkOn());
    ASSERT_TRUE(ClickAt(c_ContactEditOk));
    ASSERT_TRUE(program.WaitForLog(c_szErrorShown)) << modem.ReceivedText() << "\n" << program.Log();
    EXPECT_TRUE(Received(modem, "AT+CPBW=4,")) << modem.ReceivedText();
    EXPECT_EQ("Bruno Roy", Names(modem)[4]);

    // The form comes back as typed, OK on to save again; Cancel drops it.
    ASSERT_TRUE(ClickUntilShown(program, c_ErrorOk, c_EditorShown));
    ASSERT_TRUE(OkOn()) << program.Log();
    ASSERT_TRUE(ClickUntilShown(program, c_ContactEditCancel, c_ListShown));
    // The old name, drawn in the enabled colour (the disabled one is grey).
    EXPECT_TRUE(HasText(RowNameHead(1))) << program.Log();
    EXPECT_TRUE(HasText(RowNameTail(1), false)) << "the refused name is shown";
    const size_t editors = Count(program.Log(), c_EditorShown);
    EXPECT_TRUE(ClickUntil(RowName(1), [&] { return ShownAgain(program, c_EditorShown, editors); }))
        << "the row takes no click\n" << program.Log();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// A row's SMS button opens the compose screen addressed to the contact's
// number: the message sent carries it.
TEST_F(ContactsEditingProcessGuiTest, ARowsSendButtonComposesToTheContactsNumber)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState(ThreeContacts);
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(OpenContacts(program, box, modem, 3));

    // The context bar shows while the pointer is over the row: its last
    // button (Send) ends where the bar's last button colour does.
    const int y = c_nContactRowTop + c_nContactRowHeight + 18;
    const wxPoint rest = At(RowName(1).x, y);
    ASSERT_TRUE(xdo::MouseMove(rest.x, rest.y));
    int right = -1;
    ASSERT_TRUE(WaitForScreen(
        Screen(wxRect(4, y, 392, 1)),
        [&](const ScreenShot& shot) {
            right = -1;
            for (int x = 4 + 200; x < 4 + 392; ++x) {
                const wxPoint p = At(x, y);
                const wxColour c = shot.At(p.x, p.y);
                if (SameColour(c, c_ButtonEnabled, 4) || SameColour(c, c_ButtonOver, 4))
                    right = x;
            }
            return right > 0;
        },
        std::chrono::milliseconds(20000)))
        << "no context bar";
    const wxPoint send(right - 20, y);
    ASSERT_TRUE(ClickUntilShown(program, send, "Screen shown: UISMS::SMSAddScreen"));

    ASSERT_TRUE(TypeAt(c_ComposeTextAt, KeysOf("Hello"))) << program.Log();
    ASSERT_TRUE(HasText(c_ComposeCounter)) << "the keys were not taken";
    // OK comes on once the modem can send too, which may come after the
    // screen.
    ASSERT_TRUE(OkOn(true, c_ComposeOkCorner)) << program.Log();
    ASSERT_TRUE(ClickAt(c_ComposeOk));
    ASSERT_TRUE(WaitFor(
        [&] {
            bool sent = false;
            modem.WithState([&](ModemState& st) { sent = !st.sentPdus.empty(); });
            return sent;
        },
        std::chrono::milliseconds(30000)))
        << modem.ReceivedText() << "\n" << program.Log();
    std::vector<std::string> sent;
    modem.WithState([&](ModemState& st) { sent = st.sentPdus; });
    ASSERT_EQ(1u, sent.size());
    const std::vector<GammuAnswer> decoded = AskGammu({"decode " + sent[0]});
    ASSERT_EQ(1u, decoded.size());
    ASSERT_TRUE(decoded[0].count("number") && decoded[0].count("text")) << sent[0];
    EXPECT_EQ(L"0622222222", FromHexUtf8(decoded[0].at("number")));
    EXPECT_EQ(L"Hello", FromHexUtf8(decoded[0].at("text")));
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// A stored message from a number the SIM does not know: a click on its
// number opens the conversation; the add-contact button at the row's end
// opens the contacts editor with the number and OK off, and its Cancel
// goes back to the messages, not to the contacts list. A typed name turns
// OK on, saving writes the contact and goes back to the messages too; once
// the write ended the conversation is named there and then (the short name
// is drawn where the number was) and its add-contact button is gone, so a
// click where it was opens the conversation and writes nothing more.
TEST_F(ContactsEditingProcessGuiTest, AnUnknownSendersNumberIsAddedFromItsConversation)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) {
        st.charset = "UCS2";
        st.phonebook[1] = ModemState::Contact{"0701020304", 129, "andré Petit"};
        st.sms[1] = ModemState::Sms{0, smstest::DeliverPdu(L"+33655555555", L"Who is this")};
    });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartThenPlug(program, box, modem));
    const wxPoint messages = FindInToolbar(c_MessagesUnread, std::chrono::milliseconds(60000));
    ASSERT_NE(wxPoint(-1, -1), messages) << program.Log();
    const char* const smsList = "Screen shown: UISMS::SMSListScreen";
    ASSERT_TRUE(ClickUntilShown(program, wxPoint(messages.x + 8, 12), smsList));
    ASSERT_TRUE(HasText(c_FirstSenderTail)) << "the number is drawn in full\n" << program.Log();

    ASSERT_TRUE(ClickUntilShown(program, c_FirstSender, "Screen shown: UISMS::SMSThreadEditScreen"));
    EXPECT_EQ(0u, Count(program.Log(), c_EditorShown)) << "a click on the number opened the editor";
    ASSERT_TRUE(ClickUntilShown(program, c_BackButton, smsList));

    // Back where it came from: the messages are the last screen shown.
    auto backToMessages = [&](size_t lists) {
        return ShownAgain(program, smsList, lists) &&
               LastShown(program.Log()) == "UISMS::SMSListScreen";
    };
    ASSERT_TRUE(ClickUntilShown(program, c_FirstAddContact, c_EditorShown));
    EXPECT_TRUE(OkOn(false)) << "OK on without a name";
    size_t lists = Count(program.Log(), smsList);
    ASSERT_TRUE(ClickAt(c_ContactEditCancel));
    ASSERT_TRUE(backToMessages(lists)) << "Cancel\n" << program.Log();

    ASSERT_TRUE(ClickUntilShown(program, c_FirstAddContact, c_EditorShown));
    ASSERT_TRUE(TypeAt(c_ContactNameField, KeysOf("Al"))) << program.Log();
    ASSERT_TRUE(OkOn());
    modem.ClearRecord();
    lists = Count(program.Log(), smsList);
    ASSERT_TRUE(ClickAt(c_ContactEditOk));
    ASSERT_TRUE(backToMessages(lists)) << "OK\n" << program.Log();
    // "Al" in UCS2 at the lowest free index.
    ASSERT_TRUE(Received(modem, "AT+CPBW=2,\"+33655555555\",145,\"0041006C\""))
        << modem.ReceivedText() << "\n" << program.Log();
    ASSERT_TRUE(WaitFor([&] { return Names(modem)[2] == "Al"; }, std::chrono::milliseconds(20000)));

    // Still on the messages: the row names the contact, its icon is gone.
    EXPECT_TRUE(HasText(c_FirstAddContactIcon, false)) << "the add-contact icon stays\n" << program.Log();
    EXPECT_TRUE(HasText(c_FirstSenderTail, false)) << "the number stays\n" << program.Log();
    EXPECT_TRUE(HasText(c_FirstSenderHead)) << "no name drawn\n" << program.Log();
    EXPECT_EQ("UISMS::SMSListScreen", LastShown(program.Log()));
    // Where the icon was, a click opens the conversation; the SIM holds
    // the number once.
    size_t editors = Count(program.Log(), c_EditorShown);
    ASSERT_TRUE(ClickUntilShown(program, c_FirstAddContact, "Screen shown: UISMS::SMSThreadEditScreen"));
    EXPECT_EQ(editors, Count(program.Log(), c_EditorShown)) << "the editor opened again";
    ASSERT_TRUE(ClickUntilShown(program, c_BackButton, smsList));
    int entries = 0;
    modem.WithState([&](ModemState& st) {
        for (const auto& entry : st.phonebook)
            entries += entry.second.number == "+33655555555" ? 1 : 0;
    });
    EXPECT_EQ(1, entries) << modem.ReceivedText();
    EXPECT_EQ(1u, Writes(modem).size()) << modem.ReceivedText();

    // Shown again (by way of home), the conversation carries the name.
    ASSERT_TRUE(ClickUntilShown(program, c_HomeButton, "Screen shown: UIBrowser::MainScreen"));
    ASSERT_TRUE(ClickUntilShown(program, wxPoint(messages.x + 8, 12), smsList));
    EXPECT_TRUE(HasText(c_FirstSenderTail, false)) << "the number is still shown\n" << program.Log();
    editors = Count(program.Log(), c_EditorShown);
    ASSERT_TRUE(ClickUntilShown(program, c_FirstSender, "Screen shown: UISMS::SMSThreadEditScreen"));
    EXPECT_EQ(editors, Count(program.Log(), c_EditorShown));
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// A typed name holding a double quote, a comma and a semicolon reaches the
// modem as one well-formed write, and the SIM holds it whole.
TEST_F(ContactsEditingProcessGuiTest, ATypedNameWithQuoteCommaAndSemicolonIsOneWellFormedWrite)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState(ThreeContacts);
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(OpenContacts(program, box, modem, 3));

    modem.ClearRecord();
    ASSERT_TRUE(ClickUntilShown(program, c_ContactListAddButton, c_EditorShown));
    const std::string name = "a\"b,c;d ATH";
    ASSERT_TRUE(TypeAt(c_ContactNameField, KeysOf(name))) << program.Log();
    ASSERT_TRUE(TypeAt(c_ContactNumberField, KeysOf("0711223344"))) << program.Log();
    ASSERT_TRUE(OkOn());
    ASSERT_TRUE(ClickAt(c_ContactEditOk));
    ASSERT_TRUE(WaitFor([&] { return Names(modem).count(1) == 1; }, std::chrono::milliseconds(20000)))
        << modem.ReceivedText() << "\n" << program.Log();
    EXPECT_EQ(name, Names(modem)[1]);
    const std::vector<std::string> writes = Writes(modem);
    ASSERT_EQ(1u, writes.size()) << modem.ReceivedText();
    EXPECT_EQ("AT+CPBW=1,\"0711223344\",129,\"006100220062002C0063003B00640020004100540048\"", writes[0]);
    for (const std::string& command : modem.Commands())
        EXPECT_EQ(std::string::npos, command.find("ATH")) << command;
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

} // namespace
} // namespace kxtest
