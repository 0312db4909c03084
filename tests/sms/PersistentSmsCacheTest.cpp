// The message cache's matching of what its source reports: a rescan of the
// modem lists a message the user has read still unread (read marks are
// kept beside the modem, never written to it); the cache keeps the one
// marked read instead of holding both. And its arrivals: what the first
// reading and the rescans before it find is no arrival; an announced
// message is one, told once, after the reading under way; an unread one
// a rescan first finds after the first reading is one too.
#include "sms/PersistentSmsAdapter.h"

#include "SmsTestSupport.h"

#include "encoding/PduDecoder.h"
#include "sms/Pdu.h"
#include "support/Gate.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>

namespace {

using Messages::Sms;
using Messages::SmsPtr;

const std::wstring c_CacheSender = L"+33612345678";

// The message of the PDU stored at `index` of the SIM, made as the modem's
// import makes it (status unread).
SmsPtr Stored(const std::string& hex, unsigned int index)
{
    Messages::PduPtr pdu =
        Messages::Pdu::Create(Messages::SimMemory, index, TString<char>(hex), Messages::ReceivedUnread);
    Messages::DecoderPtr decoded(new Encoding::PduDecoder);
    EXPECT_TRUE(decoded->Decode(pdu->m_pPdu, false, false));
    return Sms::Create(pdu, decoded);
}

class Changes : public Data::IDataAsyncEvent<Sms>, public kxtest::Recorder<std::string>
{
public:
    void OnDataCreated(SmsPtr) override { Add("created"); }
    void OnDataRemoved(SmsPtr) override { Add("removed"); }
    void OnDataUpdated(SmsPtr, SmsPtr) override { Add("updated"); }
};

TEST(PersistentSmsCacheTest, AnUnreadRescanOfAMessageMarkedReadKeepsTheMarkedOne)
{
    const std::string hello = smstest::DeliverPdu(c_CacheSender, L"hello");
    struct Case
    {
        const char* name;
        std::string hex;
        unsigned int index;
        bool markedRead;
        std::vector<std::string> changes;
        size_t held;
    } cases[] = {
        {"the same stored message, marked read", hello, 3, true, {}, 1},
        {"the same stored message, not marked: the cache's update", hello, 3, false, {"updated"}, 1},
        {"the same text at another place is another message", hello, 4, true, {"created"}, 2},
        {"another text at the same place is another message", smstest::DeliverPdu(c_CacheSender, L"bye"), 3, true,
         {"created"}, 2},
    };
    for (const Case& c : cases) {
        Messages::PersistentSmsAdapter cache((Devices::DevicePtr()), Messages::SmsAdapterPtr());
        Toolkit::smart_ptr<Changes, Toolkit::smart_ptr_policy> changes(new Changes);
        cache.AddListener(Toolkit::smart_ptr<Data::IDataAsyncEvent<Sms>>(changes));
        SmsPtr held = Stored(hello, 3);
        cache.OnDataCreated(held);
        if (c.markedRead)
            held->m_eStatus = Messages::ReceivedRead;
        changes->Clear();

        cache.OnDataCreated(Stored(c.hex, c.index));
        EXPECT_EQ(c.changes, changes->All()) << c.name;
        Data::IDataAdapter<Sms>::Items items;
        cache.DoImport(items);
        EXPECT_EQ(c.held, items.size()) << c.name;
        if (c.markedRead) {
            EXPECT_EQ(held.get(), items.front().get()) << c.name;
            EXPECT_EQ(Messages::ReceivedRead, held->m_eStatus) << c.name;
        }
        cache.RemoveListener(Toolkit::smart_ptr<Data::IDataAsyncEvent<Sms>>(changes));
    }
}

// A source whose reading the test holds: its import waits at `reading`
// (open at start), then answers `items` and `result`. The rest answers 0
// and does nothing; its events are the test's calls on the cache.
class HeldSource : public Messages::SmsAdapter
{
public:
    Data::DataAdapterError InitializeAdapter() override { return Data::DataOk; }
    Data::DataAdapterError DoImport(Items& out) override
    {
        reading.Pass();
        out = items;
        return result;
    }
    Data::DataAdapterError DoExport(const Items&) override { return Data::DataOk; }
    Data::DataAdapterError DoClear() override { return Data::DataOk; }
    Data::DataAdapterError DoClear(const Items&) override { return Data::DataOk; }
    Data::DataAdapterError DoUpdate(const UpdatePairs&) override { return Data::DataOk; }
    Data::DataAdapterError DoGetDataCount(unsigned long long&, unsigned long long&) override { return Data::DataOk; }
    Data::DataAdapterError DoGetDataCount(Messages::SmsMemory, unsigned long long&, unsigned long long&) override
    {
        return Data::DataOk;
    }
    Data::DataAdapterError DoEnableReceivedSmsMonitoring(bool) override { return Data::DataOk; }

    devtest::Gate reading;
    Items items;
    Data::DataAdapterError result = Data::DataOk;
};

std::string TextOf(const SmsPtr& sms)
{
    Toolkit::MutexLocker lock(*sms);
    return kxtest::Utf8(sms->m_strText.c_str());
}

// What a screen hears of the cache: "created <text>", "updated <text>",
// "removed <text>", and the arrivals, "arrived <text>".
class Heard : public Data::IDataAsyncEvent<Sms>, public Messages::SmsEvent, public kxtest::Recorder<std::string>
{
public:
    void OnDataCreated(SmsPtr sms) override { Add("created " + TextOf(sms)); }
    void OnDataRemoved(SmsPtr sms) override { Add("removed " + TextOf(sms)); }
    void OnDataUpdated(SmsPtr, SmsPtr sms) override { Add("updated " + TextOf(sms)); }
    void OnSmsReceived(SmsPtr sms) override { Add("arrived " + TextOf(sms)); }

    size_t Arrivals() const
    {
        size_t n = 0;
        for (const std::string& e : All())
            n += e.rfind("arrived ", 0) == 0 ? 1 : 0;
        return n;
    }
};

// A cache in front of a held source, heard by a screen.
struct Watched
{
    Watched()
        : source(new HeldSource), cache(new Messages::PersistentSmsAdapter(Devices::DevicePtr(), source)),
          heard(new Heard)
    {
        cache->AddListener(Toolkit::smart_ptr<Data::IDataAsyncEvent<Sms>>(heard));
        cache->AddListener(Messages::SmsEventPtr(heard));
    }
    ~Watched()
    {
        cache->RemoveListener(Toolkit::smart_ptr<Data::IDataAsyncEvent<Sms>>(heard));
        cache->RemoveListener(Messages::SmsEventPtr(heard));
    }
    // A reading, which finds `found` and ends with `result`.
    Data::IDataAdapter<Sms>::Items Read(const Data::IDataAdapter<Sms>::Items& found,
                                        Data::DataAdapterError result = Data::DataOk)
    {
        source->items = found;
        source->result = result;
        Data::IDataAdapter<Sms>::Items out;
        EXPECT_EQ(result, cache->DoImport(out));
        return out;
    }
    unsigned long long Held()
    {
        unsigned long long used = 0, total = 0;
        cache->DoGetDataCount(used, total);
        return used;
    }

    Toolkit::smart_ptr<HeldSource, Toolkit::smart_ptr_policy> source;
    Messages::PersistentSmsAdapterPtr cache;
    Toolkit::smart_ptr<Heard, Toolkit::smart_ptr_policy> heard;
};

SmsPtr Unread(const std::wstring& text, unsigned int index)
{
    return Stored(smstest::DeliverPdu(c_CacheSender, text), index);
}

TEST(PersistentSmsCacheTest, WhatTheFirstReadingAndTheRescansBeforeItFindIsNoArrival)
{
    Watched w;
    SmsPtr old = Unread(L"stored before the start", 1);
    SmsPtr older = Unread(L"stored long before", 2);
    // The background import's first rescan runs before the list reads.
    w.cache->OnDataCreated(old);
    w.cache->OnDataCreated(older);
    SmsPtr listedOnly = Unread(L"found by the reading", 3);
    EXPECT_EQ(3u, w.Read({old, older, listedOnly}).size());
    // Rescans after it find the same messages.
    w.cache->OnDataCreated(old);
    w.cache->OnDataCreated(listedOnly);
    EXPECT_EQ(0u, w.heard->Arrivals()) << ::testing::PrintToString(w.heard->All());

    // What a rescan first finds after the reading came meanwhile, told
    // once; a message stored read or sent did not come.
    SmsPtr unannounced = Unread(L"came unannounced", 4);
    SmsPtr read = Unread(L"stored read", 5);
    read->m_eStatus = Messages::ReceivedRead;
    w.cache->OnDataCreated(unannounced);
    w.cache->OnDataCreated(read);
    w.cache->OnDataCreated(unannounced);
    w.cache->OnSmsReceived(unannounced);
    EXPECT_EQ(1u, w.heard->Arrivals()) << ::testing::PrintToString(w.heard->All());
    EXPECT_TRUE(w.heard->Has("arrived came unannounced"));
}

TEST(PersistentSmsCacheTest, AnAnnouncedMessageIsAnArrivalOnceWhateverItsParts)
{
    Watched w;
    // Before the first reading: found by a rescan first, then announced.
    SmsPtr rescanned = Unread(L"rescanned then announced", 1);
    w.cache->OnDataCreated(rescanned);
    EXPECT_EQ(0u, w.heard->Arrivals());
    w.cache->OnSmsReceived(rescanned);
    EXPECT_EQ((std::vector<std::string>{"created rescanned then announced", "updated rescanned then announced",
                                        "arrived rescanned then announced"}),
              w.heard->All());

    // A message of two parts, each announced: one arrival, after the
    // first part's creation.
    w.heard->Clear();
    const std::vector<std::string> parts = smstest::DeliverParts(c_CacheSender, L"two parts announced apart", 9, 2);
    SmsPtr message = Stored(parts[0], 2);
    w.cache->OnSmsReceived(message);
    {
        Messages::PduPtr second =
            Messages::Pdu::Create(Messages::SimMemory, 3, TString<char>(parts[1]), Messages::ReceivedUnread);
        Messages::DecoderPtr decoded(new Encoding::PduDecoder);
        ASSERT_TRUE(decoded->Decode(second->m_pPdu, false, false));
        Toolkit::MutexLocker lock(*message);
        message->AddPdu(second, decoded);
    }
    w.cache->OnSmsReceived(message);
    w.cache->OnDataCreated(message);
    const std::vector<std::string> heard = w.heard->All();
    ASSERT_EQ(4u, heard.size()) << ::testing::PrintToString(heard);
    EXPECT_EQ(0u, heard[0].find("created "));
    EXPECT_EQ(0u, heard[1].find("arrived "));
    EXPECT_EQ(1u, w.heard->Arrivals());

    // Gone and back in its slot: it came again.
    w.heard->Clear();
    w.cache->OnDataRemoved(rescanned);
    w.cache->OnSmsReceived(rescanned);
    EXPECT_EQ(1u, w.heard->Arrivals()) << ::testing::PrintToString(w.heard->All());
}

// The modem announces a message while the first reading lists the SIM:
// the reading lists it too, or it was stored after the list passed its
// slot. Either way it is held once and told once, when the reading has
// ended.
TEST(PersistentSmsCacheTest, AnAnnouncementDuringTheFirstReadingIsToldOnceWhenItEnds)
{
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "listed by the reading" : "stored after the list passed");
        Watched w;
        SmsPtr stored = Unread(L"stored before", 1);
        SmsPtr news = Unread(L"news", 2);
        w.source->reading.Close();
        std::future<Data::IDataAdapter<Sms>::Items> reading = std::async(std::launch::async, [&] {
            return listed ? w.Read({stored, news}) : w.Read({stored});
        });
        // No ASSERT until the reading is let go: the future waits for it.
        const bool reads = w.source->reading.WaitSomeoneWaits();
        if (reads) {
            w.cache->OnSmsReceived(news);
            EXPECT_TRUE(w.heard->Has("created news")) << "shown at once";
            EXPECT_EQ(0u, w.heard->Arrivals()) << "told when the reading has ended";
        }
        w.source->reading.Open();
        const Data::IDataAdapter<Sms>::Items read = reading.get();
        ASSERT_TRUE(reads) << "the reading never reached its source";

        EXPECT_EQ((std::vector<std::string>{"created news", "arrived news"}), w.heard->All());
        ASSERT_EQ(2u, read.size());
        EXPECT_EQ(1, std::count_if(read.begin(), read.end(), [&](const SmsPtr& m) { return m.get() == news.get(); }));
        // Its read after the reading, a rescan: the same message.
        w.cache->OnSmsReceived(news);
        w.cache->OnDataCreated(news);
        EXPECT_EQ(1u, w.heard->Arrivals());
    }
}

// A message announced before the first reading or while it runs, and a
// reading that lists it or not (stored after the list passed its slot, or
// in a slot a partial reading could not read), whole, partial or failed:
// the message stays held whatever the reading found, and is told once,
// however often a rescan or the next reading (after one that did not list
// the whole modem) finds it again.
TEST(PersistentSmsCacheTest, AMessageAnnouncedBeforeTheWholeModemWasListedIsHeldAndToldOnce)
{
    struct Case
    {
        const char* name;
        bool during;
        Data::DataAdapterError result;
        bool listed;
    } cases[] = {
        {"before, a whole reading lists it", false, Data::DataOk, true},
        {"before, a whole reading does not list it", false, Data::DataOk, false},
        {"before, a partial reading does not list it", false, Data::DataPartial, false},
        {"before, a partial reading lists it", false, Data::DataPartial, true},
        {"before, the reading fails", false, Data::DataCommandFailed, false},
        {"during, a partial reading does not list it", true, Data::DataPartial, false},
        {"during, the reading fails", true, Data::DataCommandFailed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Watched w;
        SmsPtr stored = Unread(L"stored before", 1);
        SmsPtr news = Unread(L"news", 2);
        const Data::IDataAdapter<Sms>::Items found =
            c.listed ? Data::IDataAdapter<Sms>::Items{stored, news} : Data::IDataAdapter<Sms>::Items{stored};
        if (!c.during) {
            w.cache->OnSmsReceived(news);
            EXPECT_EQ(1u, w.heard->Arrivals()) << "told at once";
            w.Read(found, c.result);
        } else {
            w.source->reading.Close();
            std::future<Data::IDataAdapter<Sms>::Items> reading =
                std::async(std::launch::async, [&] { return w.Read(found, c.result); });
            // No ASSERT until the reading is let go: the future waits for it.
            const bool reads = w.source->reading.WaitSomeoneWaits();
            if (reads)
                w.cache->OnSmsReceived(news);
            w.source->reading.Open();
            reading.get();
            ASSERT_TRUE(reads) << "the reading never reached its source";
        }
        EXPECT_EQ(Data::IsFailure(c.result) ? 1u : 2u, w.Held()) << "the message stays held";
        EXPECT_EQ(1u, w.heard->Arrivals());

        // The background import's rescan lists it, then the next reading
        // when this one did not list the whole modem: it does not list it
        // either, then it does.
        w.cache->OnDataCreated(news);
        if (c.result != Data::DataOk) {
            w.Read({stored}, Data::DataPartial);
            EXPECT_EQ(2u, w.Held()) << "held through the next partial reading";
            w.Read({stored, news});
        }
        w.cache->OnDataCreated(news);
        EXPECT_EQ(2u, w.Held());
        EXPECT_EQ(1u, w.heard->Arrivals()) << ::testing::PrintToString(w.heard->All());
        EXPECT_EQ(1u, w.heard->Count("arrived news"));
    }
}

} // namespace
