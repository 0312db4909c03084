// The extended-data decorator and its store on real SQLite files (the
// device's preferences file in the user data folder of the program
// folders), read back with the sqlite3 tool: the records of SIM, device
// and memory-0 messages, entry numbers, matching by PDU, clearing, the
// result codes the decorator makes of its inner adapter's and the store's,
// the events it relays, and a log that never names a message's text or
// number.
#include "SmsTestSupport.h"

#include "sms/SmsAdapterExtender.h"

#include "support/LogCapture.h"
#include "support/ProgramFoldersScope.h"
#include "support/Recorder.h"
#include "support/SqliteCli.h"
#include "support/TempDir.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

using namespace Messages;
using Data::DataAdapterError;
using smstest::DeliverParts;
using smstest::DeliverPdu;

namespace {

const std::wstring c_ExtendedSender = L"+33612345678";
const char* const c_Imsi = "208150123456789";

typedef SmsAdapterExtender::Items Items;
typedef SmsAdapterExtender::UpdatePairs UpdatePairs;

// A source of messages whose answers the test sets, and whose events the
// test sends; records what it was asked.
class MemoryAdapter : public SmsAdapter, public kxtest::Recorder<std::string>
{
public:
    DataAdapterError InitializeAdapter() override { return initResult; }
    DataAdapterError DoImport(Items& out) override
    {
        Add("import");
        out = items;
        return result;
    }
    DataAdapterError DoExport(const Items& sent) override
    {
        Add("export");
        for (const SmsPtr& sms : sent) {
            if (sendFails)
                continue;
            Toolkit::MutexLocker lock(*sms);
            sms->m_eStatus = StoredSent;
        }
        return sendFails ? Data::DataPartial : result;
    }
    DataAdapterError DoClear() override
    {
        Add("clear all");
        return result;
    }
    DataAdapterError DoClear(const Items&) override
    {
        Add("clear");
        return result;
    }
    DataAdapterError DoUpdate(const UpdatePairs&) override
    {
        Add("update");
        return updateResult;
    }
    DataAdapterError DoGetDataCount(unsigned long long& used, unsigned long long& total) override
    {
        used = 1;
        total = 2;
        return Data::DataOk;
    }
    DataAdapterError DoGetDataCount(SmsMemory, unsigned long long& used, unsigned long long& total) override
    {
        used = 3;
        total = 4;
        return Data::DataOk;
    }
    DataAdapterError DoEnableReceivedSmsMonitoring(bool) override
    {
        Add("monitoring");
        return Data::DataOk;
    }

    Items items;
    DataAdapterError initResult = Data::DataOk;
    DataAdapterError result = Data::DataOk;
    DataAdapterError updateResult = Data::DataOk;
    bool sendFails = false;
};

typedef Toolkit::smart_ptr<MemoryAdapter, Toolkit::smart_ptr_policy> MemoryAdapterPtr;

class SmsEvents : public SmsEvent, public Data::IDataAsyncEvent<Sms>, public kxtest::Recorder<std::string>
{
public:
    void OnSmsReceived(SmsPtr sms) override { Add("received " + Text(sms)); }
    void OnSmsAckReceived(SmsAckPtr ack) override { Add("report " + std::to_string(ack->m_iStatus)); }
    void OnDataCreated(SmsPtr sms) override { Add("created " + Text(sms) + " " + std::to_string(sms->m_eStatus)); }
    void OnDataRemoved(SmsPtr sms) override { Add("removed " + Text(sms)); }
    void OnDataUpdated(SmsPtr o, SmsPtr n) override { Add("updated " + Text(o) + " " + Text(n)); }

private:
    static std::string Text(const SmsPtr& sms) { return kxtest::Utf8(sms->m_strText.c_str()); }
};

typedef Toolkit::smart_ptr<SmsEvents, Toolkit::smart_ptr_policy> SmsEventsPtr;

// A received message whose parts are stored each at its own place (memory,
// index), in part order.
SmsPtr StoredAcross(const std::vector<std::pair<PduMemory, unsigned int>>& places,
                    const std::vector<std::string>& parts, PduStatus status = ReceivedUnread)
{
    SmsPtr sms;
    for (size_t i = 0; i < parts.size(); ++i) {
        PduPtr pdu = Pdu::Create(places[i].first, places[i].second, TString<char>(parts[i]), status);
        DecoderPtr decoder(new Encoding::PduDecoder());
        EXPECT_TRUE(decoder->Decode(pdu->m_pPdu, false, false));
        if (!sms)
            sms = Sms::Create(pdu, decoder);
        else
            sms->AddPdu(pdu, decoder);
    }
    return sms;
}

// A received message whose parts are stored at `indexes` of `memory`.
SmsPtr StoredMessage(PduMemory memory, const std::vector<unsigned int>& indexes,
                     const std::vector<std::string>& parts, PduStatus status = ReceivedUnread)
{
    std::vector<std::pair<PduMemory, unsigned int>> places;
    for (unsigned int index : indexes)
        places.push_back(std::make_pair(memory, index));
    return StoredAcross(places, parts, status);
}

void SetStatus(const SmsPtr& sms, PduStatus status)
{
    Toolkit::MutexLocker lock(*sms);
    sms->m_eStatus = status;
}

PduStatus StatusOf(const SmsPtr& sms)
{
    Toolkit::MutexLocker lock(*sms);
    return sms->m_eStatus;
}

class SmsExtendedDataTest : public ::testing::Test
{
protected:
    SmsExtendedDataTest()
        : inner(new MemoryAdapter), file(folders.UserFile("353270040000001.kxf")),
          extender(new SmsAdapterExtender(SmsAdapterPtr(inner), Toolkit::UTF8::ToUNICODE(file), c_Imsi))
    {
    }

    std::vector<std::string> Lines() { return smstest::ExtendedDataLines(file); }
    bool HasLine(const std::string& line)
    {
        const std::vector<std::string> lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    size_t CountLines(const std::string& prefix)
    {
        size_t n = 0;
        for (const std::string& line : Lines())
            n += line.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        return n;
    }
    Preferences::DictionaryPtr Sub(const std::string& name)
    {
        Preferences::DictionaryPtr top = Preferences::Dictionary::Open(Toolkit::UTF8::ToUNICODE(file), "SmsExt", true);
        return top ? top->Set(TString<char>(name)) : Preferences::DictionaryPtr();
    }

    kxtest::ProgramFoldersScope folders;
    MemoryAdapterPtr inner;
    std::string file;
    Toolkit::smart_ptr<SmsAdapterExtender, Toolkit::smart_ptr_policy> extender;
};

std::string Sim(const std::string& rest)
{
    return std::string("SmsExt/SM") + c_Imsi + "/" + rest;
}

} // namespace

TEST_F(SmsExtendedDataTest, TwoPartSimMessageIsOneDataEntryAndAnIndexEntryPerPart)
{
    const std::vector<std::string> parts = DeliverParts(c_ExtendedSender, L"first half second half", 3, 2);
    SmsPtr sms = StoredMessage(SimMemory, {3, 4}, parts);
    EXPECT_TRUE(extender->SaveExtendedData(Items{sms}));
    EXPECT_EQ((std::vector<std::string>{"SmsExt/DT/1/dt=2024-05-17 07:30:00 Z", "SmsExt/DT/1/rc=",
                                        "SmsExt/DT/1/st=0", "SmsExt/DT/1/tx=first half second half",
                                        Sim("3/i=1"), Sim("3/p=" + parts[0]), Sim("4/i=1"), Sim("4/p=" + parts[1])}),
              Lines());
    EXPECT_EQ(0600, kxtest::FileMode(file));
}

TEST_F(SmsExtendedDataTest, NewEntriesTakeTheNumberAfterTheFirstRun)
{
    struct Case
    {
        std::vector<const char*> keys;
        const char* chosen;
    } cases[] = {
        {{}, "1"}, {{"1"}, "2"}, {{"1", "3"}, "2"}, {{"1", "2", "3", "5"}, "4"}, {{"0", "2"}, "1"}, {{"0"}, "1"},
        {{"2", "3"}, "1"}, {{"10", "1", "2"}, "3"},
    };
    for (const Case& c : cases) {
        ::unlink(file.c_str());
        Preferences::DictionaryPtr data = Sub("DT");
        ASSERT_TRUE(data);
        for (const char* key : c.keys)
            data->Set(TString<char>(key))->Set("st", 9);
        SmsPtr sms = StoredMessage(DeviceMemory, {1}, {DeliverPdu(c_ExtendedSender, L"x")});
        EXPECT_TRUE(extender->SaveExtendedDataIndirect(Sub("ME"), data, sms));
        EXPECT_TRUE(HasLine(std::string("SmsExt/ME/1/i=") + c.chosen)) << c.chosen;
        EXPECT_TRUE(HasLine(std::string("SmsExt/DT/") + c.chosen + "/st=0")) << c.chosen;
    }
}

TEST_F(SmsExtendedDataTest, RecordThatCannotBeWrittenIsNotReportedSaved)
{
    Sub("SM" + std::string(c_Imsi));
    Preferences::DictionaryPtr readOnly =
        Preferences::Dictionary::OpenReadOnly(Toolkit::UTF8::ToUNICODE(file), "SmsExt");
    ASSERT_TRUE(readOnly);
    SmsPtr sms = StoredMessage(SimMemory, {2}, {DeliverPdu(c_ExtendedSender, L"x")});
    EXPECT_FALSE(extender->SaveExtendedDataIndirect(readOnly->Get("SM" + std::string(c_Imsi)), Sub("DT"), sms))
        << "its slot's entry could not be written";
    EXPECT_FALSE(extender->SaveExtendedDataDirect(readOnly->Get("SM" + std::string(c_Imsi)), sms));
}

TEST_F(SmsExtendedDataTest, MessageIsFoundAgainByAnyPartWhoseSlotStillHoldsIt)
{
    const std::vector<std::string> parts = DeliverParts(c_ExtendedSender, L"aaaabbbb", 8, 2);
    SmsPtr recorded = StoredMessage(SimMemory, {5, 6}, parts);
    {
        Toolkit::MutexLocker lock(*recorded);
        recorded->m_eStatus = ReceivedRead;
        recorded->m_pTimeStamp = Toolkit::smart_ptr<Toolkit::DateTime>(new Toolkit::DateTime(2023, 1, 2, 3, 4, 5, 0));
    }
    ASSERT_TRUE(extender->SaveExtendedData(Items{recorded}));
    // The modem reused slot 5 for another message.
    Sub("SM" + std::string(c_Imsi))->Get("5")->Set("p", "00");

    SmsPtr read = StoredMessage(SimMemory, {5, 6}, parts);
    EXPECT_EQ(ReceivedUnread, read->m_eStatus);
    Items list{read};
    EXPECT_TRUE(extender->GetExtendedData(list));
    EXPECT_EQ(ReceivedRead, read->m_eStatus);
    ASSERT_TRUE(read->m_pTimeStamp);
    EXPECT_EQ(Toolkit::DateTime(2023, 1, 2, 3, 4, 5, 0), *read->m_pTimeStamp);
    EXPECT_EQ(4u, CountLines("SmsExt/DT/1/"));
    EXPECT_EQ(0u, CountLines("SmsExt/DT/2/"));

    // No slot holds it any more: it is not found.
    SmsPtr other = StoredMessage(SimMemory, {5, 6}, DeliverParts(c_ExtendedSender, L"ccccdddd", 8, 2));
    EXPECT_FALSE(extender->GetExtendedDataIndirect(Sub("SM" + std::string(c_Imsi)), Sub("DT"), other));
}

// A message across both memories (SIM 5, device 1, SIM 3) beside a SIM
// message at SIM 1, and the same the other way round (device 2, SIM 4
// beside a device message at device 4): the part's index entry goes in
// its own memory's dictionary, so the other message's record at the same
// index is neither overwritten by saving nor taken by clearing, and each
// keeps its own status.
TEST_F(SmsExtendedDataTest, SlotsOfOneNumberInBothMemoriesKeepTheirOwnRecords)
{
    typedef std::vector<std::pair<PduMemory, unsigned int>> Places;
    struct Case
    {
        const char* name;
        Places across;
        PduMemory otherMemory;
        unsigned int otherIndex;
        std::string acrossPart; // the colliding part's entry
        std::string otherEntry;
    } cases[] = {
        {"SIM first", {{SimMemory, 5}, {DeviceMemory, 1}, {SimMemory, 3}}, SimMemory, 1, "SmsExt/ME/1/", Sim("1/")},
        {"device first", {{DeviceMemory, 2}, {SimMemory, 4}}, DeviceMemory, 4, Sim("4/"), "SmsExt/ME/4/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(file.c_str());
        const std::vector<std::string> parts =
            DeliverParts(c_ExtendedSender, L"one message whose parts sit in both memories of the modem", 21,
                         static_cast<int>(c.across.size()));
        const std::string otherPdu = DeliverPdu(c_ExtendedSender, L"the other message");
        SmsPtr other = StoredMessage(c.otherMemory, {c.otherIndex}, {otherPdu});
        SetStatus(other, ReceivedRead);
        ASSERT_TRUE(extender->SaveExtendedData(Items{other}));
        ASSERT_TRUE(extender->SaveExtendedData(Items{StoredAcross(c.across, parts)}));
        EXPECT_EQ(2u, CountLines(c.otherEntry)) << "still the other message's";
        EXPECT_TRUE(HasLine(c.otherEntry + "p=" + otherPdu));
        EXPECT_TRUE(HasLine(c.acrossPart + "p=" + parts[1]));

        // Read again as a rescan does (new objects, the modem's status).
        Items again{StoredAcross(c.across, parts), StoredMessage(c.otherMemory, {c.otherIndex}, {otherPdu})};
        EXPECT_TRUE(extender->GetExtendedData(again));
        EXPECT_EQ(ReceivedUnread, StatusOf(again[0]));
        EXPECT_EQ(ReceivedRead, StatusOf(again[1])) << "the other message stays read";
        EXPECT_EQ(0u, CountLines("SmsExt/DT/3/")) << "both found, none recorded anew";

        // The message across both memories marked read: its record is made
        // again, the other one's is untouched.
        SetStatus(again[0], ReceivedRead);
        EXPECT_TRUE(extender->UpdateExtendedData(UpdatePairs{{again[0], again[0]}}));
        SetStatus(again[1], ReceivedUnread);
        EXPECT_TRUE(extender->UpdateExtendedData(UpdatePairs{{again[1], again[1]}}));
        Items third{StoredAcross(c.across, parts), StoredMessage(c.otherMemory, {c.otherIndex}, {otherPdu})};
        SetStatus(third[1], ReceivedRead);
        EXPECT_TRUE(extender->GetExtendedData(third));
        EXPECT_EQ(ReceivedRead, StatusOf(third[0]));
        EXPECT_EQ(ReceivedUnread, StatusOf(third[1])) << "marked unread";

        // Deleting the message across both memories leaves the other's
        // record whole.
        EXPECT_TRUE(extender->ClearExtendedData(Items{third[0]}));
        const std::vector<std::string> left = Lines();
        EXPECT_EQ(6u, left.size()) << ::testing::PrintToString(left);
        EXPECT_EQ(2u, CountLines(c.otherEntry));
        Items last{StoredMessage(c.otherMemory, {c.otherIndex}, {otherPdu})};
        SetStatus(last[0], ReceivedRead);
        EXPECT_TRUE(extender->GetExtendedData(last));
        EXPECT_EQ(ReceivedUnread, StatusOf(last[0]));
    }
}

// A message and its copy in the other memory at the same indexes, with the
// same PDUs (a message moved across lands in the first free slots there):
// the copy seen for the first time takes none of the original's record and
// is recorded anew; marking it and deleting it leave the original's record
// whole, read as it was.
TEST_F(SmsExtendedDataTest, ACopyAtTheSameIndexesOfTheOtherMemoryHasARecordOfItsOwn)
{
    struct Case
    {
        const char* name;
        PduMemory original;
        PduMemory copy;
        std::vector<std::string> parts;
        std::vector<unsigned int> indexes;
    } cases[] = {
        {"device copy of a SIM message", SimMemory, DeviceMemory, {DeliverPdu(c_ExtendedSender, L"moved")}, {3}},
        {"device copy of a SIM message of two parts", SimMemory, DeviceMemory,
         DeliverParts(c_ExtendedSender, L"moved in two parts, each to its slot", 31, 2), {3, 4}},
        {"SIM copy of a device message", DeviceMemory, SimMemory, {DeliverPdu(c_ExtendedSender, L"moved")}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(file.c_str());
        SmsPtr original = StoredMessage(c.original, c.indexes, c.parts);
        SetStatus(original, ReceivedRead);
        ASSERT_TRUE(extender->SaveExtendedData(Items{original}));
        const std::vector<std::string> recorded = Lines();

        Items copy{StoredMessage(c.copy, c.indexes, c.parts)};
        EXPECT_TRUE(extender->GetExtendedData(copy));
        EXPECT_EQ(ReceivedUnread, StatusOf(copy[0])) << "not the original's status";
        EXPECT_TRUE(HasLine("SmsExt/DT/2/st=0")) << "recorded anew";
        SetStatus(copy[0], ReceivedRead);
        EXPECT_TRUE(extender->UpdateExtendedData(UpdatePairs{{copy[0], copy[0]}}));
        EXPECT_TRUE(HasLine("SmsExt/DT/2/st=1"));
        EXPECT_TRUE(extender->ClearExtendedData(Items{copy[0]}));
        EXPECT_EQ(recorded, Lines()) << "the original's record is whole";
        ASSERT_TRUE(extender->SaveExtendedData(Items{StoredMessage(c.copy, c.indexes, c.parts)}));
        EXPECT_TRUE(extender->ClearExtendedData(Items{StoredMessage(c.copy, c.indexes, c.parts)}));
        EXPECT_EQ(recorded, Lines()) << "the copy's deleted alone";

        Items again{StoredMessage(c.original, c.indexes, c.parts)};
        EXPECT_TRUE(extender->GetExtendedData(again));
        EXPECT_EQ(ReceivedRead, StatusOf(again[0]));
    }
}

// A file written before the index entries followed each part's memory:
// the message across both memories (SIM 5, device 1, SIM 3) has every
// entry in the SIM's dictionary, its device part's at SIM 1. It is still
// read and cleared whole, and the SIM message later stored at SIM 1 never
// takes its record. Its device part alone, without a SIM part whose entry
// leads to the same data, is not taken for it: the entry at SIM 1 could as
// well be the record of a copy stored there.
TEST_F(SmsExtendedDataTest, RecordsWrittenBeforeTheMemoriesWereToldApartAreReadAndCleared)
{
    const std::vector<std::pair<PduMemory, unsigned int>> places = {
        {SimMemory, 5}, {DeviceMemory, 1}, {SimMemory, 3}};
    const std::vector<std::string> parts =
        DeliverParts(c_ExtendedSender, L"one message whose parts sit in both memories of the modem", 21, 3);
    const std::string sim = "SM" + std::string(c_Imsi);
    auto writeOld = [&]() {
        ::unlink(file.c_str());
        Preferences::DictionaryPtr data = Sub("DT")->Set("1");
        data->Set("dt", TString<char>("2023-01-02 03:04:05 Z"));
        data->Set("st", static_cast<int>(ReceivedRead));
        data->Set("tx", L"one message whose parts sit in both memories of the modem");
        data->Set("rc", L"");
        const unsigned int indexes[] = {5, 1, 3};
        for (size_t i = 0; i < 3; ++i) {
            Preferences::DictionaryPtr slot = Sub(sim)->Set(TString<char>(std::to_string(indexes[i])));
            slot->Set("i", 1);
            slot->Set("p", TString<char>(parts[i]));
        }
        Sub("ME");
        Sub("NM" + std::string(c_Imsi));
    };
    writeOld();
    const std::vector<std::string> old = Lines();
    ASSERT_EQ(10u, old.size());

    SmsPtr simOne = StoredMessage(SimMemory, {1}, {DeliverPdu(c_ExtendedSender, L"at SIM one")});
    EXPECT_FALSE(extender->GetExtendedDataIndirect(Sub(sim), Sub("ME"), Sub("DT"), simOne))
        << "the entry at SIM 1 holds another PDU";

    SmsPtr alone = StoredAcross({places[1]}, {parts[1]});
    ASSERT_EQ(DeviceMemory, alone->GetMemory());
    EXPECT_FALSE(extender->GetExtendedDataIndirect(Sub(sim), Sub("ME"), Sub("DT"), alone))
        << "no SIM part of it beside the entry at SIM 1";
    Items whole{StoredAcross(places, parts)};
    EXPECT_TRUE(extender->GetExtendedData(whole));
    EXPECT_EQ(ReceivedRead, StatusOf(whole[0]));
    EXPECT_EQ(old, Lines()) << "read as it was, nothing written";

    EXPECT_TRUE(extender->ClearExtendedData(Items{StoredAcross(places, parts)}));
    EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());

    // Marked unread: the old record gives way to one whose device part's
    // entry is in the device's dictionary.
    writeOld();
    Items marked{StoredAcross(places, parts)};
    ASSERT_TRUE(extender->GetExtendedData(marked));
    SetStatus(marked[0], ReceivedUnread);
    EXPECT_TRUE(extender->UpdateExtendedData(UpdatePairs{{marked[0], marked[0]}}));
    EXPECT_EQ(0u, CountLines(Sim("1/")));
    EXPECT_TRUE(HasLine("SmsExt/ME/1/p=" + parts[1]));
    EXPECT_TRUE(HasLine("SmsExt/DT/1/st=0"));
    EXPECT_EQ(10u, Lines().size());
}

TEST_F(SmsExtendedDataTest, MessageSeenForTheFirstTimeIsRecordedAndTheSimsSentMessagesFollow)
{
    SmsPtr sent = Sms::Create(L"+33799999999", L"sent without storage", NoMemory, false,
                              Encoding::MessageClass::NoClass);
    {
        Toolkit::MutexLocker lock(*sent);
        sent->m_eStatus = StoredSent;
    }
    ASSERT_TRUE(extender->SaveExtendedData(Items{sent}));

    SmsPtr fresh = StoredMessage(SimMemory, {2}, {DeliverPdu(c_ExtendedSender, L"new")});
    Items list{fresh};
    EXPECT_TRUE(extender->GetExtendedData(list));
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ(fresh, list[0]);
    EXPECT_TRUE(HasLine(Sim("2/i=1")));
    EXPECT_TRUE(HasLine("SmsExt/DT/1/tx=new"));

    const SmsPtr& back = list[1];
    EXPECT_NE(sent, back) << "a message made again from its record";
    EXPECT_EQ(L"sent without storage", back->m_strText);
    EXPECT_EQ(L"+33799999999", back->m_strRecipientNumber);
    EXPECT_EQ(StoredSent, back->m_eStatus);
    EXPECT_EQ(NoMemory, back->GetMemory());
    ASSERT_TRUE(back->m_pTimeStamp);
    EXPECT_EQ(*sent->m_pTimeStamp, *back->m_pTimeStamp);

    // Another SIM sees none of them.
    SmsAdapterExtender otherSim(SmsAdapterPtr(inner), Toolkit::UTF8::ToUNICODE(file), "208150000000001");
    Items none;
    EXPECT_TRUE(otherSim.GetExtendedData(none));
    EXPECT_TRUE(none.empty());
}

TEST_F(SmsExtendedDataTest, MemoryZeroRecordClearedIsTheBestMatchingOne)
{
    Preferences::DictionaryPtr noMemory = Sub("NM" + std::string(c_Imsi));
    SmsPtr sms = Sms::Create(L"+33799999999", L"same words", NoMemory, false, Encoding::MessageClass::NoClass);
    TString<char> time;
    sms->m_pTimeStamp->GetIsoString(time, true);
    auto entry = [&](const char* key, const char* dt, int status) {
        Preferences::DictionaryPtr e = noMemory->Set(TString<char>(key));
        e->Set("tx", L"same words");
        e->Set("rc", L"+33799999999");
        e->Set("me", 0);
        e->Set("st", status);
        e->Set("dt", TString<char>(dt));
    };
    entry("1", "2001-01-01 00:00:00 Z", 2);
    entry("2", time.c_str(), 3);
    entry("3", time.c_str(), 2);
    extender->ClearExtendedDataDirect(noMemory, sms);
    EXPECT_EQ(0u, CountLines("SmsExt/NM" + std::string(c_Imsi) + "/3/")) << "same time and status";
    extender->ClearExtendedDataDirect(noMemory, sms);
    EXPECT_EQ(0u, CountLines("SmsExt/NM" + std::string(c_Imsi) + "/2/")) << "same time";
    extender->ClearExtendedDataDirect(noMemory, sms);
    EXPECT_EQ(0u, CountLines("SmsExt/NM" + std::string(c_Imsi) + "/1/")) << "the first in key order";
    SmsPtr other = Sms::Create(L"+33799999999", L"other words", NoMemory, false, Encoding::MessageClass::NoClass);
    entry("4", time.c_str(), 2);
    extender->ClearExtendedDataDirect(noMemory, other);
    EXPECT_EQ(5u, CountLines("SmsExt/NM" + std::string(c_Imsi) + "/4/")) << "no candidate: nothing deleted";
}

TEST_F(SmsExtendedDataTest, SimNotReadYetKeepsItsRecordsUnderImsiZero)
{
    SmsAdapterExtender noSim(SmsAdapterPtr(inner), Toolkit::UTF8::ToUNICODE(file), "0");
    SmsPtr sent = Sms::Create(L"+33799999999", L"early", NoMemory, false, Encoding::MessageClass::NoClass);
    Items both{StoredMessage(SimMemory, {1}, {DeliverPdu(c_ExtendedSender, L"on sim")}), sent};
    ASSERT_TRUE(noSim.SaveExtendedData(both));
    EXPECT_TRUE(HasLine("SmsExt/SM0/1/i=1"));
    EXPECT_TRUE(HasLine("SmsExt/NM0/1/tx=early"));
}

TEST_F(SmsExtendedDataTest, ClearingAllKeepsOtherSimsRecordsButNotTheirData)
{
    SmsAdapterExtender otherSim(SmsAdapterPtr(inner), Toolkit::UTF8::ToUNICODE(file), "999");
    ASSERT_TRUE(otherSim.SaveExtendedData(Items{StoredMessage(SimMemory, {1}, {DeliverPdu(c_ExtendedSender, L"other")})}));
    ASSERT_TRUE(extender->SaveExtendedData(Items{StoredMessage(SimMemory, {1}, {DeliverPdu(c_ExtendedSender, L"mine")}),
                                                 StoredMessage(DeviceMemory, {1}, {DeliverPdu(c_ExtendedSender, L"dev")}),
                                                 Sms::Create(L"+33799999999", L"sent", NoMemory, false,
                                                             Encoding::MessageClass::NoClass)}));
    EXPECT_TRUE(extender->ClearAllExtendedData());
    const std::vector<std::string> left = Lines();
    EXPECT_EQ((std::vector<std::string>{"SmsExt/SM999/1/i=1", "SmsExt/SM999/1/p=" + DeliverPdu(c_ExtendedSender, L"other")}),
              left);
    EXPECT_TRUE(extender->ClearAllExtendedData()) << "nothing left to clear is no failure";
}

TEST_F(SmsExtendedDataTest, DeletingAMessageNeverRecordedIsASuccess)
{
    SmsPtr unknown = StoredMessage(SimMemory, {7}, {DeliverPdu(c_ExtendedSender, L"never seen")});
    EXPECT_TRUE(extender->ClearExtendedData(Items{unknown}));
    EXPECT_EQ(Data::DataOk, extender->DoClear(Items{unknown}));
    EXPECT_TRUE(inner->Has("clear"));

    SmsPtr known = StoredMessage(SimMemory, {8}, {DeliverPdu(c_ExtendedSender, L"seen")});
    ASSERT_TRUE(extender->SaveExtendedData(Items{known}));
    EXPECT_EQ(Data::DataOk, extender->DoClear(Items{known}));
    EXPECT_EQ(0u, CountLines(Sim("8/")));
    EXPECT_EQ(0u, CountLines("SmsExt/DT/1/"));
}

TEST_F(SmsExtendedDataTest, ImportCompletesRecordedMessagesAndRecordsTheOthers)
{
    SmsPtr old = StoredMessage(SimMemory, {1}, {DeliverPdu(c_ExtendedSender, L"read before")});
    {
        Toolkit::MutexLocker lock(*old);
        old->m_eStatus = ReceivedRead;
    }
    ASSERT_TRUE(extender->SaveExtendedData(Items{old}));
    SmsPtr again = StoredMessage(SimMemory, {1}, {DeliverPdu(c_ExtendedSender, L"read before")});
    SmsPtr fresh = StoredMessage(SimMemory, {2}, {DeliverPdu(c_ExtendedSender, L"fresh")});
    inner->items = Items{again, fresh};
    Items out;
    EXPECT_EQ(Data::DataOk, extender->DoImport(out));
    ASSERT_EQ(2u, out.size());
    EXPECT_EQ(ReceivedRead, again->m_eStatus);
    EXPECT_EQ(ReceivedUnread, fresh->m_eStatus);
    EXPECT_TRUE(HasLine(Sim("2/i=2")));
}

// The modem's import hands back the very object the screens hold: a read
// mark made on it while its record still says unread (the mark's own write
// not done yet) must survive the record, or the mark's write stores
// "unread" again and the message comes back unread.
TEST_F(SmsExtendedDataTest, ARecordSayingUnreadTakesNoReadMarkBack)
{
    SmsPtr held = StoredMessage(SimMemory, {1}, {DeliverPdu(c_ExtendedSender, L"marked")});
    ASSERT_TRUE(extender->SaveExtendedData(Items{held}));
    ASSERT_TRUE(HasLine("SmsExt/DT/1/st=0"));
    {
        Toolkit::MutexLocker lock(*held);
        held->m_eStatus = ReceivedRead;
    }
    inner->items = Items{held};
    Items out;
    EXPECT_EQ(Data::DataOk, extender->DoImport(out));
    EXPECT_EQ(ReceivedRead, held->m_eStatus) << "import";
    inner->SendDataCreated(held);
    EXPECT_EQ(ReceivedRead, held->m_eStatus) << "rescan";
    inner->updateResult = Data::DataNotAvailable;
    EXPECT_EQ(Data::DataOk, extender->DoUpdate(UpdatePairs{{held, held}}));
    EXPECT_TRUE(HasLine("SmsExt/DT/1/st=1"));

    // A new object of the same slots still takes its record.
    SmsPtr sent = StoredMessage(SimMemory, {2}, {DeliverPdu(c_ExtendedSender, L"sent")});
    {
        Toolkit::MutexLocker lock(*sent);
        sent->m_eStatus = StoredSent;
    }
    ASSERT_TRUE(extender->SaveExtendedData(Items{sent}));
    SmsPtr rescanned = StoredMessage(SimMemory, {2}, {DeliverPdu(c_ExtendedSender, L"sent")});
    inner->SendDataCreated(rescanned);
    EXPECT_EQ(StoredSent, rescanned->m_eStatus);
}

TEST_F(SmsExtendedDataTest, ResultsCombineTheInnerAdaptersAndTheStores)
{
    // The store fails when the file cannot be made: a folder in its place.
    struct Case
    {
        const char* name;
        DataAdapterError inner;
        bool storeWorks;
        DataAdapterError expected;
    } cases[] = {
        {"done, stored", Data::DataOk, true, Data::DataOk},
        {"partly done, stored", Data::DataPartial, true, Data::DataPartial},
        {"done, not stored", Data::DataOk, false, Data::DataPartialNotStored},
        {"partly done, not stored", Data::DataPartial, false, Data::DataPartialNotStored},
        {"failed", Data::DataCommandFailed, true, Data::DataCommandFailed},
        {"failed, no store", Data::DataNotConfigured, false, Data::DataNotConfigured},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(file.c_str());
        ::rmdir(file.c_str());
        if (!c.storeWorks) {
            ASSERT_EQ(0, ::mkdir(file.c_str(), 0700));
        }
        inner->result = c.inner;
        inner->items = Items{StoredMessage(SimMemory, {1}, {DeliverPdu(c_ExtendedSender, L"x")})};
        Items out;
        EXPECT_EQ(c.expected, extender->DoImport(out)) << "import";
        SmsPtr message = Sms::Create(c_ExtendedSender, L"y", SimMemory, false, Encoding::MessageClass::NoClass);
        EXPECT_EQ(c.expected, extender->DoExport(Items{message})) << "export";
        // A message never stored on the modem went whatever the modem did.
        SmsPtr unstored = Sms::Create(c_ExtendedSender, L"z", NoMemory, false, Encoding::MessageClass::NoClass);
        EXPECT_EQ(c.expected, extender->DoClear(Items{message, unstored})) << "clear";
        EXPECT_EQ(c.expected, extender->DoClear()) << "clear all";
        inner->updateResult = c.inner;
        EXPECT_EQ(c.expected, extender->DoUpdate(UpdatePairs{{message, message}})) << "update";
    }
    ::rmdir(file.c_str());
}

TEST_F(SmsExtendedDataTest, UpdateTheModemCannotTakeIsKeptInTheStore)
{
    SmsPtr sms = StoredMessage(SimMemory, {4}, {DeliverPdu(c_ExtendedSender, L"mark me")});
    ASSERT_TRUE(extender->SaveExtendedData(Items{sms}));
    inner->updateResult = Data::DataNotAvailable;
    {
        Toolkit::MutexLocker lock(*sms);
        sms->m_eStatus = ReceivedRead;
    }
    EXPECT_EQ(Data::DataOk, extender->DoUpdate(UpdatePairs{{sms, sms}}));
    EXPECT_TRUE(HasLine(Sim("4/i=1")));
    EXPECT_TRUE(HasLine("SmsExt/DT/1/st=1"));

    SmsAdapterExtender uninitialised(SmsAdapterPtr(MemoryAdapterPtr(new MemoryAdapter)),
                                     Toolkit::UTF8::ToUNICODE(file), c_Imsi);
    static_cast<MemoryAdapter&>(*uninitialised.GetInnerAdapter()).initResult = Data::DataNotAvailable;
    EXPECT_EQ(Data::DataOk, uninitialised.DoUpdate(UpdatePairs{{sms, sms}})) << "from the gate too";
    static_cast<MemoryAdapter&>(*uninitialised.GetInnerAdapter()).initResult = Data::DataNotInitialized;
    EXPECT_EQ(Data::DataNotInitialized, uninitialised.DoUpdate(UpdatePairs{{sms, sms}}));

    ASSERT_EQ(0, ::unlink(file.c_str()));
    ASSERT_EQ(0, ::mkdir(file.c_str(), 0700));
    EXPECT_EQ(Data::DataNotStored, extender->DoUpdate(UpdatePairs{{sms, sms}}));
    ::rmdir(file.c_str());
}

TEST_F(SmsExtendedDataTest, OnlyTheMessagesTheModemSentAreRecorded)
{
    SmsPtr sent = Sms::Create(c_ExtendedSender, L"went out", NoMemory, false, Encoding::MessageClass::NoClass);
    EXPECT_EQ(Data::DataOk, extender->DoExport(Items{sent}));
    EXPECT_EQ(StoredSent, sent->m_eStatus);
    EXPECT_TRUE(HasLine("SmsExt/NM" + std::string(c_Imsi) + "/1/tx=went out"));

    inner->sendFails = true;
    SmsPtr failed = Sms::Create(c_ExtendedSender, L"stayed", NoMemory, false, Encoding::MessageClass::NoClass);
    EXPECT_EQ(Data::DataPartial, extender->DoExport(Items{failed}));
    EXPECT_EQ(0u, CountLines("SmsExt/NM" + std::string(c_Imsi) + "/2/"));
}

TEST_F(SmsExtendedDataTest, EventsAreStoredThenRelayedAndReportsLeaveTheFileAlone)
{
    SmsEventsPtr events(new SmsEvents);
    extender->AddListener(SmsEventPtr(events));
    extender->AddListener(Toolkit::smart_ptr<Data::IDataAsyncEvent<Sms>, Toolkit::smart_ptr_policy>(events));

    inner->SendSmsAckReceived(SmsAck::Create(TString<char>(smstest::StatusReportPdu(c_ExtendedSender, 0x00))));
    EXPECT_FALSE(kxtest::PathExists(file)) << "a report writes nothing";

    SmsPtr arrived = StoredMessage(SimMemory, {3}, {DeliverPdu(c_ExtendedSender, L"arrived")});
    inner->SendSmsReceived(arrived);
    EXPECT_TRUE(HasLine(Sim("3/i=1")));
    SmsPtr created = StoredMessage(DeviceMemory, {1}, {DeliverPdu(c_ExtendedSender, L"created")});
    inner->SendDataCreated(created);
    EXPECT_TRUE(HasLine("SmsExt/ME/1/i=2"));
    {
        Toolkit::MutexLocker lock(*created);
        created->m_eStatus = ReceivedRead;
    }
    inner->SendDataUpdated(created, created);
    EXPECT_TRUE(HasLine("SmsExt/DT/2/st=1"));
    inner->SendDataRemoved(arrived);
    EXPECT_EQ(0u, CountLines(Sim("3/")));

    EXPECT_EQ((std::vector<std::string>{"report 0", "received arrived", "created created 0", "updated created created",
                                        "removed arrived"}),
              events->All());
}

TEST_F(SmsExtendedDataTest, OtherOperationsAreTheInnerAdapters)
{
    EXPECT_EQ(inner->GetCaps(), extender->GetCaps());
    unsigned long long used = 0, total = 0;
    EXPECT_EQ(Data::DataOk, extender->GetDataCount(SimMemory, used, total));
    EXPECT_EQ(3u, used);
    EXPECT_EQ(Data::DataOk, extender->EnableReceivedSmsMonitoring(true));
    EXPECT_TRUE(inner->Has("monitoring"));
    EXPECT_EQ(Data::DataNotAvailable, extender->DoIsAsyncProcessSupported());
    EXPECT_EQ(Data::DataNotAvailable, extender->DoBeginAsyncProcess());
}

TEST_F(SmsExtendedDataTest, LogNamesNoMessageTextOrNumber)
{
    const std::wstring code = L"Your code is 483920";
    const std::wstring number = L"+33655501234";
    kxtest::Log().Clear();
    SmsPtr sms = StoredMessage(SimMemory, {1}, {DeliverPdu(number, code)});
    inner->items = Items{sms};
    Items out;
    extender->DoImport(out);
    // And with the file unusable: every failure is logged.
    ASSERT_EQ(0, ::unlink(file.c_str()));
    ASSERT_EQ(0, ::mkdir(file.c_str(), 0700));
    extender->DoImport(out);
    extender->DoUpdate(UpdatePairs{{sms, sms}});
    extender->DoClear(Items{sms});
    extender->DoExport(Items{Sms::Create(number, code, NoMemory, false, Encoding::MessageClass::NoClass)});
    ::rmdir(file.c_str());
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to access dictionary file"));
    EXPECT_FALSE(kxtest::Log().Contains(L"483920"));
    EXPECT_FALSE(kxtest::Log().Contains(L"55501234"));
}
