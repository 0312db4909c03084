// The contacts plug-in in the staged program, as a new user meets it: a
// scripted modem plugged through the real discovery path with two contacts
// on its SIM (names in UCS2); the toolbar's contacts button opens the list
// read from the SIM, the search keeps the names holding "an", and a
// contact added through the editor with a number typed with blanks and
// dashes is written by +CPBW at the lowest free index with its name in
// UCS2, its row then shown. Clicks and keys through xdotool; the rows told
// by their pictures' pixels, the write by the modem's record.
#include "app/ModemProgramFixture.h"

namespace kxtest {
namespace {

// Dashboard coordinates: the first two rows' pictures, the search field.
const wxPoint c_FirstRowPicture(22, c_nScreenTop + 28 + 18);
const wxPoint c_SecondRowPicture(22, c_nScreenTop + 28 + 36 + 18);
const wxPoint c_SearchField(116, c_nScreenTop + 4 + 10);

class ContactsProcessGuiTest : public ModemProgramGuiTest
{
};

TEST_F(ContactsProcessGuiTest, TheSimIsListedSearchedAndAContactAddedWithATypedNumber)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) {
        st.charset = "UCS2";
        st.phonebook[1] = ModemState::Contact{"+33612345678", 145, "Zoé Martin"};
        st.phonebook[2] = ModemState::Contact{"0701020304", 129, "andré Petit"};
    });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartThenPlug(program, box, modem));
    // The button's colour, its first pixel the top left corner, looked for
    // again before each try: the toolbar may not be laid out for good when
    // the colour first shows.
    bool listed = false;
    for (int attempt = 0; attempt < 3 && !listed; ++attempt) {
        const wxPoint first = FindInToolbar(c_ContactsButton, std::chrono::milliseconds(30000));
        ASSERT_NE(wxPoint(-1, -1), first) << program.Log();
        listed = ClickUntil(wxPoint(first.x + 10, 12), [&] { return Shows(c_SecondRowPicture, c_ContactPicture); });
    }
    ASSERT_TRUE(listed) << program.Log();
    EXPECT_TRUE(Received(modem, "AT+CPBR="));

    ASSERT_TRUE(TypeAt(c_SearchField, {"A", "N"}));
    EXPECT_TRUE(Leaves(c_SecondRowPicture, c_ContactPicture)) << "one name holds \"an\"\n" << program.Log();
    EXPECT_TRUE(Shows(c_FirstRowPicture, c_ContactPicture));

    ASSERT_TRUE(ClickAt(c_ContactListAddButton));
    ASSERT_TRUE(TypeAt(c_ContactNameField, {"A", "n", "n", "a", "space", "shift+udiaeresis", "n", "a", "l"}))
        << program.Log();
    ASSERT_TRUE(TypeAt(c_ContactNumberField, {"0", "6", "space", "1", "2", "minus", "3", "4", "space", "5", "6",
                                              "space", "7", "8"}));
    ASSERT_TRUE(ClickAt(c_ContactEditOk));
    EXPECT_TRUE(Received(modem, "AT+CPBW=3,\"0612345678\",129,\"0041006E006E0061002000DC006E0061006C\""))
        << modem.ReceivedText() << "\n" << program.Log();
    EXPECT_TRUE(Shows(c_SecondRowPicture, c_ContactPicture)) << "the new row, under the search";
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

} // namespace
} // namespace kxtest
