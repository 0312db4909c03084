// The SMS screens of the staged program as a new user meets them: a
// scripted modem plugged through the real discovery path (a fake sysfs
// tree and /dev in a private mount namespace, as root) holds stored
// messages; the toolbar's messages button opens the conversations, a
// click opens one, a reply goes with Enter. Checked on the screen's pixels
// (colours of the sample pack), the modem's record, the sent PDUs read back
// with python3-gammu and the device's own preferences file read with
// sqlite3; the user's hands are xdotool's.
#include "app/SmsProgramFixture.h"

#include "support/GammuOracle.h"
#include "support/SqliteCli.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kxtest {
namespace {

// The home's messages thumbnail at (4,134) (the second of the home's
// thumbnails): its icon at (6,8), 32 by 32, and the rest of it right of
// the icon.
const wxRect c_HomeMessagesIcon(4 + 6, 134 + 8, 32, 32);
const wxRect c_HomeMessagesBesideIcon(4 + 38, 134, 340, 60);

class SmsScreensProcessGuiTest : public SmsProgramGuiTest
{
};

TEST_F(SmsScreensProcessGuiTest, StoredMessagesAreGroupedBadgedAndReadOnOpening)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugWithMessages(program, box, modem));

    const wxPoint button = FindBlinkingButton();
    ASSERT_NE(wxPoint(-1, -1), button) << "no unread overlay on the messages button\n" << program.Log();
    EXPECT_TRUE(Blinks(button)) << "the messages button does not blink";
    // The home's badge sits on its thumbnail's icon.
    ASSERT_TRUE(ClickAt(HomeButton()));
    EXPECT_TRUE(AreaShows(c_HomeMessagesIcon, c_Badge)) << "no badge on the messages icon";
    EXPECT_TRUE(AreaShows(c_HomeMessagesBesideIcon, c_Badge, false)) << "the badge away from the icon";
    ASSERT_TRUE(OpenMessages(program, button));

    // Three conversations, one a number; only the friend's has an unread
    // message: its picture and its badge.
    const int unread = RowShowing(c_UnreadPicture);
    ASSERT_GE(unread, 0) << program.Log();
    EXPECT_TRUE(WaitFor([&] { return RowsShown() == 3; }, std::chrono::milliseconds(20000)))
        << RowsShown() << " rows\n" << program.Log();
    EXPECT_TRUE(AreaShows(RowBadge(unread), c_Badge)) << "no badge on the unread conversation";
    for (int row = 0; row < 3; ++row)
        if (row != unread) {
            EXPECT_TRUE(AreaShows(RowBadge(row), c_Badge, false)) << "a badge on row " << row;
        }
    EXPECT_TRUE(Blinks(button)) << "the button stops blinking with the list shown";

    std::string file;
    ASSERT_TRUE(WaitFor([&] { return !(file = DeviceFile(program)).empty(); }, std::chrono::milliseconds(20000)))
        << ListFolder(program.UserFolder()).size() << " files in the user folder";
    ASSERT_TRUE(WaitFor([&] { return StatusOf(file, c_UnreadText) == "0"; }, std::chrono::milliseconds(20000)))
        << "the unread message's status: '" << StatusOf(file, c_UnreadText) << "'";

    // Opening the friend's conversation reads it: both messages shown, the
    // status stored, the blinking over.
    ASSERT_TRUE(OpenConversation(program, unread)) << program.Log();
    EXPECT_TRUE(AreaShows(wxRect(c_MessageMarkers.x, c_MessageMarkers.y + 44, c_MessageMarkers.width, 30),
                          c_ReceivedMarker))
        << "the conversation's second message";
    EXPECT_TRUE(WaitFor([&] { return StatusOf(file, c_UnreadText) == "1"; }, std::chrono::milliseconds(20000)))
        << "the read message's status: '" << StatusOf(file, c_UnreadText) << "'";
    EXPECT_TRUE(WaitFor([&] { return StaysUnlit(button); }, std::chrono::milliseconds(20000)))
        << "the messages button still blinks";

    ASSERT_TRUE(ClickAt(c_BackButton));
    ASSERT_TRUE(program.WaitForLog("Screen shown: UISMS::SMSListScreen")) << program.Log();
    EXPECT_TRUE(WaitFor([&] { return RowsShown() == 3 && RowShowing(c_UnreadPicture, std::chrono::milliseconds(0)) < 0; },
                        std::chrono::milliseconds(20000)))
        << "a conversation still shown unread";
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(AreaShows(RowBadge(row), c_Badge, false)) << "a badge on row " << row;
    EXPECT_TRUE(StaysUnlit(button));
    EXPECT_TRUE(Shows(button, c_MessagesPressed)) << "the button, pushed, is not drawn";

    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

TEST_F(SmsScreensProcessGuiTest, AReplyKeptAsDraftThenSentWithEnterReachesTheModemAsAPdu)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugWithMessages(program, box, modem));
    ASSERT_TRUE(OpenMessagesFromBlinkingButton(program));
    const int row = OpenUnread(program);
    ASSERT_GE(row, 0);

    // The reply typed, then the screen left: it is kept as the
    // conversation's draft and comes back with it.
    const std::string reply = "On my way, 10 min";
    ASSERT_TRUE(TypeAt(c_ReplyAt, KeysOf(reply))) << program.Log();
    EXPECT_TRUE(HasText(c_ReplyCounter)) << "no count";
    EXPECT_TRUE(ButtonOn(c_SendCorner)) << "Send stays off";
    ASSERT_TRUE(ClickAt(c_BackButton));
    std::string file;
    ASSERT_TRUE(WaitFor([&] { return !(file = DeviceFile(program)).empty(); }, std::chrono::milliseconds(20000)));
    EXPECT_TRUE(WaitFor([&] { return Drafts(file).find(reply) != std::string::npos; },
                        std::chrono::milliseconds(20000)))
        << "the draft is not stored: " << Drafts(file);
    ASSERT_TRUE(program.WaitForLog("Screen shown: UISMS::SMSListScreen")) << program.Log();
    ASSERT_TRUE(OpenConversation(program, row)) << program.Log();
    EXPECT_TRUE(FieldHoldsText(c_ReplyField)) << "the draft is not shown";

    modem.ClearRecord();
    ASSERT_TRUE(ClickAt(c_ReplyAt));
    ASSERT_TRUE(xdo::Key("End") && xdo::Key("Return"));
    ASSERT_TRUE(Received(modem, "AT+CMGS=")) << modem.ReceivedText() << "\n" << program.Log();
    ASSERT_TRUE(WaitFor([&] { return SentPdus(modem).size() == 1; }, std::chrono::milliseconds(20000)))
        << modem.ReceivedText();
    const std::string pdu = SentPdus(modem)[0];
    EXPECT_TRUE(Received(modem, "AT+CMGS=" + std::to_string(TpduOctets(pdu)) + "\r")) << modem.ReceivedText();
    const std::vector<GammuAnswer> decoded = AskGammu({"decode " + pdu});
    ASSERT_EQ(1u, decoded.size());
    EXPECT_EQ(c_Friend, FromHexUtf8(decoded[0].at("number")));
    EXPECT_EQ(FromUtf8(reply), FromHexUtf8(decoded[0].at("text")));

    // The bubble of the sent message, an empty field, no draft left.
    EXPECT_TRUE(AreaShows(c_MessageMarkers, c_SentMarker)) << "no sent message shown\n" << program.Log();
    EXPECT_TRUE(FieldHoldsText(c_ReplyField, false)) << "the field keeps the text";
    EXPECT_TRUE(WaitFor([&] { return Drafts(file).find(reply) == std::string::npos; },
                        std::chrono::milliseconds(20000)))
        << "the draft stays: " << Drafts(file);
    EXPECT_EQ(1u, SentPdus(modem).size());

    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// A device that cannot send keeps Send off whatever is typed, and Enter
// sends nothing. Each modem in a namespace of its own.
struct UnreadyCase
{
    const char* name;
    void (*change)(ModemState&);
};

const UnreadyCase c_UnreadyCases[] = {
    {"FlightMode",
     [](ModemState& st) {
         st.functionality = 4;
         st.statusBeforeRadioOff = 1;
         st.cregStatus = st.cgregStatus = st.ceregStatus = 0;
     }},
    // Registered, but naming no operator in any format.
    {"NoOperatorName", nullptr},
};

void PrintTo(const UnreadyCase& c, std::ostream* out)
{
    *out << c.name;
}

class SmsUnreadyDeviceProcessGuiTest : public SmsScreensProcessGuiTest,
                                       public ::testing::WithParamInterface<UnreadyCase>
{
};

TEST_P(SmsUnreadyDeviceProcessGuiTest, SendStaysOff)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    if (GetParam().change)
        modem.WithState(GetParam().change);
    else
        modem.On("AT+COPS?", ModemReply().Line("+COPS: 0").Ok());
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugWithMessages(program, box, modem));
    ASSERT_TRUE(OpenMessagesFromBlinkingButton(program));
    ASSERT_GE(OpenUnread(program), 0);
    ASSERT_TRUE(Shows(c_SendCorner, c_ButtonDisabled));

    modem.ClearRecord();
    ASSERT_TRUE(TypeAt(c_ReplyAt, KeysOf("not now")));
    ASSERT_TRUE(HasText(c_ReplyCounter)) << "the keys were not taken";
    ASSERT_TRUE(xdo::Key("Return"));
    EXPECT_FALSE(Received(modem, "AT+CMGS", std::chrono::milliseconds(2000))) << modem.ReceivedText();
    EXPECT_TRUE(Shows(c_SendCorner, c_ButtonDisabled));
    EXPECT_TRUE(SentPdus(modem).empty());
    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

INSTANTIATE_TEST_SUITE_P(Devices, SmsUnreadyDeviceProcessGuiTest, ::testing::ValuesIn(c_UnreadyCases),
                         [](const ::testing::TestParamInfo<UnreadyCase>& info) { return info.param.name; });

// Recipients the user typed with a quote and a command after it reach the
// modem only inside PDUs, each after its computed length: "0611" gets the
// text, "ATH" names no number and is refused by the network.
TEST_F(SmsScreensProcessGuiTest, TypedRecipientsSendNoTextOfTheUserAsACommand)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugWithMessages(program, box, modem));
    ASSERT_TRUE(OpenMessagesFromBlinkingButton(program));
    ASSERT_TRUE(ClickUntil(c_NewButton, [&] { return program.WaitForLog("Screen shown: UISMS::SMSAddScreen"); }))
        << program.Log();

    modem.ClearRecord();
    ASSERT_TRUE(TypeAt(c_RecipientsAt, KeysOf("0611\";ATH"))) << program.Log();
    ASSERT_TRUE(TypeAt(c_ComposeTextAt, KeysOf("\";ATD123;"))) << program.Log();
    ASSERT_TRUE(HasText(c_ComposeCounter)) << "the keys were not taken";
    ASSERT_TRUE(ButtonOn(c_ComposeOkCorner)) << program.Log();
    ASSERT_TRUE(ClickAt(c_ComposeOk));
    ASSERT_TRUE(program.WaitForLog("Screen shown: UICommonCtrls::ErrorScreen"))
        << modem.ReceivedText() << "\n" << program.Log();

    const std::vector<std::string> sent = SentPdus(modem);
    ASSERT_EQ(1u, sent.size()) << modem.ReceivedText();
    const std::vector<GammuAnswer> decoded = AskGammu({"decode " + sent[0]});
    ASSERT_EQ(1u, decoded.size());
    EXPECT_EQ(L"0611", FromHexUtf8(decoded[0].at("number")));
    EXPECT_EQ(L"\";ATD123;", FromHexUtf8(decoded[0].at("text")));
    std::vector<std::string> sends;
    for (const std::string& command : modem.Commands()) {
        EXPECT_EQ(std::string::npos, command.find("ATH")) << command;
        EXPECT_EQ(std::string::npos, command.find("ATD")) << command;
        if (command.compare(0, 7, "AT+CMGS") == 0)
            sends.push_back(command);
    }
    const std::vector<ModemBody> bodies = modem.Bodies();
    ASSERT_EQ(2u, sends.size()) << modem.ReceivedText();
    ASSERT_EQ(sends.size(), bodies.size());
    for (size_t i = 0; i < sends.size(); ++i)
        EXPECT_EQ("AT+CMGS=" + std::to_string(TpduOctets(bodies[i].text)), sends[i]);
    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// A new message to a typed number and to a contact picked from the SIM,
// the network refusing the contact's: the error screen, then the compose
// screen again with that recipient and the text; OK sends to it alone.
TEST_F(SmsScreensProcessGuiTest, ARefusedRecipientIsKeptForTheRetryAlone)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) {
        st.phonebook[1] = ModemState::Contact{"0622222222", 129, "Anna Martin"};
        st.phonebook[2] = ModemState::Contact{"0633333333", 129, "Bruno Petit"};
        st.smsSendRefused.insert("0622222222");
    });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugWithMessages(program, box, modem));
    wxPoint button;
    ASSERT_TRUE(OpenMessagesFromBlinkingButton(program, &button));
    const char* const compose = "Screen shown: UISMS::SMSAddScreen";
    ASSERT_TRUE(ClickUntil(c_NewButton, [&] { return program.WaitForLog(compose); })) << program.Log();

    const std::string text = "See you at 8";
    ASSERT_TRUE(TypeAt(c_RecipientsAt, KeysOf("0611111111"))) << program.Log();
    ASSERT_TRUE(TypeAt(c_ComposeTextAt, KeysOf(text))) << program.Log();
    ASSERT_TRUE(HasText(c_ComposeCounter)) << "the keys were not taken";
    // The picker lists the SIM's contacts by name: Anna's first.
    ASSERT_TRUE(ClickAt(c_AddContactButton));
    ASSERT_TRUE(program.WaitForLog("Screen shown: UISMS::SMSPickContactScreen")) << program.Log();
    ASSERT_TRUE(HasText(wxRect(c_FirstPickerRow.x - 90, c_FirstPickerRow.y - 6, 300, 12))) << "no contact listed";
    ASSERT_TRUE(ClickAt(c_FirstPickerRow));
    ASSERT_TRUE(ClickAt(c_PickerOk));
    ASSERT_TRUE(WaitFor([&] { return Count(program.Log(), compose) == 2; }, std::chrono::milliseconds(20000)))
        << program.Log();
    EXPECT_TRUE(FieldHoldsText(c_RecipientsField));
    EXPECT_TRUE(FieldHoldsText(c_ComposeTextField)) << "the text is lost on the way to the picker";

    ASSERT_TRUE(ButtonOn(c_ComposeOkCorner)) << program.Log();
    ASSERT_TRUE(ClickAt(c_ComposeOk));
    ASSERT_TRUE(program.WaitForLog("Screen shown: UICommonCtrls::ErrorScreen"))
        << modem.ReceivedText() << "\n" << program.Log();
    std::vector<std::string> sent = SentPdus(modem);
    ASSERT_EQ(1u, sent.size()) << modem.ReceivedText();
    EXPECT_TRUE(Received(modem, "AT+CMGS=" + std::to_string(TpduOctets(sent[0])) + "\r"));
    std::vector<GammuAnswer> decoded = AskGammu({"decode " + sent[0]});
    ASSERT_EQ(1u, decoded.size());
    EXPECT_EQ(L"0611111111", FromHexUtf8(decoded[0].at("number")));
    EXPECT_EQ(FromUtf8(text), FromHexUtf8(decoded[0].at("text")));

    // The error leaves for the compose screen with the refused recipient
    // and the text; the network takes it now.
    modem.WithState([](ModemState& st) { st.smsSendRefused.clear(); });
    ASSERT_TRUE(ClickUntil(c_ErrorOk, [&] {
        return WaitFor([&] { return Count(program.Log(), compose) == 3; }, std::chrono::milliseconds(10000));
    })) << program.Log();
    EXPECT_TRUE(FieldHoldsText(c_RecipientsField));
    EXPECT_TRUE(FieldHoldsText(c_ComposeTextField));
    ASSERT_TRUE(ButtonOn(c_ComposeOkCorner)) << program.Log();
    const size_t listShown = Count(program.Log(), "Screen shown: UISMS::SMSListScreen");
    // A button takes no second click within half a second of its last:
    // one more when the first came too soon.
    ASSERT_TRUE(ClickUntil(c_ComposeOk, [&] {
        return WaitFor([&] { return SentPdus(modem).size() == 2; }, std::chrono::milliseconds(5000));
    })) << modem.ReceivedText() << "\n" << program.Log();
    ASSERT_TRUE(WaitFor([&] { return Count(program.Log(), "Screen shown: UISMS::SMSListScreen") > listShown; },
                        std::chrono::milliseconds(20000)))
        << "the composition does not end\n" << program.Log();
    sent = SentPdus(modem);
    ASSERT_EQ(2u, sent.size()) << modem.ReceivedText();
    decoded = AskGammu({"decode " + sent[1]});
    ASSERT_EQ(1u, decoded.size());
    EXPECT_EQ(L"0622222222", FromHexUtf8(decoded[0].at("number")));
    EXPECT_EQ(FromUtf8(text), FromHexUtf8(decoded[0].at("text")));
    EXPECT_EQ(3u, Count(modem.ReceivedText(), "AT+CMGS=")) << "both recipients, then the refused one alone";

    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

} // namespace
} // namespace kxtest
