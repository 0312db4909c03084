// The conversation list controller on a real device: the stored messages
// grouped by number, read marks kept in the extended-data store (never
// written to the modem) across a restart, arrivals, sends with their
// delivery reports, drafts in the device's preferences file, and the
// controller following the modem out and back in.
#include "SmsUiRoad.h"

#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/Wait.h"

#include <algorithm>

using namespace uismstest;
using UISMS::SMSThreadPtr;

namespace {

const std::wstring c_PtyFriend = L"+33612345678";
const std::wstring c_FriendNational = L"0612345678";
const std::wstring c_PtyColleague = L"+33799999999";
const std::wstring c_PtySilent = L"+33155555555";
const std::wstring c_Long =
    L"A message of two parts stored last part first, which the conversation must show once and whole.";

smstest::Stamp PtyAt(int minute)
{
    smstest::Stamp stamp;
    stamp.minute = minute;
    return stamp;
}

// Three numbers: one written two ways, a long message stored last part
// first, an empty text.
void FillStore(SmsUiRoad& road)
{
    road.Store("SM", 1, smstest::DeliverPdu(c_PtyFriend, L"hello", 0, 0, 0, PtyAt(10)));
    road.Store("SM", 2, smstest::DeliverPdu(c_FriendNational, L"again", 0, 0, 0, PtyAt(20)));
    const std::vector<std::string> parts = smstest::DeliverParts(c_PtyColleague, c_Long, 77, 2, PtyAt(30));
    road.Store("SM", 3, parts[1]);
    road.Store("SM", 4, parts[0]);
    road.Store("SM", 5, smstest::DeliverPdu(c_PtySilent, L"", 0, 0, 0, PtyAt(5)));
}

SMSThreadPtr ThreadOf(UISMS::SMSThreadAdapterController& controller, const std::wstring& number)
{
    for (const SMSThreadPtr& thread : controller.GetThreads())
        if (thread && thread->HasEqualPhoneNumber(number))
            return thread;
    return SMSThreadPtr();
}

size_t Count(const std::vector<std::string>& lines, const std::string& suffix)
{
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0;
    });
}

TEST(ConversationsPtyTest, StoredMessagesMakeOneConversationPerNumber)
{
    SmsUiRoad road;
    FillStore(road);
    ASSERT_TRUE(road.Plug());
    UISMS::SMSThreadAdapterControllerPtr controller = road.Controller();
    ASSERT_TRUE(controller);
    EXPECT_FALSE(controller->IsSynchronized());
    ASSERT_TRUE(controller->Synchronize());
    EXPECT_TRUE(controller->IsSynchronized());

    EXPECT_EQ(3u, controller->getRowCount());
    SMSThreadPtr friendThread = ThreadOf(*controller, c_FriendNational);
    ASSERT_TRUE(friendThread);
    EXPECT_EQ(2u, friendThread->m_uMessageCount);
    EXPECT_EQ(2u, friendThread->m_uUnreadCount);
    TString<wchar_t> text;
    friendThread->GetDisplayMessage(text);
    EXPECT_EQ(L"again", text);

    SMSThreadPtr colleague = ThreadOf(*controller, c_PtyColleague);
    ASSERT_TRUE(colleague);
    EXPECT_EQ(1u, colleague->m_uMessageCount);
    EXPECT_EQ(1u, colleague->m_uCompleteCount);
    text.clear();
    colleague->GetDisplayMessage(text);
    EXPECT_EQ(c_Long, text);

    SMSThreadPtr silent = ThreadOf(*controller, c_PtySilent);
    ASSERT_TRUE(silent);
    EXPECT_EQ(1u, silent->m_uMessageCount);

    // The newest conversation sorts first: its newest time is the latest.
    ASSERT_TRUE(colleague->GetDisplayDate() && friendThread->GetDisplayDate() && silent->GetDisplayDate());
    EXPECT_GT(colleague->GetDisplayDate()->GetSortableString(), friendThread->GetDisplayDate()->GetSortableString());
    EXPECT_GT(friendThread->GetDisplayDate()->GetSortableString(), silent->GetDisplayDate()->GetSortableString());

    // Loading again adds nothing.
    ASSERT_TRUE(controller->Synchronize());
    EXPECT_EQ(2u, friendThread->m_uMessageCount);
    EXPECT_TRUE(controller->shouldRefresh());
    EXPECT_FALSE(controller->shouldRefresh());
}

TEST(ConversationsPtyTest, OpenedConversationStaysReadWithoutWritingTheModem)
{
    SmsUiRoad road;
    FillStore(road);
    // Without the background import: the commands recorded are the marks'
    // own (its rescans are checked apart).
    ASSERT_TRUE(road.Plug(L"KX-SMSAT-NOLOOP"));
    UISMS::SMSThreadAdapterControllerPtr controller = road.Controller();
    ASSERT_TRUE(controller && controller->Synchronize());
    SMSThreadPtr friendThread = ThreadOf(*controller, c_PtyFriend);
    ASSERT_TRUE(friendThread);
    road.modem.ClearRecord();

    controller->DoMakeThreadRead(friendThread);
    EXPECT_EQ(0u, friendThread->m_uUnreadCount);
    for (const std::string& command : road.SmsCommands()) {
        EXPECT_NE(0u, command.rfind("AT+CMGW", 0)) << command;
        EXPECT_NE(0u, command.rfind("AT+CMGD", 0)) << command;
    }
    const std::vector<std::string> lines = smstest::ExtendedDataLines(road.PreferencesFile());
    EXPECT_EQ(2u, Count(lines, "/st=1")) << ::testing::PrintToString(lines);

    // Marking again changes nothing.
    controller->DoMakeThreadRead(friendThread);
    EXPECT_EQ(2u, Count(smstest::ExtendedDataLines(road.PreferencesFile()), "/st=1"));

    road.Restart();
    ASSERT_TRUE(kxtest::WaitFor([&] { return !road.Controller().IsNull(); }));
    UISMS::SMSThreadAdapterControllerPtr again = road.Controller();
    ASSERT_NE(controller.get(), again.get());
    ASSERT_TRUE(again->Synchronize());
    SMSThreadPtr reread = ThreadOf(*again, c_PtyFriend);
    ASSERT_TRUE(reread);
    EXPECT_EQ(2u, reread->m_uMessageCount);
    EXPECT_EQ(0u, reread->m_uUnreadCount);
    EXPECT_EQ(1u, ThreadOf(*again, c_PtyColleague)->m_uUnreadCount);
}

// With the background import rescanning the modem (still "REC UNREAD"
// there, read marks are never written to it), the marks made before,
// during and after its rescans stay: the conversation holds each message
// once, read, and the store keeps status 1.
TEST(ConversationsPtyTest, ReadMarksSurviveTheBackgroundRescans)
{
    SmsUiRoad road;
    FillStore(road);
    ASSERT_TRUE(road.Plug());
    UISMS::SMSThreadAdapterControllerPtr controller = road.Controller();
    ASSERT_TRUE(controller && controller->Synchronize());
    SMSThreadPtr friendThread = ThreadOf(*controller, c_PtyFriend);
    ASSERT_TRUE(friendThread);
    auto lists = [&] {
        const std::vector<std::string> commands = road.SmsCommands();
        return std::count_if(commands.begin(), commands.end(),
                             [](const std::string& c) { return c.rfind("AT+CMGL", 0) == 0; });
    };
    for (int round = 0; round < 3; ++round) {
        road.modem.ClearRecord();
        controller->DoMakeThreadRead(friendThread);
        // Two whole rescans of the SIM after the mark (the first list
        // recorded may have started before it).
        ASSERT_TRUE(kxtest::WaitFor([&] { return lists() >= 3; })) << round;
        SMSThreadPtr now = ThreadOf(*controller, c_PtyFriend);
        ASSERT_TRUE(now);
        EXPECT_EQ(2u, now->m_uMessageCount) << round;
        EXPECT_EQ(0u, now->m_uUnreadCount) << round;
        const std::vector<std::string> lines = smstest::ExtendedDataLines(road.PreferencesFile());
        EXPECT_EQ(2u, Count(lines, "/st=1")) << round << ::testing::PrintToString(lines);
        EXPECT_EQ(1u, ThreadOf(*controller, c_PtyColleague)->m_uUnreadCount) << round;
    }
}

TEST(ConversationsPtyTest, ArrivalJoinsItsConversationAndSendsComeBackWithTheirReport)
{
    SmsUiRoad road;
    FillStore(road);
    ASSERT_TRUE(road.Plug());
    UISMS::SMSThreadAdapterControllerPtr controller = road.Controller();
    ASSERT_TRUE(controller && controller->Synchronize());

    road.modem.DeliverSms(smstest::DeliverPdu(c_FriendNational, L"news", 0, 0, 0, PtyAt(40)));
    ASSERT_TRUE(kxtest::WaitFor([&] { return ThreadOf(*controller, c_PtyFriend)->m_uMessageCount == 3; }));
    EXPECT_EQ(3u, ThreadOf(*controller, c_PtyFriend)->m_uUnreadCount);
    EXPECT_EQ(3u, controller->getRowCount());

    const std::wstring stranger = L"+33644444444";
    Messages::SmsPtr out =
        Messages::Sms::Create(stranger, L"first words", Messages::NoMemory, true, Encoding::MessageClass::Class(0));
    controller->AddMessagesToSend({out});
    ASSERT_TRUE(kxtest::WaitFor([&] { return ThreadOf(*controller, stranger) && controller->SentWaiting() == 0; }));
    EXPECT_EQ(4u, controller->getRowCount());
    const std::vector<std::string> commands = road.SmsCommands();
    EXPECT_TRUE(std::any_of(commands.begin(), commands.end(),
                            [](const std::string& c) { return c.rfind("AT+CMGS", 0) == 0; }));

    road.modem.DeliverStatusReport(smstest::StatusReportPdu(stranger, 0));
    ASSERT_TRUE(kxtest::WaitFor([&] { return !ThreadOf(*controller, stranger)->m_pAckDate.IsNull(); }));
}

TEST(ConversationsPtyTest, FullMemoriesAreWarnedOfOnceUntilAMessageGoes)
{
    SmsUiRoad road;
    road.modem.WithState([](kxtest::ModemState& st) {
        st.SmsCapacity("SM") = 3;
        st.SmsCapacity("ME") = 0;
    });
    road.Store("SM", 1, smstest::DeliverPdu(c_PtyFriend, L"one", 0, 0, 0, PtyAt(1)));
    road.Store("SM", 2, smstest::DeliverPdu(c_PtyFriend, L"two", 0, 0, 0, PtyAt(2)));
    road.Store("SM", 3, smstest::DeliverPdu(c_PtyColleague, L"three", 0, 0, 0, PtyAt(3)));
    ASSERT_TRUE(road.Plug());
    UISMS::SMSThreadAdapterControllerPtr controller = road.Controller();
    ASSERT_TRUE(controller && controller->Synchronize());
    EXPECT_TRUE(controller->IsMemoryFullNotified());
    EXPECT_TRUE(controller->CheckMemorySpace(false));

    // A message gone from the list: the next full period warns again.
    SMSThreadPtr colleague = ThreadOf(*controller, c_PtyColleague);
    ASSERT_TRUE(colleague);
    controller->OnDataRemoved(colleague->m_vMessages[0]);
    EXPECT_FALSE(controller->IsMemoryFullNotified());
    EXPECT_EQ(1u, controller->getRowCount());
    EXPECT_FALSE(controller->isValidAt(1)) << "the emptied slot stays, empty";
}

TEST(ConversationsPtyTest, DraftsArePerCardAndFollowTheCardReadLater)
{
    SmsUiRoad road;
    ASSERT_TRUE(road.Plug());
    UISMS::SMSThreadAdapterControllerPtr controller = road.Controller();
    ASSERT_TRUE(controller);
    const unsigned long long firstCard = road.device->GetImsi();

    TString<char> key("newsms");
    TString<wchar_t> number(L"+33612345678"), message(L"unfinished");
    controller->SetUICacheSMS(key, number, message);

    // The SIM is read (again) after the controller was made: the drafts go
    // with the card now in the modem.
    road.device->SetImsi(firstCard + 1);
    TString<wchar_t> readNumber(L"kept"), readMessage(L"kept");
    controller->GetUICacheSMS(key, readNumber, readMessage);
    EXPECT_EQ(L"kept", readNumber);
    EXPECT_EQ(L"kept", readMessage);
    TString<wchar_t> other(L"other card");
    controller->SetUICacheSMS(key, other, other);

    road.device->SetImsi(firstCard);
    controller->GetUICacheSMS(key, readNumber, readMessage);
    EXPECT_EQ(L"+33612345678", readNumber);
    EXPECT_EQ(L"unfinished", readMessage);

    TString<wchar_t> empty;
    controller->SetUICacheSMS(key, empty, empty);
    controller->GetUICacheSMS(key, readNumber, readMessage);
    EXPECT_TRUE(readNumber.empty());
    EXPECT_TRUE(readMessage.empty());

    const std::vector<std::string> lines = smstest::DictionaryLines(road.PreferencesFile(), "SmsUIChache");
    const std::string second = "SmsUIChache/" + std::to_string(firstCard + 1) + "/newsms/MESSAGE=other card";
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), second)) << ::testing::PrintToString(lines);
}

// Keystrokes store their draft on the writer's thread: reads see the last
// one at once, a direct write (a send clearing the draft) is never undone
// by an older keystroke's write, and what waits is on disk once the
// controller goes.
TEST(ConversationsPtyTest, DraftsWrittenLaterReadAtOnceAndLandInOrder)
{
    SmsUiRoad road;
    ASSERT_TRUE(road.Plug());
    UISMS::SMSThreadAdapterControllerPtr controller = road.Controller();
    ASSERT_TRUE(controller);
    const std::string file = road.PreferencesFile();
    const std::string card = std::to_string(road.device->GetImsi());
    TString<char> compose("newsms"), reply("+33612345678");
    TString<wchar_t> number, message;

    for (const wchar_t* text : {L"h", L"he", L"hel", L"hello"})
        controller->SetUICacheSMSLater(compose, L"0611", text);
    controller->GetUICacheSMS(compose, number, message);
    EXPECT_EQ(L"hello", message);
    controller->SetUICacheSMSLater(reply, L"", L"typed reply");
    TString<wchar_t> empty;
    controller->SetUICacheSMS(compose, empty, empty);
    controller->GetUICacheSMS(compose, number, message);
    EXPECT_TRUE(message.empty());

    road.Unplug();
    controller = UISMS::SMSThreadAdapterControllerPtr();
    ASSERT_TRUE(kxtest::WaitFor([&] {
        const std::vector<std::string> lines = smstest::DictionaryLines(file, "SmsUIChache");
        return std::find(lines.begin(), lines.end(), "SmsUIChache/" + card + "/+33612345678/MESSAGE=typed reply") !=
               lines.end();
    }));
    const std::vector<std::string> lines = smstest::DictionaryLines(file, "SmsUIChache");
    EXPECT_EQ(lines.end(), std::find(lines.begin(), lines.end(), "SmsUIChache/" + card + "/newsms/MESSAGE=hello"))
        << ::testing::PrintToString(lines);
}

// A read while the writer stores a keystroke's draft waits for that write:
// the draft has left the waiting ones but is not yet on disk, where the one
// before it still is. Another process holds the file's write lock for a
// while, so the writer waits in the middle of its write.
TEST(ConversationsPtyTest, ADraftReadWhileItIsWrittenIsTheNewOne)
{
    SmsUiRoad road;
    ASSERT_TRUE(road.Plug());
    UISMS::SMSThreadAdapterControllerPtr controller = road.Controller();
    ASSERT_TRUE(controller);
    TString<char> compose("newsms");
    TString<wchar_t> number(L"0611"), older(L"older");
    controller->SetUICacheSMS(compose, number, older);

    kxtest::TempDir dir;
    const std::string said = dir.File("holder.out");
    kxtest::ChildProcess holder;
    ASSERT_TRUE(holder.Start({"python3", "-c",
                              "import sqlite3, sys, time\n"
                              "c = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=30)\n"
                              "c.execute('BEGIN IMMEDIATE')\n"
                              "print('locked', flush=True)\n"
                              "time.sleep(float(sys.argv[2]))\n"
                              "c.execute('COMMIT')\n",
                              road.PreferencesFile(), std::to_string(kxtest::Patience() * 2)},
                             {}, said));
    ASSERT_TRUE(kxtest::WaitFor([&] { return kxtest::ReadFile(said).find("locked") != std::string::npos; }));

    controller->SetUICacheSMSLater(compose, L"0611", L"newer");
    bool held = true;
    while (held) {
        held = holder.Running();
        TString<wchar_t> readNumber, readMessage;
        controller->GetUICacheSMS(compose, readNumber, readMessage);
        ASSERT_EQ(L"newer", std::wstring(readMessage));
    }
    EXPECT_EQ(0, holder.WaitExitCode());
}

TEST(ConversationsPtyTest, DraftStoreThatCannotBeOpenedIsLoggedWithoutNumberOrCard)
{
    SmsUiRoad road;
    ASSERT_TRUE(road.Plug());
    UISMS::SMSThreadAdapterControllerPtr controller = road.Controller();
    ASSERT_TRUE(controller);
    road.device->SetImsi(208150123456789ULL);
    // A folder where the device's file should be: the store cannot open it.
    const std::string file = road.PreferencesFile();
    ASSERT_EQ(0, kxtest::RunCommand({"rm", "-f", file}));
    ASSERT_EQ(0, kxtest::RunCommand({"mkdir", "-p", file}));
    kxtest::Log().Clear();

    TString<char> key("+33612345678");
    TString<wchar_t> number, message(L"draft");
    controller->SetUICacheSMS(key, number, message);
    TString<wchar_t> read(L"kept");
    controller->GetUICacheSMS(key, read, read);
    EXPECT_EQ(L"kept", read);

    size_t lines = 0;
    for (const std::wstring& line : kxtest::Log().Lines()) {
        if (line.find(L"UICacheSMS") == std::wstring::npos)
            continue;
        ++lines;
        EXPECT_EQ(std::wstring::npos, line.find(L"612345678")) << Toolkit::UTF8::ToUTF8(TString<wchar_t>(line));
        EXPECT_EQ(std::wstring::npos, line.find(L"208150123456789")) << Toolkit::UTF8::ToUTF8(TString<wchar_t>(line));
    }
    EXPECT_EQ(2u, lines);
}

TEST(ConversationsPtyTest, ControllerGoesWithTheModemAndComesBackWithIt)
{
    SmsUiRoad road;
    FillStore(road);
    ASSERT_TRUE(road.Plug());
    UISMS::SMSThreadAdapterControllerPtr first = road.Controller();
    ASSERT_TRUE(first && first->Synchronize());
    Devices::DevicePtr device = road.device;
    road.Unplug();
    EXPECT_TRUE(road.Main()->GetController(device).IsNull());
    first = UISMS::SMSThreadAdapterControllerPtr();
    device = Devices::DevicePtr();

    road.modem.Plug();
    ASSERT_TRUE(road.Plug());
    UISMS::SMSThreadAdapterControllerPtr second = road.Controller();
    ASSERT_TRUE(second && second->Synchronize());
    EXPECT_EQ(3u, second->getRowCount());
}

} // namespace
