// The user's changes to the stored messages in the staged program:
// conversations deleted from the list's edit mode (or kept, and said so,
// when the modem does not do it), the last message of a conversation
// deleted from inside it, a new message's draft
// kept across leaving and a restart, kept drafts that the next keys add to,
// a reply the stalled modem did not send kept and sent again, and the
// warning of a full message memory. Checked on the modem's record and store (a scripted modem
// plugged through the real discovery path, as root), the sent PDUs read
// back with python3-gammu, the device's preferences file read with sqlite3,
// the program's log and the screen's pixels; the user's hands are
// xdotool's.
#include "app/SmsProgramFixture.h"

#include "support/GammuOracle.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace kxtest {
namespace {

// The list's edit mode (sms.xml): Edit at (6,4) of the screen, 80 by 20;
// in the mode, the utility bar (28 high) shown at the view's left bottom,
// its buttons laid from its left: OK first, 90 by 24. The question's OK
// (c_QuestionOk) answers yes.
const wxPoint c_EditButton(6 + 40, c_nScreenTop + 4 + 10);
const wxPoint c_ListOkCorner(4, c_nScreenTop + 222 + 4);
const wxPoint c_ListOk(45, c_nScreenTop + 222 + 12);
// The first message of a conversation: its Delete at (318,20) of the row,
// 56 by 20.
const wxPoint c_FirstMessageDelete(4 + 318 + 28, c_nScreenTop + 26 + 20 + 10);
// The conversation's Send, at (300,170), 90 by 24.
const wxPoint c_ReplySend(345, c_nScreenTop + 170 + 12);

const std::wstring c_ColleagueText = L"Meeting moved to 3";
const std::wstring c_LongText =
    L"The meeting moves to room 4 on the second floor: bring the slides, the figures of May and the list of "
    L"the suppliers we still wait for, and tell the others before noon please";

// The indexes of the messages the modem still stores.
std::vector<int> StoredSlots(ScriptedModem& modem)
{
    std::vector<int> slots;
    modem.WithState([&](ModemState& st) {
        for (const auto& slot : st.sms)
            slots.push_back(slot.first);
    });
    return slots;
}

// The indexes the modem was asked to delete, in order.
std::vector<int> DeletedSlots(ScriptedModem& modem)
{
    std::vector<int> deleted;
    for (const std::string& command : modem.Commands())
        if (command.compare(0, 8, "AT+CMGD=") == 0)
            deleted.push_back(std::atoi(command.c_str() + 8));
    return deleted;
}

class SmsEditingProcessGuiTest : public SmsProgramGuiTest
{
};

// The colleague's conversation (a message, and one of two stored parts,
// both unread) chosen in the edit mode, OK, Yes: the modem deletes each of
// its three slots once, the others stay; its row and its data go.
TEST_F(SmsEditingProcessGuiTest, ADeletedConversationTakesEveryStoredPartFromTheModem)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    const std::vector<std::string> parts = smstest::DeliverParts(c_Colleague, c_LongText, 7, 2, Minute(50));
    ASSERT_EQ(2u, parts.size());
    modem.WithState([&](ModemState& st) {
        st.sms[1] = ModemState::Sms{1, smstest::DeliverPdu(c_Friend, L"Are you coming tonight", 0, 0, 0, Minute(10))};
        st.sms[2] = ModemState::Sms{0, smstest::DeliverPdu(c_Colleague, c_ColleagueText, 0, 0, 0, Minute(20))};
        st.sms[3] = ModemState::Sms{1, smstest::DeliverPdu(c_Shop, L"Parcel delivered", 0, 0, 0, Minute(30))};
        st.sms[5] = ModemState::Sms{0, parts[0]};
        st.sms[6] = ModemState::Sms{0, parts[1]};
    });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartThenPlug(program, box, modem));
    wxPoint button;
    ASSERT_TRUE(OpenMessagesFromBlinkingButton(program, &button));
    ASSERT_TRUE(WaitFor([&] { return RowsShown() == 3; }, std::chrono::milliseconds(20000)))
        << RowsShown() << " rows\n" << program.Log();
    const int row = RowShowing(c_UnreadPicture);
    ASSERT_GE(row, 0) << program.Log();
    std::string file;
    ASSERT_TRUE(WaitFor([&] { return !(file = DeviceFile(program)).empty(); }, std::chrono::milliseconds(20000)));
    ASSERT_TRUE(WaitFor([&] { return StatusOf(file, c_ColleagueText) == "0"; }, std::chrono::milliseconds(20000)))
        << "the colleague's message is not stored";

    // The edit mode shows the utility bar, OK off until a row is chosen.
    modem.ClearRecord();
    ASSERT_TRUE(ClickUntil(c_EditButton, [&] { return Shows(c_ListOkCorner, c_ButtonDisabled); })) << program.Log();
    ASSERT_TRUE(ClickAt(RowText(row)));
    ASSERT_TRUE(ButtonOn(c_ListOkCorner)) << "OK stays off with a conversation chosen\n" << program.Log();
    EXPECT_TRUE(DeletedSlots(modem).empty()) << "deleted before the question";
    ASSERT_TRUE(ClickUntil(c_ListOk, [&] {
        return program.WaitForLog("Screen shown: UICommonCtrls::QuestionScreen", std::chrono::milliseconds(5000));
    })) << program.Log();
    EXPECT_TRUE(DeletedSlots(modem).empty()) << "deleted before the answer";
    ASSERT_TRUE(Shows(c_QuestionOkCorner, c_ButtonEnabled)) << program.Log();
    ASSERT_TRUE(ClickAt(c_QuestionOk));

    EXPECT_TRUE(WaitFor([&] { return StoredSlots(modem) == std::vector<int>{1, 3}; }, std::chrono::milliseconds(20000)))
        << modem.ReceivedText() << "\n" << program.Log();
    std::vector<int> deleted = DeletedSlots(modem);
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ((std::vector<int>{2, 5, 6}), deleted) << modem.ReceivedText();
    EXPECT_TRUE(WaitFor([&] { return RowsShown() == 2; }, std::chrono::milliseconds(20000)))
        << RowsShown() << " rows\n" << program.Log();
    EXPECT_LT(RowShowing(c_UnreadPicture, std::chrono::milliseconds(0)), 0) << "the deleted conversation still shown";
    EXPECT_TRUE(WaitFor([&] { return StatusOf(file, c_ColleagueText).empty(); }, std::chrono::milliseconds(20000)))
        << "the deleted message's data stays";
    EXPECT_TRUE(WaitFor([&] { return StaysUnlit(button); }, std::chrono::milliseconds(20000)))
        << "the messages button blinks for deleted messages";

    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// The colleague's conversation deleted while the modem leaves the SIM's
// selection unanswered: no slot is deleted, the error screen says so and
// its OK leads back to the list, which still shows the conversation, whose
// data stays.
TEST_F(SmsEditingProcessGuiTest, AConversationTheModemDidNotDeleteStaysAndTheUserIsTold)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([&](ModemState& st) {
        st.sms[1] = ModemState::Sms{1, smstest::DeliverPdu(c_Friend, L"Are you coming tonight", 0, 0, 0, Minute(10))};
        st.sms[2] = ModemState::Sms{0, smstest::DeliverPdu(c_Colleague, c_ColleagueText, 0, 0, 0, Minute(20))};
    });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartThenPlug(program, box, modem));
    ASSERT_TRUE(OpenMessagesFromBlinkingButton(program));
    ASSERT_TRUE(WaitFor([&] { return RowsShown() == 2; }, std::chrono::milliseconds(20000)))
        << RowsShown() << " rows\n" << program.Log();
    const int row = RowShowing(c_UnreadPicture);
    ASSERT_GE(row, 0) << program.Log();
    std::string file;
    ASSERT_TRUE(WaitFor([&] { return !(file = DeviceFile(program)).empty(); }, std::chrono::milliseconds(20000)));
    ASSERT_TRUE(WaitFor([&] { return StatusOf(file, c_ColleagueText) == "0"; }, std::chrono::milliseconds(20000)))
        << "the colleague's message is not stored";

    modem.On("AT+CPMS=\"SM\",\"SM\",\"SM\"", ModemReply());
    modem.ClearRecord();
    ASSERT_TRUE(ClickUntil(c_EditButton, [&] { return Shows(c_ListOkCorner, c_ButtonDisabled); })) << program.Log();
    ASSERT_TRUE(ClickAt(RowText(row)));
    ASSERT_TRUE(ButtonOn(c_ListOkCorner)) << program.Log();
    ASSERT_TRUE(ClickUntil(c_ListOk, [&] {
        return program.WaitForLog("Screen shown: UICommonCtrls::QuestionScreen", std::chrono::milliseconds(5000));
    })) << program.Log();
    ASSERT_TRUE(Shows(c_QuestionOkCorner, c_ButtonEnabled)) << program.Log();
    ASSERT_TRUE(ClickAt(c_QuestionOk));

    ASSERT_TRUE(program.WaitForLog("Screen shown: UICommonCtrls::ErrorScreen", std::chrono::milliseconds(20000)))
        << modem.ReceivedText() << "\n" << program.Log();
    const size_t lists = Count(program.Log(), "Screen shown: UISMS::SMSListScreen");
    EXPECT_NE(std::string::npos, program.Log().find("The modem did not delete every message")) << program.Log();
    EXPECT_TRUE(Received(modem, "AT+CPMS=\"SM\",\"SM\",\"SM\"\r")) << modem.ReceivedText();
    EXPECT_TRUE(DeletedSlots(modem).empty()) << modem.ReceivedText();
    EXPECT_EQ((std::vector<int>{1, 2}), StoredSlots(modem));
    ASSERT_TRUE(ClickUntil(c_ErrorOk, [&] {
        return WaitFor([&] { return Count(program.Log(), "Screen shown: UISMS::SMSListScreen") > lists; },
                       std::chrono::milliseconds(10000));
    })) << program.Log();
    EXPECT_TRUE(WaitFor([&] { return RowsShown() == 2; }, std::chrono::milliseconds(20000)))
        << RowsShown() << " rows\n" << program.Log();
    EXPECT_GE(RowShowing(c_UnreadPicture), 0) << "the conversation the modem kept is not shown";
    EXPECT_EQ("0", StatusOf(file, c_ColleagueText)) << "the kept message's data is gone";

    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// The only message of a conversation deleted from inside it, after the
// question: the modem deletes its slot alone, the conversation screen
// gives way to the list, which lists the other conversation only.
TEST_F(SmsEditingProcessGuiTest, DeletingTheLastMessageOfAConversationReturnsToTheList)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([&](ModemState& st) {
        st.sms[1] = ModemState::Sms{1, smstest::DeliverPdu(c_Shop, L"Parcel delivered", 0, 0, 0, Minute(30))};
        st.sms[4] = ModemState::Sms{0, smstest::DeliverPdu(c_Colleague, c_ColleagueText, 0, 0, 0, Minute(20))};
    });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartThenPlug(program, box, modem));
    ASSERT_TRUE(OpenMessagesFromBlinkingButton(program));
    ASSERT_TRUE(WaitFor([&] { return RowsShown() == 2; }, std::chrono::milliseconds(20000)))
        << RowsShown() << " rows\n" << program.Log();
    ASSERT_GE(OpenUnread(program), 0);
    const size_t lists = Count(program.Log(), "Screen shown: UISMS::SMSListScreen");

    modem.ClearRecord();
    ASSERT_TRUE(ClickUntil(c_FirstMessageDelete, [&] {
        return program.WaitForLog("Screen shown: UICommonCtrls::QuestionScreen", std::chrono::milliseconds(5000));
    })) << "the message row has no working Delete\n" << program.Log();
    EXPECT_TRUE(DeletedSlots(modem).empty()) << "deleted before the answer";
    ASSERT_TRUE(Shows(c_QuestionOkCorner, c_ButtonEnabled)) << program.Log();
    ASSERT_TRUE(ClickAt(c_QuestionOk));

    EXPECT_TRUE(WaitFor([&] { return StoredSlots(modem) == std::vector<int>{1}; }, std::chrono::milliseconds(20000)))
        << modem.ReceivedText() << "\n" << program.Log();
    EXPECT_EQ(std::vector<int>{4}, DeletedSlots(modem)) << modem.ReceivedText();
    EXPECT_TRUE(WaitFor([&] { return Count(program.Log(), "Screen shown: UISMS::SMSListScreen") > lists; },
                        std::chrono::milliseconds(20000)))
        << "the emptied conversation stays shown\n" << program.Log();
    EXPECT_TRUE(WaitFor([&] { return RowsShown() == 1; }, std::chrono::milliseconds(20000)))
        << RowsShown() << " rows\n" << program.Log();

    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// A new message typed, then the user goes elsewhere: the recipients and
// the text come back in the compose screen, after a restart of the
// program too; sent, the draft is gone and compose opens empty.
TEST_F(SmsEditingProcessGuiTest, AComposeDraftSurvivesLeavingAndARestartUntilSent)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugWithMessages(program, box, modem));
    wxPoint button;
    ASSERT_TRUE(OpenMessagesFromBlinkingButton(program, &button));
    const char* const compose = "Screen shown: UISMS::SMSAddScreen";
    ASSERT_TRUE(ClickUntil(c_NewButton, [&] { return program.WaitForLog(compose); })) << program.Log();
    const std::string number = "0611111111";
    const std::string text = "Bring the cake, not the candles";
    ASSERT_TRUE(TypeAt(c_RecipientsAt, KeysOf(number))) << program.Log();
    ASSERT_TRUE(TypeAt(c_ComposeTextAt, KeysOf(text))) << program.Log();
    ASSERT_TRUE(HasText(c_ComposeCounter)) << "the keys were not taken";
    std::string file;
    ASSERT_TRUE(WaitFor([&] { return !(file = DeviceFile(program)).empty(); }, std::chrono::milliseconds(20000)));
    ASSERT_TRUE(WaitFor([&] { return Drafts(file).find(text) != std::string::npos; }, std::chrono::milliseconds(20000)))
        << "the draft is not stored: " << Drafts(file);
    EXPECT_NE(std::string::npos, Drafts(file).find(number)) << "the recipients are not kept: " << Drafts(file);

    // Elsewhere and back: compose opens with both.
    ASSERT_TRUE(OpenSettings()) << program.Log();
    ASSERT_TRUE(ClickUntil(wxPoint(button.x + 8, 12), [&] {
        return WaitFor([&] { return RowsShown() > 0; }, std::chrono::milliseconds(10000));
    })) << program.Log();
    ASSERT_TRUE(ClickUntil(c_NewButton, [&] {
        return WaitFor([&] { return Count(program.Log(), compose) == 2; }, std::chrono::milliseconds(10000));
    })) << program.Log();
    EXPECT_TRUE(FieldHoldsText(c_RecipientsField)) << "the recipients are lost on leaving";
    EXPECT_TRUE(FieldHoldsText(c_ComposeTextField)) << "the text is lost on leaving";

    // A restart: the same device, the same draft.
    ASSERT_EQ(0, program.Terminate()) << program.Output();
    std::remove((m_Runtime.Path() + "/" + c_szLogFile).c_str());
    ASSERT_TRUE(StartShown(program));
    ASSERT_TRUE(OpenSettings()) << program.Log();
    ASSERT_TRUE(OpenMessagesFromBlinkingButton(program, &button)) << "the device is not found again";
    ASSERT_TRUE(ClickUntil(c_NewButton, [&] { return program.WaitForLog(compose); })) << program.Log();
    EXPECT_TRUE(FieldHoldsText(c_RecipientsField)) << "the recipients are lost on restart";
    EXPECT_TRUE(FieldHoldsText(c_ComposeTextField)) << "the text is lost on restart";

    // Sent as restored: the whole text to the number, the draft cleared.
    modem.ClearRecord();
    ASSERT_TRUE(ButtonOn(c_ComposeOkCorner)) << program.Log();
    ASSERT_TRUE(ClickUntil(c_ComposeOk, [&] {
        return WaitFor([&] { return SentPdus(modem).size() == 1; }, std::chrono::milliseconds(5000));
    })) << modem.ReceivedText() << "\n" << program.Log();
    const std::vector<GammuAnswer> decoded = AskGammu({"decode " + SentPdus(modem)[0]});
    ASSERT_EQ(1u, decoded.size());
    EXPECT_EQ(FromUtf8(number), FromHexUtf8(decoded[0].at("number")));
    EXPECT_EQ(FromUtf8(text), FromHexUtf8(decoded[0].at("text")));
    EXPECT_TRUE(WaitFor([&] { return Drafts(file).find(text) == std::string::npos; }, std::chrono::milliseconds(20000)))
        << "the draft stays: " << Drafts(file);
    ASSERT_TRUE(program.WaitForLog("Screen shown: UISMS::SMSListScreen")) << program.Log();
    ASSERT_TRUE(WaitFor([&] { return Count(program.Log(), "Screen shown: UISMS::SMSListScreen") == 2; },
                        std::chrono::milliseconds(20000)))
        << "the composition does not end\n" << program.Log();
    ASSERT_TRUE(ClickUntil(c_NewButton, [&] {
        return WaitFor([&] { return Count(program.Log(), compose) == 2; }, std::chrono::milliseconds(10000));
    })) << program.Log();
    EXPECT_TRUE(FieldHoldsText(c_RecipientsField, false)) << "the sent recipients come back";
    EXPECT_TRUE(FieldHoldsText(c_ComposeTextField, false)) << "the sent text comes back";
    EXPECT_EQ(1u, SentPdus(modem).size());

    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// A kept draft opens with the caret after it: keys typed at once, without
// a click, add to it. The screen gives the focus itself: to the reply
// field of a conversation, to the text of a new message (kept alone, then
// with its recipients, which stay as they were).
TEST_F(SmsEditingProcessGuiTest, AKeptDraftTakesTheFirstKeysAfterIt)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugWithMessages(program, box, modem));
    wxPoint button;
    ASSERT_TRUE(OpenMessagesFromBlinkingButton(program, &button));
    std::string file;
    ASSERT_TRUE(WaitFor([&] { return !(file = DeviceFile(program)).empty(); }, std::chrono::milliseconds(20000)));
    auto kept = [&](const std::string& text) {
        return WaitFor([&] { return Drafts(file).find(text) != std::string::npos; }, std::chrono::milliseconds(20000));
    };
    auto type = [&](const std::string& text) {
        for (const std::string& key : KeysOf(text))
            if (!xdo::Key(key))
                return false;
        return true;
    };

    // The conversation's reply, kept on leaving.
    const int row = OpenUnread(program);
    ASSERT_GE(row, 0);
    ASSERT_TRUE(TypeAt(c_ReplyAt, KeysOf("Draft text here"))) << program.Log();
    ASSERT_TRUE(ClickAt(c_BackButton));
    ASSERT_TRUE(kept("Draft text here")) << Drafts(file);
    ASSERT_TRUE(program.WaitForLog("Screen shown: UISMS::SMSListScreen")) << program.Log();
    ASSERT_TRUE(OpenConversation(program, row)) << program.Log();
    ASSERT_TRUE(FieldHoldsText(c_ReplyField)) << "the draft is not shown";
    ASSERT_TRUE(type(" more"));
    const size_t lists = Count(program.Log(), "Screen shown: UISMS::SMSListScreen");
    ASSERT_TRUE(ClickUntil(c_BackButton, [&] {
        return WaitFor([&] { return Count(program.Log(), "Screen shown: UISMS::SMSListScreen") > lists; },
                       std::chrono::milliseconds(10000));
    })) << program.Log();
    EXPECT_TRUE(kept("Draft text here more")) << Drafts(file);

    // A new message's text, then its recipients, each found again after
    // going elsewhere.
    const char* const compose = "Screen shown: UISMS::SMSAddScreen";
    auto reopen = [&] {
        const size_t before = Count(program.Log(), compose);
        ::testing::AssertionResult opened = OpenSettings();
        if (opened)
            opened = ClickUntil(wxPoint(button.x + 8, 12), [&] {
                return WaitFor([&] { return RowsShown() > 0; }, std::chrono::milliseconds(10000));
            });
        if (opened)
            opened = ClickUntil(c_NewButton, [&] {
                return WaitFor([&] { return Count(program.Log(), compose) > before; },
                               std::chrono::milliseconds(10000));
            });
        return opened;
    };
    ASSERT_TRUE(reopen()) << program.Log();
    ASSERT_TRUE(TypeAt(c_ComposeTextAt, KeysOf("Bring the cake"))) << program.Log();
    ASSERT_TRUE(kept("Bring the cake")) << Drafts(file);
    ASSERT_TRUE(reopen()) << program.Log();
    ASSERT_TRUE(FieldHoldsText(c_ComposeTextField)) << "the draft is not shown";
    ASSERT_TRUE(type(" now"));
    EXPECT_TRUE(kept("Bring the cake now")) << Drafts(file);

    ASSERT_TRUE(TypeAt(c_RecipientsAt, KeysOf("0611111111"))) << program.Log();
    ASSERT_TRUE(kept("0611111111")) << Drafts(file);
    ASSERT_TRUE(reopen()) << program.Log();
    ASSERT_TRUE(FieldHoldsText(c_RecipientsField)) << "the recipients are not shown";
    ASSERT_TRUE(type(" please"));
    EXPECT_TRUE(kept("=Bring the cake now please\n")) << Drafts(file);
    EXPECT_TRUE(kept("=0611111111\n")) << Drafts(file);

    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// The modem stalls as the reply goes (its length gets no answer): the
// error shows, its OK leads back to the conversation with the reply still
// in the box and kept as its draft; sent again, it reaches the modem and
// box and draft are clear.
TEST_F(SmsEditingProcessGuiTest, AReplyTheModemLeavesUnansweredIsToldAndSentAgain)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(PlugWithMessages(program, box, modem));
    ASSERT_TRUE(OpenMessagesFromBlinkingButton(program));
    std::string file;
    ASSERT_TRUE(WaitFor([&] { return !(file = DeviceFile(program)).empty(); }, std::chrono::milliseconds(20000)));
    ASSERT_GE(OpenUnread(program), 0);
    const char* const conversation = "Screen shown: UISMS::SMSThreadEditScreen";
    const char* const error = "Screen shown: UICommonCtrls::ErrorScreen";

    const std::string reply = "Stuck in traffic";
    modem.OnMatch("AT\\+CMGS=\\d+", ModemReply(), 1);
    modem.ClearRecord();
    ASSERT_TRUE(TypeAt(c_ReplyAt, KeysOf(reply))) << program.Log();
    ASSERT_TRUE(xdo::Key("Return"));
    ASSERT_TRUE(program.WaitForLog(error, std::chrono::milliseconds(60000)))
        << "the failed reply is not told\n" << modem.ReceivedText() << "\n" << program.Log();
    EXPECT_NE(std::string::npos, Drafts(file).find(reply)) << "the reply is not kept: " << Drafts(file);
    EXPECT_TRUE(SentPdus(modem).empty());
    const size_t shown = Count(program.Log(), conversation);
    ASSERT_TRUE(ClickUntil(c_ErrorOk, [&] {
        return WaitFor([&] { return Count(program.Log(), conversation) > shown; }, std::chrono::milliseconds(10000));
    })) << program.Log();
    EXPECT_TRUE(FieldHoldsText(c_ReplyField)) << "the reply left the box";

    ASSERT_TRUE(ButtonOn(c_SendCorner)) << program.Log();
    ASSERT_TRUE(ClickUntil(c_ReplySend, [&] {
        return WaitFor([&] { return SentPdus(modem).size() == 1; }, std::chrono::milliseconds(10000));
    })) << modem.ReceivedText() << "\n" << program.Log();
    const std::vector<GammuAnswer> decoded = AskGammu({"decode " + SentPdus(modem)[0]});
    ASSERT_EQ(1u, decoded.size());
    EXPECT_EQ(FromUtf8(reply), FromHexUtf8(decoded[0].at("text")));
    EXPECT_TRUE(
        WaitFor([&] { return Drafts(file).find(reply) == std::string::npos; }, std::chrono::milliseconds(20000)))
        << "the sent reply stays the draft: " << Drafts(file);
    EXPECT_TRUE(FieldHoldsText(c_ReplyField, false)) << "the sent reply stays in the box";
    EXPECT_EQ(1u, Count(program.Log(), error)) << program.Log();

    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

// The SIM's message memory of 20, full or with a slot free, on a modem
// with no memory of its own or with one (empty): the warning comes on each
// entry into the messages while no memory has room, never otherwise.
struct MemoryCase
{
    const char* name;
    std::vector<std::string> memories;
    int stored;
    bool warned;
};

const MemoryCase c_MemoryCases[] = {
    {"SimOnlyFull", {"SM"}, 20, true},
    {"SimOnlyOneSlotFree", {"SM"}, 19, false},
    {"SimFullDeviceEmpty", {"SM", "ME"}, 20, false},
};

void PrintTo(const MemoryCase& c, std::ostream* out)
{
    *out << c.name;
}

class SmsMemoryProcessGuiTest : public SmsProgramGuiTest, public ::testing::WithParamInterface<MemoryCase>
{
protected:
    // The messages entered from the toolbar's button at `button`: the
    // list or the warning shown once more than `before` times in all.
    ::testing::AssertionResult Enter(ProgramProcess& program, const wxPoint& button, size_t before)
    {
        return ClickUntil(wxPoint(button.x + 8, 12), [&] {
            return WaitFor([&] { return Entries(program) > before; }, std::chrono::milliseconds(10000));
        });
    }
    static size_t Entries(const ProgramProcess& program)
    {
        const std::string log = program.Log();
        return Count(log, "Screen shown: UISMS::SMSListScreen") + Count(log, c_Warning);
    }
    static constexpr const char* c_Warning = "Screen shown: UICommonCtrls::ErrorScreen";
};

TEST_P(SmsMemoryProcessGuiTest, WarnsOnEachEntryWhileFull)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    const std::wstring senders[] = {c_Friend, c_Colleague, c_Shop};
    modem.WithState([&](ModemState& st) {
        st.smsMemoriesKnown = GetParam().memories;
        for (int i = 1; i <= GetParam().stored; ++i)
            st.sms[i] = ModemState::Sms{i == 1 ? 0 : 1,
                                        smstest::DeliverPdu(senders[i % 3], L"Note " + std::to_wstring(i), 0, 0, 0,
                                                            Minute(i))};
    });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartThenPlug(program, box, modem));
    const wxPoint button = FindBlinkingButton();
    ASSERT_NE(wxPoint(-1, -1), button) << program.Log();

    for (size_t entry = 1; entry <= 2; ++entry) {
        SCOPED_TRACE("entry " + std::to_string(entry));
        if (entry > 1) {
            ASSERT_TRUE(OpenSettings()) << program.Log();
        }
        const size_t warnings = Count(program.Log(), c_Warning);
        ASSERT_TRUE(Enter(program, button, Entries(program))) << program.Log();
        if (GetParam().warned) {
            ASSERT_TRUE(WaitFor([&] { return Count(program.Log(), c_Warning) == warnings + 1; },
                                std::chrono::milliseconds(20000)))
                << "no warning\n" << program.Log();
            // Its OK leads on to the conversations.
            ASSERT_TRUE(ClickUntil(c_ErrorOk, [&] {
                return WaitFor([&] { return RowsShown() > 0; }, std::chrono::milliseconds(10000));
            })) << program.Log();
        } else {
            ASSERT_TRUE(WaitFor([&] { return RowsShown() > 0; }, std::chrono::milliseconds(20000))) << program.Log();
            EXPECT_FALSE(program.WaitForLog(c_Warning, std::chrono::milliseconds(3000))) << program.Log();
        }
        EXPECT_EQ(GetParam().warned ? entry : 0, Count(program.Log(), c_Warning)) << program.Log();
    }

    EXPECT_TRUE(program.Process().Running()) << program.Output();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

INSTANTIATE_TEST_SUITE_P(SimMemory, SmsMemoryProcessGuiTest, ::testing::ValuesIn(c_MemoryCases),
                         [](const ::testing::TestParamInfo<MemoryCase>& info) { return info.param.name; });

} // namespace
} // namespace kxtest
