// The message cache's matching of what its source reports: a rescan of the
// modem lists a message the user has read still unread (read marks are
// kept beside the modem, never written to it); the cache keeps the one
// marked read instead of holding both.
#include "sms/PersistentSmsAdapter.h"

#include "SmsTestSupport.h"

#include "encoding/PduDecoder.h"
#include "sms/Pdu.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

namespace {

using Messages::Sms;
using Messages::SmsPtr;

const std::wstring c_Sender = L"+33612345678";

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
    const std::string hello = smstest::DeliverPdu(c_Sender, L"hello");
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
        {"another text at the same place is another message", smstest::DeliverPdu(c_Sender, L"bye"), 3, true,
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

} // namespace
