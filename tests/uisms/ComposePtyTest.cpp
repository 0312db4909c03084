// The compose, conversation and delete controllers on a real device over
// the scripted modem: one message per recipient with the refused ones kept
// for the retry, sent PDUs read back with python3-gammu, a composition
// that follows only its own batch, typed recipients that reach the modem
// only inside a PDU, and deletions (one +CMGD per stored part) that close
// the open conversation only when it is the one emptied, or keep what the
// modem kept and say so.
#include "SmsUiRoad.h"

#include "support/GammuOracle.h"

#include <algorithm>
#include <regex>

using namespace uismstest;
using UISMS::SMSThreadPtr;

namespace {

const std::wstring c_Friend = L"+33612345678";
const std::wstring c_Colleague = L"+33799999999";
const std::wstring c_Silent = L"+33155555555";

smstest::Stamp At(int minute)
{
    smstest::Stamp stamp;
    stamp.minute = minute;
    return stamp;
}

unsigned int SlotOf(UISMS::SMSThreadAdapterController& controller, const std::wstring& number)
{
    const std::vector<SMSThreadPtr> threads = controller.GetThreads();
    for (size_t slot = 0; slot < threads.size(); ++slot)
        if (threads[slot] && threads[slot]->HasEqualPhoneNumber(number))
            return static_cast<unsigned int>(slot);
    return UISMS::SMSThreadAdapterController::c_uNoSlot;
}

std::vector<std::wstring> NumbersOf(UISMS::AddNewSMSController& add)
{
    std::vector<std::wstring> numbers;
    for (const UISMS::AddNewSMSController::Recipient& recipient : add.GetRecipients())
        numbers.push_back(recipient.second);
    return numbers;
}

std::vector<std::string> SentPdus(SmsUiRoad& road)
{
    std::vector<std::string> sent;
    road.modem.WithState([&](kxtest::ModemState& st) { sent = st.sentPdus; });
    return sent;
}

size_t CountPrefix(const std::vector<std::string>& commands, const std::string& prefix)
{
    return std::count_if(commands.begin(), commands.end(),
                         [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

struct Composition
{
    UISMS::SMSThreadAdapterControllerPtr controller;
    UISMS::AddNewSMSControllerPtr add;
};

Composition Compose(SmsUiRoad& road, const std::vector<TString<wchar_t>>& numbers, const std::wstring& text)
{
    Composition c;
    c.controller = road.Controller();
    if (!c.controller)
        return c;
    c.controller->DoAddMessage(numbers);
    c.add = c.controller->GetAddController();
    if (c.add)
        c.add->SetMessage(text);
    return c;
}

TEST(ComposePtyTest, EveryRecipientGetsItsMessageAndARefusedOneStaysForTheRetry)
{
    SmsUiRoad road;
    ASSERT_TRUE(road.Plug(L"KX-SMSAT-NOLOOP"));
    road.modem.WithState([](kxtest::ModemState& st) { st.smsSendRefused.insert("0622222222"); });
    Composition c = Compose(road, {L"0611111111", L" 0622222222\n", L"0633333333", L"0611111111"}, L" see you at 8\r\n");
    ASSERT_TRUE(c.add);
    EXPECT_EQ((std::vector<std::wstring>{L"0611111111", L"0622222222", L"0633333333"}), NumbersOf(*c.add));
    EXPECT_EQ(L"see you at 8", std::wstring(c.add->GetMessage()));

    c.add->doFlush();
    ASSERT_TRUE(kxtest::WaitFor([&] { return !c.add->GetErrorDelegate().IsNull(); }));
    EXPECT_EQ((std::vector<std::wstring>{L"0622222222"}), NumbersOf(*c.add));
    EXPECT_EQ(L"see you at 8", std::wstring(c.add->GetMessage()));
    EXPECT_EQ(c.add.get(), c.controller->GetAddController().get()) << "kept for the retry";

    const std::vector<std::string> sent = SentPdus(road);
    ASSERT_EQ(2u, sent.size());
    const std::vector<kxtest::GammuAnswer> decoded = kxtest::AskGammu({"decode " + sent[0], "decode " + sent[1]});
    ASSERT_EQ(2u, decoded.size());
    EXPECT_EQ(L"0611111111", kxtest::FromHexUtf8(decoded[0].at("number")));
    EXPECT_EQ(L"0633333333", kxtest::FromHexUtf8(decoded[1].at("number")));
    for (const kxtest::GammuAnswer& answer : decoded)
        EXPECT_EQ(L"see you at 8", kxtest::FromHexUtf8(answer.at("text")));

    // The retry goes to the refused recipient alone and ends the
    // composition.
    road.modem.WithState([](kxtest::ModemState& st) { st.smsSendRefused.clear(); });
    c.add->doFlush();
    ASSERT_TRUE(kxtest::WaitFor([&] { return c.controller->GetAddController().IsNull(); }));
    const std::vector<std::string> after = SentPdus(road);
    ASSERT_EQ(3u, after.size());
    EXPECT_EQ(L"0622222222", kxtest::FromHexUtf8(kxtest::AskGammu({"decode " + after[2]})[0].at("number")));
    EXPECT_TRUE(c.add->GetMessage().empty());
}

// After a failed send the compose screen takes the failed recipients back;
// the operations that follow (a refused delete reporting an error without
// a message, a delete that succeeds) must neither end the composition as
// sent nor report the send failed again.
TEST(ComposePtyTest, OnlyTheCompositionsOwnBatchMovesIt)
{
    SmsUiRoad road;
    road.Store("SM", 1, smstest::DeliverPdu(c_Friend, L"hello", 0, 0, 0, At(10)));
    road.Store("SM", 2, smstest::DeliverPdu(c_Colleague, L"meeting", 0, 0, 0, At(20)));
    ASSERT_TRUE(road.Plug(L"KX-SMSAT-NOLOOP"));
    road.modem.WithState([](kxtest::ModemState& st) {
        st.smsSendRefused.insert("0644444444");
        st.smsDeleteRefused.insert(std::make_pair(std::string("SM"), 1));
    });
    Composition c = Compose(road, {L"0644444444"}, L"unsent words");
    ASSERT_TRUE(c.add && c.controller->Synchronize());
    c.add->doFlush();
    ASSERT_TRUE(kxtest::WaitFor([&] { return !c.add->GetErrorDelegate().IsNull(); }));
    const UISMS::SMSErrorDelegate* shown = c.add->GetErrorDelegate().get();
    c.add->ClearRecipients();

    for (const std::wstring& number : {c_Friend, c_Colleague}) {
        const unsigned int slot = SlotOf(*c.controller, number);
        ASSERT_NE(UISMS::SMSThreadAdapterController::c_uNoSlot, slot);
        c.controller->doDeleteItemFromRowIndex(slot);
        ASSERT_TRUE(c.controller->GetDeleteController());
        c.controller->GetDeleteController()->doFlush();
    }
    ASSERT_TRUE(kxtest::WaitFor(
        [&] { return SlotOf(*c.controller, c_Colleague) == UISMS::SMSThreadAdapterController::c_uNoSlot; }));

    EXPECT_EQ(c.add.get(), c.controller->GetAddController().get()) << "not ended as sent";
    EXPECT_EQ(L"unsent words", std::wstring(c.add->GetMessage()));
    EXPECT_EQ(shown, c.add->GetErrorDelegate().get()) << "the failure is not reported again";
}

TEST(ComposePtyTest, TypedRecipientsReachTheModemOnlyInsideAPdu)
{
    SmsUiRoad road;
    ASSERT_TRUE(road.Plug(L"KX-SMSAT-NOLOOP"));
    road.modem.ClearRecord();
    Composition c = Compose(road, {L"0611\";ATH", L"0612\r\nATD123;"}, L"\";ATH\r\nAT+CMGD=1,4");
    ASSERT_TRUE(c.add);
    c.add->doFlush();
    ASSERT_TRUE(kxtest::WaitFor([&] { return c.controller->SentWaiting() == 0; }));
    const std::regex send("AT\\+CMGS=\\d+");
    for (const std::string& command : road.modem.Commands()) {
        EXPECT_EQ(std::string::npos, command.find("ATH")) << command;
        EXPECT_EQ(std::string::npos, command.find("ATD")) << command;
        EXPECT_EQ(std::string::npos, command.find("CMGD")) << command;
        if (command.rfind("AT+CMGS", 0) == 0) {
            EXPECT_TRUE(std::regex_match(command, send)) << command;
        }
    }
}

TEST(ComposePtyTest, DeletingEmptiesConversationsAndClosesOnlyTheOpenOne)
{
    SmsUiRoad road;
    road.Store("SM", 1, smstest::DeliverPdu(c_Friend, L"hello", 0, 0, 0, At(10)));
    road.Store("SM", 2, smstest::DeliverPdu(c_Friend, L"again", 0, 0, 0, At(20)));
    const std::vector<std::string> parts = smstest::DeliverParts(
        c_Colleague, L"A long message in two parts, each stored in a slot of its own on the card.", 77, 2, At(30));
    road.Store("SM", 3, parts[0]);
    road.Store("SM", 4, parts[1]);
    ASSERT_TRUE(road.Plug(L"KX-SMSAT-NOLOOP"));
    UISMS::SMSThreadAdapterControllerPtr controller = road.Controller();
    ASSERT_TRUE(controller && controller->Synchronize());
    ASSERT_EQ(2u, controller->getRowCount());

    controller->doEditItemFromRowIndex(SlotOf(*controller, c_Friend));
    UISMS::EditSMSThreadControllerPtr edit = controller->GetEditController();
    ASSERT_TRUE(edit);
    EXPECT_EQ(2u, edit->getRowCount());

    // Another conversation emptied: the open one stays open.
    road.modem.ClearRecord();
    controller->doDeleteItemFromRowIndex(SlotOf(*controller, c_Colleague));
    ASSERT_TRUE(controller->GetDeleteController());
    EXPECT_EQ(2u, controller->GetDeleteController()->GetMessages().size() + 1) << "one message of two parts";
    controller->GetDeleteController()->doFlush();
    ASSERT_TRUE(kxtest::WaitFor([&] { return controller->getRowCount() == 1; }));
    const std::vector<std::string> commands = road.SmsCommands();
    EXPECT_EQ(1u, CountPrefix(commands, "AT+CMGD=3")) << "one deletion per stored part";
    EXPECT_EQ(1u, CountPrefix(commands, "AT+CMGD=4"));
    EXPECT_EQ(edit.get(), controller->GetEditController().get());

    // Inside the open conversation, one message at a time; the last one
    // returns to the list.
    for (unsigned int left = 2; left > 0; --left) {
        unsigned int slot = 0;
        while (!edit->isValidAt(slot))
            ++slot;
        edit->doDeleteItemFromRowIndex(slot);
        ASSERT_TRUE(edit->GetDeleteController());
        ASSERT_EQ(1u, edit->GetDeleteController()->GetMessages().size());
        edit->GetDeleteController()->doFlush();
        ASSERT_TRUE(kxtest::WaitFor([&] { return edit->getRowCount() == left - 1; }));
    }
    ASSERT_TRUE(kxtest::WaitFor([&] { return controller->GetEditController().IsNull(); }));
    EXPECT_EQ(0u, controller->getRowCount());
}

// A conversation deleted while the SIM memory cannot be selected (refused,
// answered after the command's time-out, or not at all): no +CMGD, the
// conversation stays whole in the list as on the modem, and the user is
// told; asked again once the modem answers in step, it goes, and nothing
// more is told (after a late reply, the channel getting back in step is
// the engine's own matter, tested with it).
TEST(ComposePtyTest, ADeleteTheModemDidNotDoKeepsTheConversationAndSaysSo)
{
    const struct
    {
        const char* name;
        kxtest::ModemReply selection;
        bool late;
    } cases[] = {
        {"refused", kxtest::ModemReply().Error(), false},
        // The reply time-out of the test port is 1000 ms.
        {"answered too late", kxtest::ModemReply().Delay(1400).Line("+CPMS: 3,20,3,20,3,20").Ok(), true},
        {"unanswered", kxtest::ModemReply(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmsUiRoad road;
        road.Store("SM", 1, smstest::DeliverPdu(c_Friend, L"hello", 0, 0, 0, At(10)));
        road.Store("SM", 2, smstest::DeliverPdu(c_Friend, L"again", 0, 0, 0, At(20)));
        road.Store("SM", 3, smstest::DeliverPdu(c_Colleague, L"meeting", 0, 0, 0, At(30)));
        ASSERT_TRUE(road.Plug(L"KX-SMSAT-NOLOOP"));
        UISMS::SMSThreadAdapterControllerPtr controller = road.Controller();
        ASSERT_TRUE(controller && controller->Synchronize());
        ASSERT_EQ(2u, controller->getRowCount());
        road.modem.On("AT+CPMS=\"SM\",\"SM\",\"SM\"", c.selection, 1);
        road.modem.ClearRecord();

        controller->doDeleteItemFromRowIndex(SlotOf(*controller, c_Friend));
        ASSERT_TRUE(controller->GetDeleteController());
        controller->GetDeleteController()->doFlush();
        ASSERT_TRUE(kxtest::WaitFor([&] { return !controller->GetDeleteErrorDelegate().IsNull(); }));
        const UISMS::SMSErrorDelegate* shown = controller->GetDeleteErrorDelegate().get();
        EXPECT_EQ(0u, CountPrefix(road.SmsCommands(), "AT+CMGD"));
        EXPECT_EQ(2u, road.modem.WithState([](kxtest::ModemState& st) { return st.sms.count(1) + st.sms.count(2); }));
        EXPECT_EQ(2u, controller->getRowCount());
        const unsigned int slot = SlotOf(*controller, c_Friend);
        ASSERT_NE(UISMS::SMSThreadAdapterController::c_uNoSlot, slot) << "the conversation left the list";
        EXPECT_EQ(2u, controller->GetThread(slot)->m_uMessageCount);
        if (c.late)
            continue;

        controller->doDeleteItemFromRowIndex(slot);
        controller->GetDeleteController()->doFlush();
        ASSERT_TRUE(kxtest::WaitFor([&] { return controller->getRowCount() == 1; }));
        EXPECT_EQ(1u, road.modem.WithState([](kxtest::ModemState& st) { return st.sms.size(); }));
        EXPECT_EQ(UISMS::SMSThreadAdapterController::c_uNoSlot, SlotOf(*controller, c_Friend));
        EXPECT_EQ(shown, controller->GetDeleteErrorDelegate().get()) << "a delete done is not told failed";
    }
}

} // namespace
