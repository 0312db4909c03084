// The SMS AT plug-in's core on a real device over the scripted modem:
// what the initialisation learns, imports listed and slot by slot, sends
// directly and through storage, deletes, the indications of new messages
// and status reports, the background import, and a modem gone silent.
// python3-gammu reads what the modem received.
#include "SmsATFixture.h"
#include "SendStall.h"

#include "sms/SmsAdapterExtender.h"

#include "support/LogCapture.h"
#include "support/SqliteCli.h"
#include "support/TempDir.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <chrono>
#include <cstdio>
#include <functional>
#include <set>
#include <thread>


using namespace Messages;
using namespace smsattest;
using Data::DataAdapterError;

namespace {

const std::wstring c_Sender = L"+33612345678";
const std::wstring c_Recipient = L"+33799999999";

// Captured log lines holding `needle`.
size_t LogCount(const std::wstring& needle)
{
    size_t n = 0;
    for (const std::wstring& line : kxtest::Log().Lines())
        n += line.find(needle) != std::wstring::npos ? 1 : 0;
    return n;
}

std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<std::string> Texts(const Items& items)
{
    std::vector<std::string> texts;
    for (const SmsPtr& sms : items)
        texts.push_back(Text(sms));
    return Sorted(texts);
}

// The 30 stored messages of a busy modem: 20 on the SIM, 10 in the device,
// one of them in three parts stored at SIM 12, SIM 3 and device 5.
struct BusyModem
{
    std::vector<std::string> parts;
    std::wstring longText;

    void Fill(SmsAT& at)
    {
        longText = L"A message of three parts, stored wherever the modem found room for each of them.";
        parts = smstest::DeliverParts(c_Sender, longText, 42, 3);
        at.Store("SM", 12, parts[0]);
        at.Store("SM", 3, parts[1]);
        at.Store("ME", 5, parts[2]);
        int n = 0;
        for (int i = 1; i <= 20; ++i)
            if (i != 12 && i != 3)
                at.Store("SM", i, smstest::DeliverPdu(c_Sender, L"SIM message " + std::to_wstring(++n)));
        for (int i = 1; i <= 10; ++i)
            if (i != 5)
                at.Store("ME", i, smstest::DeliverPdu(c_Sender, L"device message " + std::to_wstring(++n)));
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Initialisation and counts

struct MemoriesCase
{
    const char* name;
    std::vector<std::string> known;
    bool textMode;
    int simCapacity;
    DataAdapterError result;
    unsigned int sim;
    unsigned int device;
};

TEST(SmsATAdapterPtyTest, InitialisationRecordsTheMemoriesTheModemOffers)
{
    const MemoriesCase cases[] = {
        {"SIM and device", {"SM", "ME", "MT"}, false, 20, Data::DataOk, 20, 20},
        {"SIM only", {"SM"}, false, 20, Data::DataOk, 20, 0},
        {"device only", {"ME"}, false, 20, Data::DataOk, 0, 20},
        {"a modem starting in text mode", {"SM", "ME"}, true, 20, Data::DataOk, 20, 20},
        {"no memory", {"MT"}, false, 20, Data::DataNotAvailable, 0, 0},
        // Every loop over slots is bound by the capacity: a garbled figure
        // is cut.
        {"a SIM claiming 5000 slots", {"SM"}, false, 5000, Data::DataOk, 1000, 0},
    };
    for (const MemoriesCase& c : cases) {
        SCOPED_TRACE(c.name);
        SmsAT at(L"KX-SMSAT", [&](kxtest::ModemState& st) {
            st.smsMemoriesKnown = c.known;
            st.smsTextMode = c.textMode;
            st.SmsCapacity("SM") = c.simCapacity;
            st.SmsCapacity("ME") = 20;
        });
        ASSERT_TRUE(at.adapter);
        EXPECT_EQ(c.result, at.Init());
        EXPECT_EQ(c.sim, at.adapter->SupportMemory(SimMemory));
        EXPECT_EQ(c.device, at.adapter->SupportMemory(DeviceMemory));
        EXPECT_EQ(1u, at.CountSent("AT+CMGF=0"));
        EXPECT_FALSE(at.modem.WithState([](kxtest::ModemState& st) { return st.smsTextMode; }));
        if (c.sim != 0) {
            EXPECT_EQ("AT+CPMS=\"SM\",\"SM\",\"SM\"", at.SmsCommands().back()) << "the SIM is selected last";
        }
    }
}

TEST(SmsATAdapterPtyTest, CountsAddBothMemoriesToTheCallersCounters)
{
    SmsAT at;
    ASSERT_TRUE(at.adapter);
    at.Store("SM", 1, smstest::DeliverPdu(c_Sender, L"one"));
    at.Store("SM", 2, smstest::DeliverPdu(c_Sender, L"two"));
    at.Store("ME", 1, smstest::DeliverPdu(c_Sender, L"three"));
    at.modem.WithState([](kxtest::ModemState& st) { st.SmsCapacity("ME") = 50; });
    ASSERT_EQ(Data::DataOk, at.Init());
    unsigned long long used = 1, total = 1;
    EXPECT_EQ(Data::DataOk, at.adapter->DoGetDataCount(used, total));
    EXPECT_EQ(4u, used) << "added to what the counter held";
    EXPECT_EQ(71u, total);
    used = total = 0;
    EXPECT_EQ(Data::DataOk, at.adapter->DoGetDataCount(DeviceMemory, used, total));
    EXPECT_EQ(1u, used);
    EXPECT_EQ(50u, total);
    EXPECT_EQ(Data::DataNotAvailable, at.adapter->DoUpdate(Data::IDataAdapter<Sms>::UpdatePairs()));
}

// ---------------------------------------------------------------------------
// Import

class SmsATImportPtyTest : public ::testing::TestWithParam<const wchar_t*>
{
};

TEST_P(SmsATImportPtyTest, ThirtyStoredMessagesMakeTwentyEightEntries)
{
    SmsAT at(GetParam());
    ASSERT_TRUE(at.adapter);
    BusyModem busy;
    busy.Fill(at);
    ASSERT_EQ(Data::DataOk, at.Init());
    at.progress->Clear();

    Items items;
    ASSERT_EQ(Data::DataOk, at.adapter->DoImport(items));
    EXPECT_EQ(28u, items.size());
    const std::vector<std::wstring> linked = smstest::GammuLinkedTexts(busy.parts);
    ASSERT_EQ(1u, linked.size());
    EXPECT_EQ(busy.longText, linked[0]);
    size_t whole = 0;
    for (const SmsPtr& sms : items)
        if (sms->GetPartCount() == 3) {
            ++whole;
            EXPECT_TRUE(sms->IsComplete());
            EXPECT_EQ(kxtest::Utf8(linked[0]), Text(sms));
        }
    EXPECT_EQ(1u, whole) << "the three-part message once";
    EXPECT_EQ("begin", at.progress->All().front());
    EXPECT_EQ("end 1", at.progress->Last());
    EXPECT_TRUE(at.progress->Has("at 30/30"));

    // Read again: the same objects from the assembler.
    Items again;
    ASSERT_EQ(Data::DataOk, at.adapter->DoImport(again));
    EXPECT_EQ(Texts(items), Texts(again));
}

INSTANTIATE_TEST_SUITE_P(ListedAndSlotBySlot, SmsATImportPtyTest,
                         ::testing::Values(L"KX-SMSAT", L"KX-SMSAT-ONE"));

// A message arrives as the SIM's list starts: the list holds one more than
// the SIM's count said. The import is whole all the same, and the device
// memory is still read.
TEST(SmsATAdapterPtyTest, ImportWhoseListGrowsWhileItRunsIsWholeAndReadsBothMemories)
{
    SmsAT at;
    ASSERT_TRUE(at.adapter);
    at.Store("SM", 1, smstest::DeliverPdu(c_Sender, L"on the SIM"));
    at.Store("ME", 1, smstest::DeliverPdu(c_Sender, L"in the device"));
    ASSERT_EQ(Data::DataOk, at.Init());
    at.modem.WithState([](kxtest::ModemState& st) {
        st.smsArrivingAtNextList.push_back(smstest::DeliverPdu(c_Sender, L"arrived while listed"));
    });
    at.progress->Clear();
    Items items;
    EXPECT_EQ(Data::DataOk, at.adapter->DoImport(items));
    EXPECT_EQ((std::vector<std::string>{"arrived while listed", "in the device", "on the SIM"}), Texts(items));
    EXPECT_EQ("end 1", at.progress->Last());
}

TEST(SmsATAdapterPtyTest, SlotBySlotReadingStopsOnceEveryMessageIsFound)
{
    SmsAT at(L"KX-SMSAT-ONE", [](kxtest::ModemState& st) { st.smsMemoriesKnown = {"SM"}; });
    ASSERT_TRUE(at.adapter);
    at.Store("SM", 1, smstest::DeliverPdu(c_Sender, L"first"));
    at.Store("SM", 5, smstest::DeliverPdu(c_Sender, L"fifth"));
    at.Store("SM", 9, smstest::DeliverPdu(c_Sender, L"ninth"));
    ASSERT_EQ(Data::DataOk, at.Init());
    Items items;
    ASSERT_EQ(Data::DataOk, at.adapter->DoImport(items));
    EXPECT_EQ((std::vector<std::string>{"fifth", "first", "ninth"}), Texts(items));
    EXPECT_EQ(9u, at.CountSent("AT+CMGR=")) << "indexes 1 to 9, not the 20 slots";
}

TEST(SmsATAdapterPtyTest, SilentModemEndsASlotBySlotImportAfterThreeTimeOuts)
{
    SmsAT at(L"KX-SMSAT-ONE", [](kxtest::ModemState& st) { st.smsMemoriesKnown = {"SM"}; });
    ASSERT_TRUE(at.adapter);
    for (int i = 1; i <= 20; ++i)
        at.Store("SM", i, smstest::DeliverPdu(c_Sender, L"message " + std::to_wstring(i)));
    ASSERT_EQ(Data::DataOk, at.Init());
    at.progress->Clear();
    // Slots 1 and 2 answer, then the modem says nothing to a read.
    at.modem.OnMatch("AT\\+CMGR=([3-9]|1\\d|20)", kxtest::ModemReply());

    Items items;
    DataAdapterError result = Data::DataOk;
    // Three silent reads, each after the port got back in step from the
    // last (the answer it owed taken as lost once the modem answered the
    // probe and kept quiet): about 21 s; twenty would take minutes.
    EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::seconds(45), [&] { result = at.adapter->DoImport(items); }));
    EXPECT_EQ(Data::DataPartial, result);
    EXPECT_EQ(2u, items.size());
    EXPECT_EQ(5u, at.CountSent("AT+CMGR="));
    EXPECT_EQ(3u, at.progress->Count("error 0x10000003"));
}

TEST(SmsATAdapterPtyTest, ModemVanishingMidImportEndsItWithinItsTimeOuts)
{
    std::atomic<bool> asked{false};
    SmsAT at(L"KX-SMSAT-ONE");
    ASSERT_TRUE(at.adapter);
    for (int i = 1; i <= 20; ++i)
        at.Store("SM", i, smstest::DeliverPdu(c_Sender, L"message " + std::to_wstring(i)));
    ASSERT_EQ(Data::DataOk, at.Init());
    at.modem.OnMatch("AT\\+CMGR=4", [&asked](const kxtest::ModemCommand&, kxtest::ModemState&) {
        asked = true;
        return kxtest::ModemReply();
    });
    // The modem cannot vanish from inside its own handler (it would wait for
    // itself): a thread of the test's takes it away, and is joined before
    // the modem ends.
    std::thread vanishing([&] {
        if (kxtest::WaitFor([&] { return asked.load(); }, std::chrono::seconds(30)))
            at.modem.Vanish();
    });
    Items items;
    DataAdapterError result = Data::DataOk;
    EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::seconds(30), [&] { result = at.adapter->DoImport(items); }));
    vanishing.join();
    EXPECT_TRUE(result == Data::DataPartial || result == Data::DataCommandFailed) << Hex(result);
    EXPECT_LE(items.size(), 3u);
}

// ---------------------------------------------------------------------------
// Export

TEST(SmsATAdapterPtyTest, LongMessageGoesOutInTwoPartsGammuReadsAsOne)
{
    SmsAT at;
    ASSERT_TRUE(at.adapter);
    ASSERT_EQ(Data::DataOk, at.Init());
    std::wstring text;
    for (int i = 0; i < 20; ++i)
        text += L"0123456789";
    SmsPtr sms = Sms::Create(c_Recipient, text, NoMemory, false, Encoding::MessageClass::NoClass);
    ASSERT_EQ(2u, sms->GetPartCount());
    ASSERT_EQ(Data::DataOk, at.adapter->DoExport(Items{sms}));

    const std::vector<std::string> sent =
        at.modem.WithState([](kxtest::ModemState& st) { return st.sentPdus; });
    ASSERT_EQ(2u, sent.size());
    std::vector<std::string> lengths;
    for (const std::string& c : at.SmsCommands())
        if (c.rfind("AT+CMGS=", 0) == 0)
            lengths.push_back(c.substr(8));
    const std::vector<std::string> expected = {std::to_string(sent[0].size() / 2 - 1),
                                               std::to_string(sent[1].size() / 2 - 1)};
    EXPECT_EQ(expected, lengths) << "the TPDU lengths";

    const std::vector<kxtest::GammuAnswer> read = kxtest::AskGammu({"decode " + sent[0], "decode " + sent[1]});
    ASSERT_EQ(2u, read.size());
    EXPECT_EQ(read[0].at("ref8"), read[1].at("ref8")) << "one reference";
    EXPECT_EQ("1", read[0].at("part"));
    EXPECT_EQ("2", read[1].at("part"));
    EXPECT_EQ("2", read[0].at("all"));
    EXPECT_EQ(text, kxtest::FromHexUtf8(read[0].at("text")) + kxtest::FromHexUtf8(read[1].at("text")));
    EXPECT_EQ(StoredSent, sms->m_eStatus);
    EXPECT_EQ(0u, at.CountSent("AT+CMGW")) << "nothing stored";
}

TEST(SmsATAdapterPtyTest, SimMessageIsWrittenThenSentFromStorage)
{
    SmsAT at;
    ASSERT_TRUE(at.adapter);
    at.Store("SM", 1, smstest::DeliverPdu(c_Sender, L"already there"));
    ASSERT_EQ(Data::DataOk, at.Init());
    SmsPtr sms = Sms::Create(c_Recipient, L"kept on the SIM", SimMemory, false, Encoding::MessageClass::NoClass);
    ASSERT_EQ(Data::DataOk, at.adapter->DoExport(Items{sms}));
    const std::vector<std::string> sms_commands = at.SmsCommands();
    std::vector<std::string> order;
    for (const std::string& c : sms_commands)
        if (c.rfind("AT+CMGW=", 0) == 0 || c.rfind("AT+CMSS=", 0) == 0 || c.rfind("AT+CMGS", 0) == 0)
            order.push_back(c.substr(0, 8));
    EXPECT_EQ((std::vector<std::string>{"AT+CMGW=", "AT+CMSS="}), order);
    EXPECT_EQ(1u, at.CountSent("AT+CMSS=2"));
    const PduSlots parts = sms->GetAllPdu();
    EXPECT_EQ(SimMemory, parts.get()[0]->m_eMemory);
    EXPECT_EQ(2u, parts.get()[0]->m_uIndex);
    EXPECT_EQ(StoredSent, sms->m_eStatus);
    EXPECT_EQ(1u, at.modem.WithState([](kxtest::ModemState& st) { return st.sentPdus.size(); }));
    EXPECT_EQ(3, at.modem.WithState([](kxtest::ModemState& st) { return st.SmsSlots("SM")[2].stat; }));
}

TEST(SmsATAdapterPtyTest, StoredIndexThatIsNoNumberIsNeverSent)
{
    SmsAT at;
    ASSERT_TRUE(at.adapter);
    ASSERT_EQ(Data::DataOk, at.Init());
    // A reply whose index is no plain number (the model's pattern takes
    // what it finds between "+CMGW: " and the line's end).
    at.modem.OnMatch("AT\\+CMGW=(\\d+)", [](const kxtest::ModemCommand&, kxtest::ModemState&) {
        return kxtest::ModemReply().Prompt([](const kxtest::ModemBody& body, kxtest::ModemState&) {
            return body.submitted ? kxtest::ModemReply().Line("+CMGW: 3x").Ok() : kxtest::ModemReply().Ok();
        });
    });
    SmsPtr sms = Sms::Create(c_Recipient, L"index trouble", SimMemory, false, Encoding::MessageClass::NoClass);
    EXPECT_EQ(Data::DataCommandFailed, at.adapter->DoExport(Items{sms}));
    EXPECT_EQ(0u, at.CountSent("AT+CMSS"));
    EXPECT_EQ(0u, at.CountSent("AT+CMGD"));
    EXPECT_EQ(StoredUnsent, sms->m_eStatus);
}

TEST(SmsATAdapterPtyTest, MessageThatDoesNotFitIsNotWritten)
{
    SmsAT at;
    ASSERT_TRUE(at.adapter);
    for (int i = 1; i <= 19; ++i)
        at.Store("SM", i, smstest::DeliverPdu(c_Sender, L"filler"));
    ASSERT_EQ(Data::DataOk, at.Init());
    std::wstring text(200, L'x');
    SmsPtr two = Sms::Create(c_Recipient, text, SimMemory, false, Encoding::MessageClass::NoClass);
    EXPECT_EQ(Data::DataMemoryFull, at.adapter->DoExport(Items{two}));
    EXPECT_EQ(0u, at.CountSent("AT+CMGW"));
    SmsPtr one = Sms::Create(c_Recipient, L"short", SimMemory, false, Encoding::MessageClass::NoClass);
    EXPECT_EQ(Data::DataOk, at.adapter->DoExport(Items{one}));
    EXPECT_EQ(1u, at.CountSent("AT+CMGW"));
}

TEST(SmsATAdapterPtyTest, PartWhoseServiceCentreFieldOverrunsItFailsUnsent)
{
    SmsAT at;
    ASSERT_TRUE(at.adapter);
    ASSERT_EQ(Data::DataOk, at.Init());
    SmsPtr sms = Sms::Create(c_Recipient, L"broken", NoMemory, false, Encoding::MessageClass::NoClass);
    sms->GetAllPdu().get()[0]->m_pPdu = Toolkit::smart_ptr<Encoding::Pdu>(new Encoding::Pdu(TString<char>("FF0011")));
    EXPECT_EQ(Data::DataCommandFailed, at.adapter->DoExport(Items{sms}));
    EXPECT_EQ(0u, at.CountSent("AT+CMGS"));
    EXPECT_EQ(StoredUnsent, sms->m_eStatus);
}

// The modem stalls on a send's length command (as one does while it
// registers): its prompt comes after the send gave up. The text entry it
// opens is ended (ESC) before the next command, so that nothing sent next
// goes into a message body: the next send goes out whole.
TEST(SmsATAdapterPtyTest, PromptAnsweredAfterTheSendGaveUpTakesNoLaterCommand)
{
    SmsAT at;
    ASSERT_TRUE(at.adapter);
    ASSERT_EQ(Data::DataOk, at.Init());
    // The model's length command waits 5 s for the prompt.
    at.modem.OnMatch("AT\\+CMGS=\\d+", kxtest::ModemReply().Delay(6500).Prompt(), 1);
    SmsPtr first = Sms::Create(c_Recipient, L"given up", NoMemory, false, Encoding::MessageClass::NoClass);
    EXPECT_EQ(Data::DataCommandFailed, at.adapter->DoExport(Items{first}));
    EXPECT_EQ(StoredUnsent, first->m_eStatus);

    SmsPtr second = Sms::Create(c_Recipient, L"goes out whole", NoMemory, false, Encoding::MessageClass::NoClass);
    EXPECT_EQ(Data::DataOk, at.adapter->DoExport(Items{second}));
    EXPECT_EQ(StoredSent, second->m_eStatus);
    const std::vector<kxtest::ModemBody> bodies = at.modem.Bodies();
    ASSERT_EQ(2u, bodies.size());
    EXPECT_FALSE(bodies[0].submitted) << "the late prompt ended by ESC";
    EXPECT_EQ("", bodies[0].text) << "no command went into it";
    EXPECT_TRUE(bodies[1].submitted);
    const std::vector<std::string> sent = at.modem.WithState([](kxtest::ModemState& st) { return st.sentPdus; });
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(bodies[1].text, sent[0]);
    EXPECT_EQ(L"goes out whole", kxtest::FromHexUtf8(kxtest::AskGammu({"decode " + sent[0]}).at(0).at("text")));
}

// A send the modem read and then left unanswered past its wait, carried
// out once the modem woke: its outcome was unknown when the export ended,
// so it is told unconfirmed (it may have gone), never refused, and the
// message stays unsent (nothing records it as sent). A send the modem
// refused, or one whose body never went (the length unanswered), is a
// failure as before. Once the modem answers again the next send goes out
// whole.
struct UnansweredSend
{
    const char* name;
    SmsMemory memory;
    std::function<void(kxtest::ScriptedModem&)> script;
    DataAdapterError result;
    size_t sentOnWaking;
};

const unsigned int c_uSendWaitS = 2;
const unsigned int c_uStallMs = c_uSendWaitS * 1000 + 1500;

const UnansweredSend c_UnansweredSends[] = {
    {"BodyReadThenStalled", NoMemory,
     [](kxtest::ScriptedModem& modem) { smstest::StallNextDirectSend(modem, c_uStallMs); }, Data::DataUnconfirmed,
     1},
    {"StoredSendReadThenStalled", SimMemory,
     [](kxtest::ScriptedModem& modem) { smstest::StallNextStoredSend(modem, c_uStallMs); }, Data::DataUnconfirmed,
     1},
    {"BodyRefused", NoMemory,
     [](kxtest::ScriptedModem& modem) {
         modem.WithState([](kxtest::ModemState& st) { st.smsSendRefused.insert("33799999999"); });
     },
     Data::DataCommandFailed, 0},
    {"LengthUnanswered", NoMemory,
     [](kxtest::ScriptedModem& modem) { modem.OnMatch("AT\\+CMGS=\\d+", kxtest::ModemReply(), 1); },
     Data::DataCommandFailed, 0},
};

TEST(SmsATAdapterPtyTest, ASendTheModemReadButNeverAnsweredIsUnconfirmedNotRefused)
{
    for (const UnansweredSend& c : c_UnansweredSends) {
        SCOPED_TRACE(c.name);
        SmsAT at;
        ASSERT_TRUE(at.adapter);
        ASSERT_EQ(Data::DataOk, at.Init());
        smstest::SetSendWait(*at.device, c_uSendWaitS);
        c.script(at.modem);
        at.progress->Clear();
        SmsPtr sms = Sms::Create(c_Recipient, L"only once", c.memory, false, Encoding::MessageClass::NoClass);
        EXPECT_EQ(c.result, at.adapter->DoExport(Items{sms}));
        EXPECT_EQ(1u, at.progress->Count("error " + Hex(c.result))) << at.progress->Last();
        EXPECT_EQ(0u, at.progress->Count("at 1/1"));
        EXPECT_EQ(StoredUnsent, sms->m_eStatus) << "told sent";

        // Woken: the modem sends what it read, and nothing more.
        const auto sent = [&] { return at.modem.WithState([](kxtest::ModemState& st) { return st.sentPdus; }); };
        ASSERT_TRUE(kxtest::WaitFor([&] { return sent().size() == c.sentOnWaking; }, std::chrono::seconds(30)));
        ASSERT_TRUE(at.modem.WaitIdle(30000));
        EXPECT_EQ(c.sentOnWaking, sent().size());

        at.modem.WithState([](kxtest::ModemState& st) { st.smsSendRefused.clear(); });
        SmsPtr next = Sms::Create(c_Recipient, L"the next one", NoMemory, false, Encoding::MessageClass::NoClass);
        EXPECT_EQ(Data::DataOk, at.adapter->DoExport(Items{next})) << at.modem.ReceivedText();
        EXPECT_EQ(StoredSent, next->m_eStatus);
        ASSERT_EQ(c.sentOnWaking + 1, sent().size());
        EXPECT_EQ(L"the next one", kxtest::FromHexUtf8(kxtest::AskGammu({"decode " + sent().back()}).at(0).at("text")));
    }
}

// ---------------------------------------------------------------------------
// Delete

struct DeleteCase
{
    const char* name;
    std::vector<int> refused;
    DataAdapterError result;
    std::vector<std::string> removed;
};

TEST(SmsATAdapterPtyTest, DeletedMessagesCountOnlyWhenEveryPartWent)
{
    const DeleteCase cases[] = {
        {"all deleted", {}, Data::DataOk, {"removed one", "removed two"}},
        {"one refused", {2}, Data::DataPartial, {"removed one"}},
        {"every one refused", {1, 2}, Data::DataCommandFailed, {}},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        SmsAT at(L"KX-SMSAT", [&](kxtest::ModemState& st) {
            for (int index : c.refused)
                st.smsDeleteRefused.insert(std::make_pair(std::string("SM"), index));
        });
        ASSERT_TRUE(at.adapter);
        at.Store("SM", 1, smstest::DeliverPdu(c_Sender, L"one"));
        at.Store("SM", 2, smstest::DeliverPdu(c_Sender, L"two"));
        ASSERT_EQ(Data::DataOk, at.Init());
        Items items;
        ASSERT_EQ(Data::DataOk, at.adapter->DoImport(items));
        at.events->Clear();
        EXPECT_EQ(c.result, at.adapter->DoClear(items));
        EXPECT_EQ(c.removed, Sorted(at.events->All()));
        EXPECT_EQ(c.refused.size(), at.Stored("SM"));
        Items again;
        ASSERT_EQ(Data::DataOk, at.adapter->DoImport(again));
        EXPECT_EQ(c.refused.size(), again.size()) << "what stayed on the modem is read again, once";
    }
}

// The same deletes through the extended-data decorator (its file a real
// one), on a modem whose store keeps no read marks, with a message of two
// parts (SIM 3 and 4) and one sent without storage beside them, all read by
// the user: what the modem kept is read again at the next import (a new
// adapter's, as after a restart), what went is forgotten.
TEST(SmsATAdapterPtyTest, ADeleteForgetsTheRecordsOfTheMessagesThatWentAlone)
{
    struct Case
    {
        const char* name;
        std::vector<int> refused;
        DataAdapterError result;
        std::vector<std::string> next; // "<text> <status>", sorted
    } cases[] = {
        {"all deleted", {}, Data::DataOk, {}},
        {"one and a part refused", {2, 4}, Data::DataPartial, {"[...]second half 1", "two 1"}},
        {"every one refused", {1, 2, 3, 4}, Data::DataCommandFailed,
         {"first half second half 1", "one 1", "sent alone 3", "two 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmsAT at(L"KX-SMSAT", [&](kxtest::ModemState& st) {
            st.smsKeepsReadMarks = false;
            for (int index : c.refused)
                st.smsDeleteRefused.insert(std::make_pair(std::string("SM"), index));
        });
        ASSERT_TRUE(at.adapter);
        at.Store("SM", 1, smstest::DeliverPdu(c_Sender, L"one"), 0);
        at.Store("SM", 2, smstest::DeliverPdu(c_Sender, L"two"), 0);
        const std::vector<std::string> halves = smstest::DeliverParts(c_Sender, L"first half second half", 5, 2);
        at.Store("SM", 3, halves[0], 0);
        at.Store("SM", 4, halves[1], 0);
        ASSERT_EQ(Data::DataOk, at.Init());
        kxtest::TempDir folder;
        const std::wstring file = folder.WFile("353270040000001.kxf");
        SmsAdapterExtender extender(SmsAdapterPtr(at.adapter), file, "001010123456789");
        SmsPtr sent = Sms::Create(c_Recipient, L"sent alone", NoMemory, false, Encoding::MessageClass::NoClass);
        sent->m_eStatus = StoredSent;
        ASSERT_TRUE(extender.SaveExtendedData(Items{sent}));

        Items items;
        ASSERT_EQ(Data::DataOk, extender.DoImport(items));
        ASSERT_EQ(4u, items.size()) << ::testing::PrintToString(Texts(items));
        Data::IDataAdapter<Sms>::UpdatePairs read;
        for (const SmsPtr& sms : items) {
            if (sms->m_eStatus == ReceivedUnread)
                sms->m_eStatus = ReceivedRead;
            read.push_back(std::make_pair(sms, sms));
        }
        ASSERT_EQ(Data::DataOk, extender.DoUpdate(read)) << "kept beside the modem";
        EXPECT_EQ(c.result, extender.DoClear(items));

        Toolkit::smart_ptr<SmsATAdapter, Toolkit::smart_ptr_policy> next(new SmsATAdapter(*at.device));
        SmsAdapterExtender restarted(SmsAdapterPtr(next), file, "001010123456789");
        Items again;
        ASSERT_EQ(Data::DataOk, restarted.DoImport(again));
        std::vector<std::string> seen;
        for (const SmsPtr& sms : again)
            seen.push_back(Text(sms) + " " + std::to_string(sms->m_eStatus));
        EXPECT_EQ(c.next, Sorted(seen));
    }
}

// A message of two parts deleted through the decorator leaves nothing of
// its record in the file, though the delete takes its parts from it as it
// goes: the network delivering the same parts again to the same slots
// brings a new message, unread. A message the modem kept keeps its record
// whole, and so does one a cancelled delete did not reach, while the one
// it deleted first loses its record with its removal report (the only
// clearing a cancelled delete does). On a delete the modem did in part, a
// store that opens but refuses to clear is reported (0x01000001), also
// when the records to clear were the ones of messages reported removed
// while the delete ran.
TEST(SmsATAdapterPtyTest, ADeletedMessageLeavesNoRecordBehind)
{
    const std::string imsi = "001010123456789";
    const std::string sim = "SmsExt/SM" + imsi + "/";
    const std::wstring longText = L"first half second half";
    const std::vector<std::string> halves = smstest::DeliverParts(c_Sender, longText, 5, 2);
    // Each message's slots on the SIM, with their PDUs.
    const std::map<std::string, std::map<int, std::string>> slots = {
        {"one", {{1, smstest::DeliverPdu(c_Sender, L"one")}}},
        {"two", {{2, smstest::DeliverPdu(c_Sender, L"two")}}},
        {kxtest::Utf8(longText.c_str()), {{3, halves[0]}, {4, halves[1]}}},
    };
    struct Case
    {
        const char* name;
        std::set<int> refused;
        std::vector<std::string> deleted; // in the order the delete takes them
        unsigned int cancelAfter;          // messages handled before Cancel; 0: none
        bool storeFails;
        DataAdapterError result;
    } cases[] = {
        {"the message of two parts", {}, {"first half second half"}, 0, false, Data::DataOk},
        {"beside one the modem kept", {2}, {"one", "two", "first half second half"}, 0, false, Data::DataPartial},
        {"cancelled after the first", {}, {"first half second half", "one"}, 1, false, Data::DataCancelled},
        {"a store that fails behind a partial delete", {2}, {"one", "two"}, 0, true, Data::DataPartialNotStored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmsAT at(L"KX-SMSAT", [&](kxtest::ModemState& st) {
            st.smsKeepsReadMarks = false;
            for (int index : c.refused)
                st.smsDeleteRefused.insert(std::make_pair(std::string("SM"), index));
        });
        ASSERT_TRUE(at.adapter);
        for (const auto& message : slots)
            for (const auto& slot : message.second)
                at.Store("SM", slot.first, slot.second, 0);
        ASSERT_EQ(Data::DataOk, at.Init());
        kxtest::TempDir folder;
        const std::string path = folder.File("353270040000001.kxf");
        const std::wstring file = folder.WFile("353270040000001.kxf");
        SmsAdapterExtender extender(SmsAdapterPtr(at.adapter), file, imsi);

        Items items;
        ASSERT_EQ(Data::DataOk, extender.DoImport(items));
        ASSERT_EQ(3u, items.size()) << ::testing::PrintToString(Texts(items));
        Data::IDataAdapter<Sms>::UpdatePairs read;
        for (const SmsPtr& sms : items) {
            sms->m_eStatus = ReceivedRead;
            read.push_back(std::make_pair(sms, sms));
        }
        ASSERT_EQ(Data::DataOk, extender.DoUpdate(read));

        // Each message's lines: its slots' index entries and the data
        // entry they lead to.
        const std::vector<std::string> before = smstest::ExtendedDataLines(path);
        std::map<std::string, std::vector<std::string>> lines;
        for (const auto& message : slots) {
            std::set<std::string> prefixes;
            for (const auto& slot : message.second) {
                const std::string entry = sim + std::to_string(slot.first) + "/";
                prefixes.insert(entry);
                for (const std::string& line : before)
                    if (line.rfind(entry + "i=", 0) == 0)
                        prefixes.insert("SmsExt/DT/" + line.substr(entry.size() + 2) + "/");
            }
            for (const std::string& line : before)
                for (const std::string& prefix : prefixes)
                    if (line.rfind(prefix, 0) == 0)
                        lines[message.first].push_back(line);
            ASSERT_LE(2u + 4u, lines[message.first].size()) << message.first << " recorded";
        }

        Items doomed;
        for (const std::string& text : c.deleted)
            for (const SmsPtr& sms : items)
                if (Text(sms) == text)
                    doomed.push_back(sms);
        ASSERT_EQ(c.deleted.size(), doomed.size());
        if (c.storeFails) {
            // The file opens and reads, but no value of it can be removed.
            kxtest::SqliteQuery(path, "CREATE TRIGGER refuse BEFORE DELETE ON PreferencesPrefs "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        }
        at.progress->stopAt = c.cancelAfter;
        EXPECT_EQ(c.result, extender.DoClear(doomed));
        at.progress->stopAt = 0;
        if (c.storeFails)
            continue;

        const std::vector<std::string> after = smstest::ExtendedDataLines(path);
        std::set<std::string> went;
        const size_t reached = c.cancelAfter != 0 ? c.cancelAfter : c.deleted.size();
        for (size_t i = 0; i < reached; ++i) {
            bool kept = false;
            for (const auto& slot : slots.at(c.deleted[i]))
                kept = kept || c.refused.count(slot.first) != 0;
            if (!kept)
                went.insert(c.deleted[i]);
        }
        for (const auto& message : lines)
            for (const std::string& line : message.second) {
                const bool left = std::count(after.begin(), after.end(), line) != 0;
                EXPECT_EQ(went.count(message.first) == 0, left) << message.first << ": " << line;
            }

        // The network delivers what went again, to the same slots.
        for (const std::string& text : went)
            for (const auto& slot : slots.at(text))
                at.Store("SM", slot.first, slot.second, 0);
        Items again;
        ASSERT_EQ(Data::DataOk, extender.DoImport(again));
        std::vector<std::string> seen;
        for (const SmsPtr& sms : again)
            seen.push_back(Text(sms) + " " + std::to_string(sms->m_eStatus));
        std::vector<std::string> expected;
        for (const auto& message : slots)
            expected.push_back(message.first + (went.count(message.first) != 0 ? " 0" : " 1"));
        EXPECT_EQ(Sorted(expected), Sorted(seen));
    }
}

// Each message's step as the adapter reports it: "<text> <state>" for a
// step, "error <text>" for an error.
class Steps : public Data::IDataProgression<Sms>, public kxtest::Recorder<std::string>
{
public:
    void OnProgressError(DataAdapterError, Data::DataProgressionState&, const SmsPtr& sms) override
    {
        Add("error " + Text(sms));
    }
    void OnProgress(unsigned int, unsigned int, unsigned int, Data::DataProgressionState& state,
                    const SmsPtr& sms) override
    {
        Add(Text(sms) + " " + std::to_string(state));
    }
};

// The device memory cannot be selected for the delete (refused, answered
// after the command's time-out, or not at all): of a message at SIM 1 and
// one of two parts at SIM 3 and device 1, deleted through the decorator,
// only the first goes. The other fails its step with an error, is never
// reported removed, keeps its device part on the modem (no delete is sent
// to the memory never selected) and its records on disk, though its SIM
// part went. The device memory comes last, so a late reply comes after the
// delete.
TEST(SmsATAdapterPtyTest, APartWhoseMemoryCannotBeSelectedKeepsItsMessage)
{
    const std::wstring longText = L"first half second half";
    const std::vector<std::string> halves = smstest::DeliverParts(c_Sender, longText, 6, 2);
    const std::string across = kxtest::Utf8(longText.c_str());
    const struct
    {
        const char* name;
        kxtest::ModemReply selection;
    } cases[] = {
        {"refused", kxtest::ModemReply().Error()},
        // The reply time-out of the test port is 1000 ms.
        {"answered too late", kxtest::ModemReply().Delay(1400).Line("+CPMS: 2,20,2,20,2,20").Ok()},
        {"unanswered", kxtest::ModemReply()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmsAT at(L"KX-SMSAT-NOLOOP", [](kxtest::ModemState& st) { st.smsKeepsReadMarks = false; });
        ASSERT_TRUE(at.adapter);
        at.Store("SM", 1, smstest::DeliverPdu(c_Sender, L"alone"), 0);
        at.Store("SM", 3, halves[0], 0);
        at.Store("ME", 1, halves[1], 0);
        ASSERT_EQ(Data::DataOk, at.Init());
        kxtest::TempDir folder;
        const std::string path = folder.File("353270040000001.kxf");
        SmsAdapterExtender extender(SmsAdapterPtr(at.adapter), folder.WFile("353270040000001.kxf"), "001010123456789");
        Items items;
        ASSERT_EQ(Data::DataOk, extender.DoImport(items));
        ASSERT_EQ((std::vector<std::string>{"alone", across}), Texts(items));
        if (Text(items[0]) != "alone")
            std::swap(items[0], items[1]);
        Data::IDataAdapter<Sms>::UpdatePairs read;
        for (const SmsPtr& sms : items) {
            sms->m_eStatus = ReceivedRead;
            read.push_back(std::make_pair(sms, sms));
        }
        ASSERT_EQ(Data::DataOk, extender.DoUpdate(read));
        const std::vector<std::string> before = smstest::ExtendedDataLines(path);

        at.modem.On("AT+CPMS=\"ME\",\"ME\",\"ME\"", c.selection);
        Toolkit::smart_ptr<Steps, Toolkit::smart_ptr_policy> steps(new Steps);
        at.adapter->Data::IDataAdapter<Sms>::AddListener(Toolkit::smart_ptr<Data::IDataProgression<Sms>>(steps));
        at.modem.ClearRecord();
        at.events->Clear();
        EXPECT_EQ(Data::DataPartial, extender.DoClear(items));

        EXPECT_EQ((std::vector<std::string>{"removed alone"}), at.events->All());
        // The message across both memories shows the half the modem kept.
        EXPECT_EQ((std::vector<std::string>{"[...]second half 0", "alone 1", "error [...]second half"}),
                  Sorted(steps->All()));
        std::vector<std::string> deletes;
        for (const std::string& command : at.SmsCommands())
            if (command.rfind("AT+CMGD", 0) == 0)
                deletes.push_back(command);
        EXPECT_EQ((std::vector<std::string>{"AT+CMGD=1", "AT+CMGD=3"}), deletes);
        EXPECT_EQ(0u, at.Stored("SM"));
        EXPECT_EQ(1u, at.Stored("ME")) << "the device part kept";

        // What went lost its records, what stayed kept its own, the SIM
        // half's included (its message is not gone).
        const std::string slot = "SmsExt/SM001010123456789/1/";
        std::string id;
        for (const std::string& line : before)
            if (line.rfind(slot + "i=", 0) == 0)
                id = line.substr(slot.size() + 2);
        ASSERT_FALSE(id.empty()) << ::testing::PrintToString(before);
        std::vector<std::string> kept;
        for (const std::string& line : before)
            if (line.rfind(slot, 0) != 0 && line.rfind("SmsExt/DT/" + id + "/", 0) != 0)
                kept.push_back(line);
        EXPECT_LT(kept.size(), before.size());
        EXPECT_EQ(Sorted(kept), Sorted(smstest::ExtendedDataLines(path)));
        at.adapter->Data::IDataAdapter<Sms>::RemoveListener(Toolkit::smart_ptr<Data::IDataProgression<Sms>>(steps));
    }
}

// A message whose parts sit in both memories (SIM 5, device 1, SIM 3), as
// the assembler joins them, beside another message at SIM 1: each part is
// deleted in its own memory, selected before it when it is not the one
// selected, and the message at SIM 1 stays.
TEST(SmsATAdapterPtyTest, EachPartIsDeletedInItsOwnMemory)
{
    SmsAT at;
    ASSERT_TRUE(at.adapter);
    const std::wstring longText = L"One message of three parts: two kept on the SIM, one in the device's memory.";
    const std::vector<std::string> parts = smstest::DeliverParts(c_Sender, longText, 51, 3);
    const std::string otherPdu = smstest::DeliverPdu(c_Sender, L"the other message at SIM 1");
    const std::string devicePdu = smstest::DeliverPdu(c_Sender, L"device two");
    at.Store("SM", 5, parts[0]);
    at.Store("ME", 1, parts[1]);
    at.Store("SM", 3, parts[2]);
    at.Store("SM", 1, otherPdu);
    at.Store("ME", 2, devicePdu);
    ASSERT_EQ(Data::DataOk, at.Init());
    Items items;
    ASSERT_EQ(Data::DataOk, at.adapter->DoImport(items));
    ASSERT_EQ(3u, items.size()) << ::testing::PrintToString(Texts(items));
    SmsPtr across;
    for (const SmsPtr& sms : items)
        if (sms->GetPartCount() == 3)
            across = sms;
    ASSERT_TRUE(across);
    ASSERT_TRUE(across->IsComplete());
    ASSERT_EQ(SimMemory, across->GetMemory());

    at.modem.ClearRecord();
    at.events->Clear();
    at.progress->Clear();
    EXPECT_EQ(Data::DataOk, at.adapter->DoClear(Items{across}));

    const std::map<int, kxtest::ModemState::Sms> sim =
        at.modem.WithState([](kxtest::ModemState& st) { return st.SmsSlots("SM"); });
    const std::map<int, kxtest::ModemState::Sms> device =
        at.modem.WithState([](kxtest::ModemState& st) { return st.SmsSlots("ME"); });
    ASSERT_EQ(1u, sim.size()) << "SIM 5 and 3 gone";
    ASSERT_EQ(1u, sim.count(1));
    EXPECT_EQ(otherPdu, sim.at(1).pdu) << "the message at SIM 1 stays";
    ASSERT_EQ(1u, device.size()) << "device 1 gone";
    ASSERT_EQ(1u, device.count(2));
    EXPECT_EQ(devicePdu, device.at(2).pdu);

    // The parts of the memory selected first, then the other memory's.
    EXPECT_EQ((std::vector<std::string>{"AT+CPMS=\"SM\",\"SM\",\"SM\"", "AT+CMGD=5", "AT+CMGD=3",
                                        "AT+CPMS=\"ME\",\"ME\",\"ME\"", "AT+CMGD=1"}),
              at.SmsCommands());
    // Told removed once (its text then shows its parts missing).
    const std::vector<std::string> told = at.events->All();
    ASSERT_EQ(1u, told.size()) << ::testing::PrintToString(told);
    EXPECT_EQ(0u, told[0].rfind("removed ", 0));
    EXPECT_EQ((std::vector<std::string>{"begin", "at 1/1", "end 1"}), at.progress->All());
    unsigned long long used = 99, max = 0;
    at.adapter->GetCaps()->GetMemoryCount(SimMemory, used, max);
    EXPECT_EQ(1u, used) << "SIM: 3 read, 2 deleted";
    EXPECT_EQ(20u, max);
    at.adapter->GetCaps()->GetMemoryCount(DeviceMemory, used, max);
    EXPECT_EQ(1u, used) << "device: 2 read, 1 deleted";

    Items again;
    ASSERT_EQ(Data::DataOk, at.adapter->DoImport(again));
    EXPECT_EQ((std::vector<std::string>{"device two", "the other message at SIM 1"}), Texts(again))
        << "nothing of the deleted message comes back";
}

TEST(SmsATAdapterPtyTest, DeleteAllEmptiesBothMemoriesAndTellsWhatWent)
{
    SmsAT at;
    ASSERT_TRUE(at.adapter);
    at.Store("SM", 3, smstest::DeliverPdu(c_Sender, L"third"));
    at.Store("SM", 9, smstest::DeliverPdu(c_Sender, L"ninth"));
    const std::vector<std::string> parts = smstest::DeliverParts(c_Sender, L"two parts on the device", 7, 2);
    at.Store("ME", 2, parts[0]);
    at.Store("ME", 4, parts[1]);
    ASSERT_EQ(Data::DataOk, at.Init());
    Items items;
    ASSERT_EQ(Data::DataOk, at.adapter->DoImport(items));
    at.modem.ClearRecord();
    at.events->Clear();
    EXPECT_EQ(Data::DataOk, at.adapter->DoClear());
    EXPECT_EQ(0u, at.Stored("SM"));
    EXPECT_EQ(0u, at.Stored("ME"));
    EXPECT_EQ(9u + 4u, at.CountSent("AT+CMGD=")) << "SIM 1 to 9, device 1 to 4";
    // The two-part message is told once its last part went (its text then
    // shows the parts missing).
    const std::vector<std::string> removed = Sorted(at.events->All());
    EXPECT_EQ(3u, removed.size()) << ::testing::PrintToString(removed);
    EXPECT_TRUE(at.events->Has("removed ninth"));
    EXPECT_TRUE(at.events->Has("removed third"));
}

// ---------------------------------------------------------------------------
// Indications

TEST(SmsATAdapterPtyTest, NewMessagesAreReadWhereTheIndicationPoints)
{
    SmsAT at;
    ASSERT_TRUE(at.adapter);
    ASSERT_EQ(Data::DataOk, at.Init());
    ASSERT_EQ(Data::DataOk, at.adapter->DoEnableReceivedSmsMonitoring(true));
    EXPECT_TRUE(at.adapter->IsMonitoring());
    EXPECT_EQ(1u, at.CountSent("AT+CNMI=2,1,0,1,0"));

    const std::vector<std::string> parts = smstest::DeliverParts(c_Sender, L"first half, second half", 9, 2);
    EXPECT_EQ(1, at.modem.DeliverSms(parts[0]));
    ASSERT_TRUE(at.events->WaitForSize(1));
    EXPECT_EQ(2, at.modem.DeliverSms(parts[1]));
    ASSERT_TRUE(at.events->WaitForSize(2));
    ASSERT_EQ(2u, at.events->received.size());
    EXPECT_EQ(at.events->received[0].get(), at.events->received[1].get()) << "the second part completes the same message";
    EXPECT_TRUE(at.events->received[1]->IsComplete());

    at.modem.DeliverStatusReport(smstest::StatusReportPdu(c_Recipient, 0));
    ASSERT_TRUE(at.events->WaitFor("report 0"));

    ASSERT_EQ(Data::DataOk, at.adapter->DoEnableReceivedSmsMonitoring(false));
    EXPECT_FALSE(at.adapter->IsMonitoring());
    EXPECT_EQ(1u, at.CountSent("AT+CNMI=0,0,0,0,0"));
}

TEST(SmsATAdapterPtyTest, MessageInAStoreTheSettingsDoNotNameCanBeDeleted)
{
    SmsAT at;
    ASSERT_TRUE(at.adapter);
    ASSERT_EQ(Data::DataOk, at.Init());
    at.modem.WithState([](kxtest::ModemState& st) { st.smsMemories = {"SM", "SM", "MT"}; });
    ASSERT_EQ(Data::DataOk, at.adapter->DoEnableReceivedSmsMonitoring(true));
    // The modem keeps arrivals in "MT", which it also reads as "ME".
    at.modem.OnMatch("AT\\+CPMS=\"ME\",\"ME\",\"ME\"", [](const kxtest::ModemCommand&, kxtest::ModemState& st) {
        st.smsMemories = {"MT", "MT", "MT"};
        return kxtest::ModemReply().Line("+CPMS: " + std::to_string(st.SmsSlots("MT").size()) + ",20,0,20,0,20").Ok();
    });
    at.modem.DeliverSms(smstest::DeliverPdu(c_Sender, L"in the other store"));
    ASSERT_TRUE(at.events->WaitForSize(1));
    ASSERT_EQ(1u, at.events->received.size());
    SmsPtr sms = at.events->received[0];
    ASSERT_TRUE(sms);
    EXPECT_EQ(DeviceMemory, sms->GetMemory()) << "the store read, so the message can be found again";
    EXPECT_EQ(Data::DataOk, at.adapter->DoClear(Items{sms}));
    EXPECT_EQ(0u, at.Stored("MT"));
}

TEST(SmsATAdapterPtyTest, ExpressionThatDoesNotCompileKeepsMonitoringOff)
{
    SmsAT at(L"KX-SMSAT-BADEXP");
    ASSERT_TRUE(at.adapter);
    ASSERT_EQ(Data::DataOk, at.Init());
    EXPECT_EQ(Data::DataNotAvailable, at.adapter->DoEnableReceivedSmsMonitoring(true));
    EXPECT_FALSE(at.adapter->IsMonitoring());
    EXPECT_EQ(0u, at.CountSent("AT+CNMI"));
    EXPECT_EQ(1u, LogCount(L"ATSmsReceivedExp"));
}

TEST(SmsATAdapterPtyTest, RefusedSwitchLeavesMonitoringOffAndSaysSo)
{
    SmsAT at;
    ASSERT_TRUE(at.adapter);
    ASSERT_EQ(Data::DataOk, at.Init());
    kxtest::Log().Clear();
    at.modem.On("AT+CNMI=2,1,0,1,0", kxtest::ModemReply().CmsError(303));
    EXPECT_EQ(Data::DataOk, at.adapter->DoEnableReceivedSmsMonitoring(true));
    EXPECT_FALSE(at.adapter->IsMonitoring());
    EXPECT_EQ(1u, LogCount(L"0x10000003"));
}

TEST(SmsATAdapterPtyTest, AdapterGoingWhileANewMessageIsReadWaitsForTheRead)
{
    SmsAT at;
    ASSERT_TRUE(at.adapter);
    ASSERT_EQ(Data::DataOk, at.Init());
    ASSERT_EQ(Data::DataOk, at.adapter->DoEnableReceivedSmsMonitoring(true));
    const std::string pdu = smstest::DeliverPdu(c_Sender, L"arriving while the adapter goes");
    // The read takes a while: the adapter goes meanwhile.
    at.modem.OnMatch("AT\\+CMGR=1",
                     kxtest::ModemReply().Delay(300).LineWithPdu("+CMGR: 0,," + std::to_string(pdu.size() / 2 - 1), pdu).Ok());
    at.modem.DeliverSms(pdu);
    ASSERT_TRUE(at.modem.WaitForCommand("AT+CMGR=1", 10000));
    EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::seconds(20), [&] {
        at.adapter = Toolkit::smart_ptr<SmsATAdapter, Toolkit::smart_ptr_policy>();
    }));
    // The read ran to its end on a live adapter before the adapter went.
    EXPECT_TRUE(at.events->Has("received arriving while the adapter goes")) << ::testing::PrintToString(at.events->All());
}

// ---------------------------------------------------------------------------
// Background import

TEST(SmsATAdapterPtyTest, BackgroundImportTellsWhatAnotherProgramChanged)
{
    SmsAT at;
    ASSERT_TRUE(at.adapter);
    at.Store("SM", 1, smstest::DeliverPdu(c_Sender, L"one"));
    at.Store("SM", 2, smstest::DeliverPdu(c_Sender, L"two"));
    at.Store("ME", 1, smstest::DeliverPdu(c_Sender, L"device one"));
    ASSERT_EQ(Data::DataOk, at.Init());
    ASSERT_EQ(Data::DataOk, at.adapter->DoBeginAsyncProcess());
    EXPECT_EQ(Data::DataImportRunning, at.adapter->DoBeginAsyncProcess());
    ASSERT_TRUE(at.events->WaitForSize(3));
    EXPECT_EQ((std::vector<std::string>{"created device one", "created one", "created two"}),
              Sorted(at.events->All()));

    // Another program deletes SIM 2 and a message arrives unannounced.
    at.modem.WithState([&](kxtest::ModemState& st) { st.SmsSlots("SM").erase(2); });
    at.Store("ME", 2, smstest::DeliverPdu(c_Sender, L"device two"));
    ASSERT_TRUE(at.events->WaitFor("removed two"));
    ASSERT_TRUE(at.events->WaitFor("created device two"));

    EXPECT_EQ(Data::DataOk, at.adapter->DoTerminateAsyncProcess());
    EXPECT_EQ(Data::DataNotAvailable, at.adapter->DoTerminateAsyncProcess());
    // A run under way completes; after it nothing more is read.
    ASSERT_TRUE(kxtest::WaitFor([&] { return at.adapter->GetLiveOperations() == 0; }));
    at.modem.ClearRecord();
    at.Store("SM", 2, smstest::DeliverPdu(c_Sender, L"never seen"));
    // Another job through the same channel: once it has run, a background
    // read queued behind it would have run too.
    unsigned long long used = 0, total = 0;
    ASSERT_EQ(Data::DataOk, at.adapter->DoGetDataCount(used, total));
    ASSERT_EQ(Data::DataOk, at.adapter->DoGetDataCount(used, total));
    EXPECT_EQ(0u, at.CountSent("AT+CMGL"));
    EXPECT_EQ(0u, at.CountSent("AT+CMGR"));
    EXPECT_FALSE(at.events->Has("created never seen"));
}

// The scripted modem of the staged program: five messages in SIM slots 1
// to 5, the device memory empty. A rescan lists the SIM and reads nothing
// it did not list (the device memory, counted empty, is not even listed):
// the modem answers no error, and no error line is logged.
TEST(SmsATAdapterPtyTest, RescansReadOnlyWhatTheModemListsAndLogNoError)
{
    SmsAT at;
    ASSERT_TRUE(at.adapter);
    for (int i = 1; i <= 5; ++i)
        at.Store("SM", i, smstest::DeliverPdu(c_Sender, L"SIM " + std::to_wstring(i)));
    ASSERT_EQ(Data::DataOk, at.Init());
    ASSERT_NE(0u, at.adapter->SupportMemory(DeviceMemory));
    at.modem.ClearRecord();
    kxtest::Log().Clear();
    ASSERT_EQ(Data::DataOk, at.adapter->DoBeginAsyncProcess());
    ASSERT_TRUE(at.events->WaitForSize(5));
    // Three whole cycles over both memories: the device memory comes last.
    ASSERT_TRUE(kxtest::WaitFor([&] { return at.CountSent("AT+CPMS=\"ME\"") >= 3; }));
    EXPECT_EQ(Data::DataOk, at.adapter->DoTerminateAsyncProcess());
    ASSERT_TRUE(kxtest::WaitFor([&] { return at.adapter->GetLiveOperations() == 0; }));

    EXPECT_EQ(5u, at.events->Size()) << ::testing::PrintToString(at.events->All());
    EXPECT_EQ(0u, at.CountSent("AT+CMGR")) << ::testing::PrintToString(at.SmsCommands());
    EXPECT_EQ(std::vector<std::wstring>(), kxtest::Log().LinesAt(Toolkit::LogError));
}

// A message beyond a run of empty slots is seen; one deleted by another
// program is told removed, in whatever slot, also one the blocking import
// read and the rescans never did.
TEST(SmsATAdapterPtyTest, RescansSeeEveryListedSlotAndTellWhatWent)
{
    SmsAT at;
    ASSERT_TRUE(at.adapter);
    at.Store("SM", 1, smstest::DeliverPdu(c_Sender, L"first"));
    at.Store("SM", 5, smstest::DeliverPdu(c_Sender, L"fifth"));
    at.Store("ME", 20, smstest::DeliverPdu(c_Sender, L"device last"));
    ASSERT_EQ(Data::DataOk, at.Init());
    Items imported;
    ASSERT_EQ(Data::DataOk, at.adapter->DoImport(imported));
    ASSERT_EQ(3u, imported.size());
    at.modem.WithState([](kxtest::ModemState& st) { st.SmsSlots("ME").erase(20); });

    ASSERT_EQ(Data::DataOk, at.adapter->DoBeginAsyncProcess());
    ASSERT_TRUE(at.events->WaitFor("created fifth"));
    ASSERT_TRUE(at.events->WaitFor("removed device last"));
    EXPECT_TRUE(at.events->Has("created first"));

    at.modem.WithState([](kxtest::ModemState& st) { st.SmsSlots("SM").erase(5); });
    ASSERT_TRUE(at.events->WaitFor("removed fifth"));
    EXPECT_EQ(Data::DataOk, at.adapter->DoTerminateAsyncProcess());
    EXPECT_FALSE(at.events->Has("removed first"));
}

TEST(SmsATAdapterPtyTest, BackgroundImportReadsADeviceWithoutSimMemory)
{
    SmsAT at(L"KX-SMSAT", [](kxtest::ModemState& st) {
        st.smsMemoriesKnown = {"ME"};
        st.smsMemories = {"ME", "ME", "ME"};
    });
    ASSERT_TRUE(at.adapter);
    at.Store("ME", 1, smstest::DeliverPdu(c_Sender, L"only in the device"));
    ASSERT_EQ(Data::DataOk, at.Init());
    ASSERT_EQ(0u, at.adapter->SupportMemory(SimMemory));
    ASSERT_EQ(Data::DataOk, at.adapter->DoBeginAsyncProcess());
    EXPECT_TRUE(at.events->WaitFor("created only in the device"));
    EXPECT_EQ(0u, at.CountSent("AT+CPMS=\"SM\"")) << "the SIM, not usable, is never selected";
    EXPECT_EQ(Data::DataOk, at.adapter->DoTerminateAsyncProcess());
}

// A model that cannot list is walked slot by slot; its empty device memory
// is not walked.
TEST(SmsATAdapterPtyTest, BackgroundImportWalksTheSlotsOfAModelThatCannotList)
{
    SmsAT at(L"KX-SMSAT-ONE");
    ASSERT_TRUE(at.adapter);
    at.Store("SM", 1, smstest::DeliverPdu(c_Sender, L"one"));
    at.Store("SM", 2, smstest::DeliverPdu(c_Sender, L"two"));
    ASSERT_EQ(Data::DataOk, at.Init());
    at.modem.ClearRecord();
    ASSERT_EQ(Data::DataOk, at.adapter->DoBeginAsyncProcess());
    ASSERT_TRUE(at.events->WaitForSize(2));
    EXPECT_EQ((std::vector<std::string>{"created one", "created two"}), Sorted(at.events->All()));
    ASSERT_TRUE(kxtest::WaitFor([&] { return at.CountSent("AT+CPMS=\"ME\"") >= 2; }));
    EXPECT_EQ(Data::DataOk, at.adapter->DoTerminateAsyncProcess());
    EXPECT_EQ(0u, at.CountSent("AT+CMGL"));
    const std::vector<std::string> commands = at.SmsCommands();
    for (size_t i = 0; i + 1 < commands.size(); ++i) {
        if (commands[i].rfind("AT+CPMS=\"ME\"", 0) == 0) {
            EXPECT_NE(0u, commands[i + 1].rfind("AT+CMGR", 0)) << "a read after the device's selection";
        }
    }
}

TEST(SmsATAdapterPtyTest, ModelWithoutLoopPauseOffersNoBackgroundImport)
{
    SmsAT at(L"KX-SMSAT-NOLOOP");
    ASSERT_TRUE(at.adapter);
    ASSERT_EQ(Data::DataOk, at.Init());
    EXPECT_EQ(Data::DataNotAvailable, at.adapter->DoIsAsyncProcessSupported());
    EXPECT_EQ(Data::DataNotAvailable, at.adapter->DoBeginAsyncProcess());
    EXPECT_EQ(Data::DataNotAvailable, at.adapter->DoTerminateAsyncProcess());
    EXPECT_TRUE(kxtest::WaitFor([&] { return at.adapter->GetLiveOperations() == 0; })) << "no job left behind";
}
