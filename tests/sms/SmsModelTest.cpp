// The SMS model: messages made from text (encoded into their parts) and
// from received PDUs (one slot per part, filled as parts arrive), the
// parts a message refuses, parts removed, header equality, delivery
// reports and the capacity counts.
#include "SmsTestSupport.h"

#include "encoding/PduDecoder.h"
#include "sms/Pdu.h"
#include "sms/SMSCaps.h"
#include "sms/Sms.h"
#include "sms/SmsAck.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Messages;
using smstest::DeliverPdu;

namespace {

const std::wstring c_ModelSender = L"+33612345678";

PduPtr Stored(PduMemory memory, unsigned int index, const std::string& hex, PduStatus status = ReceivedUnread)
{
    return Pdu::Create(memory, index, TString<char>(hex), status);
}

DecoderPtr Decoded(const PduPtr& pdu)
{
    DecoderPtr decoder(new Encoding::PduDecoder());
    EXPECT_TRUE(decoder->Decode(pdu->m_pPdu, false, false));
    return decoder;
}

SmsPtr Received(const PduPtr& pdu)
{
    return Sms::Create(pdu, Decoded(pdu));
}

} // namespace

TEST(SmsModelTest, MessageFromTextIsTrimmedAndEncodedIntoOnePart)
{
    const long long before = Toolkit::DateTime().GetTicks();
    SmsPtr sms = Sms::Create(L" +33612345678", L"Hello\n", NoMemory, true, Encoding::MessageClass::NoClass);
    ASSERT_TRUE(sms);
    EXPECT_EQ(1u, sms->GetPartCount());
    EXPECT_EQ(1, sms->GetReceivedPartCount());
    EXPECT_TRUE(sms->IsComplete());
    EXPECT_EQ(L"Hello", sms->m_strText);
    EXPECT_EQ(L"+33612345678", sms->m_strRecipientNumber);
    EXPECT_TRUE(sms->m_strSenderNumber.empty());
    EXPECT_EQ(StoredUnsent, sms->m_eStatus);
    EXPECT_EQ(Encoding::MessageClass::NoClass, sms->m_eClass);
    EXPECT_EQ(NoMemory, sms->GetMemory());
    ASSERT_TRUE(sms->m_pTimeStamp);
    EXPECT_LE(std::llabs(sms->m_pTimeStamp->GetTicks() - before), 2) << "the time of creation";

    const PduSlots parts = sms->GetAllPdu();
    ASSERT_TRUE(parts.get()[0]);
    EXPECT_EQ(0u, parts.get()[0]->m_uIndex);
    EXPECT_EQ(StoredUnsent, parts.get()[0]->m_eStatus);
    kxtest::GammuAnswer gammu = kxtest::AskGammu({"decode " + std::string(parts.get()[0]->GetHex())})[0];
    EXPECT_EQ("Submit", gammu["type"]);
    EXPECT_EQ(L"Hello", kxtest::FromHexUtf8(gammu["text"]));
    EXPECT_EQ(L"+33612345678", kxtest::FromHexUtf8(gammu["number"]));
}

TEST(SmsModelTest, LongTextIsEncodedIntoPartsInTheirSlots)
{
    const std::wstring text(400, L'a');
    SmsPtr sms = Sms::Create(c_ModelSender, text, SimMemory, false, Encoding::MessageClass::Class1);
    ASSERT_EQ(3u, sms->GetPartCount());
    EXPECT_EQ(3, sms->GetReceivedPartCount());
    EXPECT_EQ(text, std::wstring(sms->m_strText));
    EXPECT_EQ(SimMemory, sms->GetMemory());
    const PduSlots parts = sms->GetAllPdu();
    std::vector<std::string> requests;
    for (unsigned int i = 0; i < 3; ++i)
        requests.push_back("decode " + std::string(parts.get()[i]->GetHex()));
    const std::vector<kxtest::GammuAnswer> gammu = kxtest::AskGammu(requests);
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::to_string(i + 1), gammu[i].at("part")) << "slot " << i;
        EXPECT_EQ("3", gammu[i].at("all"));
    }
}

TEST(SmsModelTest, ReceivedPartsFillTheirSlotsAsTheyArrive)
{
    const std::vector<std::string> parts = smstest::DeliverParts(c_ModelSender, L"one two three", 42, 3);
    SmsPtr sms = Received(Stored(SimMemory, 8, parts[1]));
    EXPECT_EQ(3u, sms->GetPartCount());
    EXPECT_EQ(42, sms->GetConcatReference());
    EXPECT_EQ(L"[...]two [...]", sms->m_strText);
    EXPECT_EQ(c_ModelSender, std::wstring(sms->m_strSenderNumber));
    EXPECT_FALSE(sms->IsComplete());

    PduPtr first = Stored(DeviceMemory, 2, parts[0]);
    EXPECT_TRUE(sms->AddPdu(first, Decoded(first)));
    PduPtr third = Stored(SimMemory, 9, parts[2]);
    EXPECT_TRUE(sms->AddPdu(third, Decoded(third)));
    EXPECT_EQ(L"one two three", sms->m_strText);
    EXPECT_TRUE(sms->IsComplete());
    EXPECT_EQ(DeviceMemory, sms->GetMemory()) << "the first slot held";
}

TEST(SmsModelTest, ReceivedSinglePartHasOneSlot)
{
    SmsPtr sms = Received(Stored(SimMemory, 3, DeliverPdu(c_ModelSender, L"Hi")));
    EXPECT_EQ(1u, sms->GetPartCount());
    EXPECT_EQ(0, sms->GetConcatReference());
    EXPECT_TRUE(sms->IsComplete());
    EXPECT_EQ(L"Hi", sms->m_strText);
    EXPECT_EQ(ReceivedUnread, sms->m_eStatus);
    ASSERT_TRUE(sms->m_pTimeStamp);
    EXPECT_EQ(Toolkit::DateTime(2024, 5, 17, 9, 30, 0, 2), *sms->m_pTimeStamp) << "the service centre's, at UTC+2";
    EXPECT_TRUE(sms->GetAllPdu().get()[0]);
}

TEST(SmsModelTest, PartWhoseSequenceHasNoSlotIsRefused)
{
    struct Case
    {
        const char* name;
        int sequence;
    } cases[] = {
        {"sequence beyond the count", 4},
        {"sequence 0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmsPtr sms = Received(Stored(SimMemory, 1, DeliverPdu(c_ModelSender, L"one", 7, 3, 1)));
        kxtest::Log().Clear();
        PduPtr bad = Stored(SimMemory, 2, DeliverPdu(c_ModelSender, L"bad", 7, 3, c.sequence));
        EXPECT_FALSE(sms->AddPdu(bad, Decoded(bad)));
        EXPECT_EQ(L"one[...][...]", sms->m_strText);
        EXPECT_EQ(1, sms->GetReceivedPartCount());
        EXPECT_TRUE(kxtest::Log().Contains(L"Unable to add PDU to SMS"));
    }
}

TEST(SmsModelTest, HeaderAnnouncingOnePartShowsItsText)
{
    SmsPtr sms = Received(Stored(SimMemory, 4, DeliverPdu(c_ModelSender, L"alone", 9, 1, 1)));
    EXPECT_EQ(1u, sms->GetPartCount());
    EXPECT_TRUE(sms->IsComplete());
    EXPECT_EQ(L"alone", sms->m_strText);
}

TEST(SmsModelTest, PartStoredTwiceIsCountedOnce)
{
    const std::vector<std::string> parts = smstest::DeliverParts(c_ModelSender, L"aaaabbbbcccc", 5, 3);
    SmsPtr sms = Received(Stored(SimMemory, 1, parts[0]));
    PduPtr second = Stored(SimMemory, 2, parts[1]);
    ASSERT_TRUE(sms->AddPdu(second, Decoded(second)));
    PduPtr again = Stored(DeviceMemory, 6, parts[1]);
    ASSERT_TRUE(sms->AddPdu(again, Decoded(again)));
    EXPECT_EQ(2, sms->GetReceivedPartCount());
    EXPECT_FALSE(sms->IsComplete()) << "still missing its last part";
    EXPECT_EQ(L"aaaabbbb[...]", sms->m_strText);
    PduPtr third = Stored(SimMemory, 3, parts[2]);
    ASSERT_TRUE(sms->AddPdu(third, Decoded(third)));
    EXPECT_TRUE(sms->IsComplete());
    EXPECT_EQ(L"aaaabbbbcccc", sms->m_strText);
}

TEST(SmsModelTest, RemovedPartsShowAsMissing)
{
    const std::vector<std::string> parts = smstest::DeliverParts(c_ModelSender, L"111222333", 11, 3);
    SmsPtr sms = Received(Stored(SimMemory, 1, parts[0]));
    for (unsigned int i = 1; i < 3; ++i) {
        PduPtr part = Stored(SimMemory, i + 1, parts[i]);
        sms->AddPdu(part, Decoded(part));
    }
    // Memory and index decide, not the bytes.
    EXPECT_TRUE(sms->RemovePdu(Stored(SimMemory, 2, "00")));
    EXPECT_EQ(2, sms->GetReceivedPartCount());
    EXPECT_EQ(L"111[...]333", sms->m_strText);
    EXPECT_TRUE(sms->RemovePdu(Stored(DeviceMemory, 1, "00"))) << "another memory's slot 1 is not this one";
    EXPECT_TRUE(sms->RemovePdu(Stored(SimMemory, 1, "00")));
    EXPECT_FALSE(sms->RemovePdu(Stored(SimMemory, 3, "00")));
    EXPECT_EQ(L"[...][...][...]", sms->m_strText);
    EXPECT_EQ(NoMemory, sms->GetMemory());
    EXPECT_EQ(StoredUnsent, sms->GetPduStatus());
}

TEST(SmsModelTest, HeaderEqualityLeavesOutTextAndReference)
{
    SmsPtr a = Received(Stored(SimMemory, 1, DeliverPdu(c_ModelSender, L"one", 1, 2, 1)));
    SmsPtr b = Received(Stored(SimMemory, 2, DeliverPdu(c_ModelSender, L"two", 1, 2, 1)));
    EXPECT_TRUE(a->HasEqualHeader(*b));
    EXPECT_FALSE(*a == *b);
    SmsPtr c = Received(Stored(DeviceMemory, 3, DeliverPdu(c_ModelSender, L"one", 2, 2, 1)));
    EXPECT_TRUE(a->HasEqualHeader(*c));
    EXPECT_TRUE(*a == *c) << "the reference and the memory are not compared";
    smstest::Stamp later;
    later.minute = 31;
    SmsPtr d = Received(Stored(SimMemory, 4, DeliverPdu(c_ModelSender, L"one", 1, 2, 1, later)));
    EXPECT_FALSE(a->HasEqualHeader(*d));
    SmsPtr e = Received(Stored(SimMemory, 5, DeliverPdu(L"+33700000000", L"one", 1, 2, 1)));
    EXPECT_FALSE(a->HasEqualHeader(*e));
    SmsPtr f = Received(Stored(SimMemory, 6, DeliverPdu(c_ModelSender, L"one", 1, 2, 1), ReceivedRead));
    EXPECT_FALSE(a->HasEqualHeader(*f));
}

TEST(SmsModelTest, DeliveryReportsAreDecodedAndAnUndecodableOneHasStatus18)
{
    struct Case
    {
        unsigned char octet;
        int status;
    } cases[] = {{0x00, 0}, {0x01, 1}, {0x20, 3}, {0x44, 7}, {0x45, 13}, {0x49, 17}, {0x7F, 18}};
    for (const Case& c : cases) {
        SmsAckPtr ack = SmsAck::Create(TString<char>(smstest::StatusReportPdu(c_ModelSender, c.octet)));
        EXPECT_EQ(c.status, ack->m_iStatus) << std::hex << static_cast<int>(c.octet);
        EXPECT_EQ(c_ModelSender, std::wstring(ack->m_strNumber));
        EXPECT_TRUE(ack->m_pDischargeTime);
        EXPECT_TRUE(ack->m_pServiceCentreTime);
    }
    for (const char* bad : {"", "00", "0006", "zz"}) {
        SmsAckPtr ack = SmsAck::Create(TString<char>(bad));
        EXPECT_EQ(SmsAck::c_iUndecodedStatus, ack->m_iStatus) << bad;
        EXPECT_TRUE(ack->m_strNumber.empty());
        EXPECT_FALSE(ack->m_pDischargeTime);
        EXPECT_FALSE(ack->m_pServiceCentreTime);
    }
}

TEST(SmsModelTest, CapacitiesAreKeptPerMemory)
{
    SMSCaps caps;
    caps.SetMemoryCount(SimMemory, 5, 20);
    unsigned long long used = 99, maximum = 98;
    caps.GetMemoryCount(DeviceMemory, used, maximum);
    EXPECT_EQ(99u, used);
    EXPECT_EQ(98u, maximum);
    caps.GetMemoryCount(SimMemory, used, maximum);
    EXPECT_EQ(5u, used);
    EXPECT_EQ(20u, maximum);
    caps.SetMemoryCount(SimMemory, 6, 20);
    caps.GetMemoryCount(SimMemory, used, maximum);
    EXPECT_EQ(6u, used);
}

TEST(SmsModelTest, PdusAreOrderedByMemoryThenIndex)
{
    PduLess less;
    EXPECT_TRUE(less(Stored(SimMemory, 9, "00"), Stored(DeviceMemory, 1, "00")));
    EXPECT_TRUE(less(Stored(SimMemory, 1, "00"), Stored(SimMemory, 2, "00")));
    EXPECT_FALSE(less(Stored(SimMemory, 2, "00"), Stored(SimMemory, 2, "0011")));
    EXPECT_FALSE(less(Stored(SimMemory, 2, "0011"), Stored(SimMemory, 2, "00"))) << "one key, whatever the bytes";
}
