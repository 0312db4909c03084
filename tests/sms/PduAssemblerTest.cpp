// The multi-part assembler: parts in any order, from both memories, read
// again, places reused by the modem, messages that look alike, and a mixed
// store shuffled, checked against python3-gammu's LinkSMS of the same PDUs.
#include "SmsTestSupport.h"

#include "sms/PduAssembler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

using namespace Messages;
using smstest::DeliverParts;
using smstest::DeliverPdu;

namespace {

// Each test feeds PDUs one at a time to its own PduAssembler and judges the result by the SmsPtr
// that comes back. An equal pointer means the PDU joined a message already held, a different one
// that it started another. The pointers stay tied to the assembler's messages, so a later AddPdu
// or RemovePdu shows in the part count and text of a message obtained earlier. A place is a memory
// with an index, and the tests choose places as carefully as bytes, since both decide where a PDU
// goes.
const std::wstring c_Sender = L"+33612345678";

// The hex goes in unchecked, so tests can also build PDUs that do not decode, or pass a dummy "00"
// where only the place matters.
PduPtr At(PduMemory memory, unsigned int index, const std::string& hex)
{
    return Pdu::Create(memory, index, TString<char>(hex), ReceivedUnread);
}

} // namespace

TEST(PduAssemblerTest, SamePduReadAgainIsTheSameMessageCountedOnce)
{
    PduAssembler assembler;
    const std::string hex = DeliverPdu(c_Sender, L"hello");
    SmsPtr first = assembler.AddPdu(At(SimMemory, 3, hex));
    // Same place and same bytes: a second reading, which must not add a part.
    SmsPtr again = assembler.AddPdu(At(SimMemory, 3, hex));
    ASSERT_TRUE(first);
    EXPECT_EQ(first, again);
    EXPECT_EQ(1, first->GetReceivedPartCount());

    const std::vector<std::string> parts = DeliverParts(c_Sender, L"aaabbb", 3, 2);
    SmsPtr multi = assembler.AddPdu(At(SimMemory, 4, parts[0]));
    EXPECT_EQ(multi, assembler.AddPdu(At(SimMemory, 4, parts[0])));
    EXPECT_EQ(1, multi->GetReceivedPartCount());
}

TEST(PduAssemblerTest, ThreePartsInAnyOrderFromBothMemoriesMakeOneMessageAsGammuLinksThem)
{
    const std::wstring text = L"The first part, then the second one, and the third to end it.";
    const std::vector<std::string> parts = DeliverParts(c_Sender, text, 200, 3);
    PduAssembler assembler;
    // The second part comes first, so the message has to exist before its opening part is known.
    SmsPtr second = assembler.AddPdu(At(SimMemory, 8, parts[1]));
    SmsPtr third = assembler.AddPdu(At(DeviceMemory, 9, parts[2]));
    SmsPtr first = assembler.AddPdu(At(SimMemory, 7, parts[0]));
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, third);
    EXPECT_TRUE(first->IsComplete());
    // Gammu gets the parts in yet another order, so agreement cannot come from a shared order of
    // input.
    const std::vector<std::wstring> gammu = smstest::GammuLinkedTexts({parts[1], parts[2], parts[0]});
    ASSERT_EQ(1u, gammu.size());
    EXPECT_EQ(gammu[0], std::wstring(first->m_strText));
    EXPECT_EQ(text, gammu[0]);
}

TEST(PduAssemblerTest, PlaceReusedForOtherBytesLeavesItsOldMessage)
{
    const std::vector<std::string> parts = DeliverParts(c_Sender, L"xxyyzz", 21, 3);
    PduAssembler assembler;
    SmsPtr old = assembler.AddPdu(At(SimMemory, 5, parts[0]));
    assembler.AddPdu(At(SimMemory, 6, parts[1]));
    EXPECT_EQ(2, old->GetReceivedPartCount());
    // SIM 6 held the second part, "yy". Other bytes there mean that part is gone, so the old
    // message falls from two parts to one. Its third part never came, hence one "xx" and two gaps.
    SmsPtr other = assembler.AddPdu(At(SimMemory, 6, DeliverPdu(L"+33799999999", L"new one")));
    ASSERT_TRUE(other);
    EXPECT_NE(old, other);
    EXPECT_EQ(1, old->GetReceivedPartCount());
    EXPECT_EQ(L"xx[...][...]", old->m_strText);
    EXPECT_EQ(L"new one", other->m_strText);
    // The single one's place reused in turn.
    SmsPtr later = assembler.AddPdu(At(SimMemory, 6, DeliverPdu(L"+33799999999", L"later")));
    EXPECT_NE(other, later);
    EXPECT_EQ(L"later", later->m_strText);
}

TEST(PduAssemblerTest, NewPartJoinsTheIncompleteMessageFirstInPlaceOrder)
{
    // Two incomplete messages of one header: the first, complete, made the
    // second start; then it lost a part.
    const std::vector<std::string> a = DeliverParts(c_Sender, L"AAAA", 30, 2);
    const std::vector<std::string> b = DeliverParts(c_Sender, L"BBBB", 30, 2);
    PduAssembler assembler;
    SmsPtr late = assembler.AddPdu(At(SimMemory, 9, a[0]));
    assembler.AddPdu(At(SimMemory, 10, a[1]));
    SmsPtr early = assembler.AddPdu(At(SimMemory, 2, b[0]));
    ASSERT_NE(late, early);
    assembler.RemovePdu(At(SimMemory, 10, a[1]));
    ASSERT_FALSE(late->IsComplete());
    // Both messages now lack their second part and share a header, so only places can decide:
    // early holds SIM 2 and late SIM 9, and early wins although it was created later.
    EXPECT_EQ(early, assembler.AddPdu(At(DeviceMemory, 1, b[1])));
    EXPECT_EQ(L"BBBB", early->m_strText);
    EXPECT_EQ(L"AA[...]", late->m_strText);
}

TEST(PduAssemblerTest, PartOfACompleteMessagesHeaderStartsANewOne)
{
    const std::vector<std::string> parts = DeliverParts(c_Sender, L"121212", 40, 3);
    PduAssembler assembler;
    SmsPtr sms = assembler.AddPdu(At(SimMemory, 1, parts[0]));
    assembler.AddPdu(At(SimMemory, 2, parts[1]));
    assembler.AddPdu(At(SimMemory, 3, parts[2]));
    ASSERT_TRUE(sms->IsComplete());
    // These are the bytes of SIM 1, but at SIM 4 they are no second reading, and the complete
    // message has no gap for them.
    SmsPtr next = assembler.AddPdu(At(SimMemory, 4, parts[0]));
    EXPECT_NE(sms, next);
    EXPECT_EQ(1, next->GetReceivedPartCount());
}

TEST(PduAssemblerTest, MessageWithReferenceZeroIsJoinedToo)
{
    // The reference is 0 here, a valid value that must not be taken for a missing one; the empty
    // single-part map below confirms it.
    const std::vector<std::string> parts = DeliverParts(c_Sender, L"zeroreference", 0, 3);
    PduAssembler assembler;
    SmsPtr sms = assembler.AddPdu(At(SimMemory, 3, parts[2]));
    EXPECT_EQ(sms, assembler.AddPdu(At(SimMemory, 1, parts[0])));
    EXPECT_EQ(sms, assembler.AddPdu(At(SimMemory, 2, parts[1])));
    EXPECT_TRUE(sms->IsComplete());
    EXPECT_EQ(L"zeroreference", sms->m_strText);
    EXPECT_TRUE(assembler.GetSinglePartMap().empty());
}

TEST(PduAssemblerTest, PduThatDoesNotDecodeIsNotKept)
{
    PduAssembler assembler;
    // One assembler serves all the cases, so anything a bad PDU left behind would also show in the
    // checks of the next.
    for (const char* bad : {"", "00", "0004", "07913306091093F0040B913316325476F8"}) {
        EXPECT_FALSE(assembler.AddPdu(At(SimMemory, 1, bad))) << bad;
        EXPECT_TRUE(assembler.GetSinglePartMap().empty());
        EXPECT_TRUE(assembler.GetMultiPartMap().empty());
    }
    EXPECT_FALSE(assembler.AddPdu(PduPtr()));
}

TEST(PduAssemblerTest, RemovedPlacesLeaveTheirMessages)
{
    const std::vector<std::string> parts = DeliverParts(c_Sender, L"1122", 50, 2);
    PduAssembler assembler;
    SmsPtr multi = assembler.AddPdu(At(SimMemory, 1, parts[0]));
    assembler.AddPdu(At(SimMemory, 2, parts[1]));
    SmsPtr single = assembler.AddPdu(At(SimMemory, 3, DeliverPdu(c_Sender, L"solo")));

    // The bytes "00" differ from those stored: removal finds the message by memory and index
    // alone.
    EXPECT_EQ(single, assembler.RemovePdu(At(SimMemory, 3, "00")));
    EXPECT_EQ(L"solo", single->m_strText) << "a single message is not changed";
    EXPECT_EQ(multi, assembler.RemovePdu(At(SimMemory, 1, "00")));
    EXPECT_EQ(L"[...]22", multi->m_strText);
    // Taking the last part of a multi-part message returns null, just as an unknown place does,
    // whereas removing a single message returns that message.
    EXPECT_FALSE(assembler.RemovePdu(At(SimMemory, 2, "00"))) << "no part left";
    EXPECT_FALSE(assembler.RemovePdu(At(SimMemory, 2, "00"))) << "a place unknown";
    EXPECT_TRUE(assembler.GetMultiPartMap().empty());
}

TEST(PduAssemblerTest, ShuffledStoreOfBothMemoriesGivesGammusMessages)
{
    std::vector<std::string> pdus;
    for (int m = 0; m < 6; ++m) {
        // Messages 0 and 3 share sender and part count and differ in reference (60 and 61), as do
        // 1 and 4, and 2 and 5. Messages 0, 2 and 4 share a reference but not a sender.
        const std::wstring sender = L"+3361234560" + std::to_wstring(m % 3);
        const std::wstring text = L"Message " + std::to_wstring(m) + L" with words enough for parts";
        for (const std::string& part : DeliverParts(sender, text, 60 + m % 2, 2 + m % 3))
            pdus.push_back(part);
    }
    for (int s = 0; s < 5; ++s)
        pdus.push_back(DeliverPdu(L"+336000000" + std::to_wstring(s), L"single " + std::to_wstring(s)));
    // The fixed seed repeats the same order on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::shuffle(pdus.begin(), pdus.end(), random);

    PduAssembler assembler;
    std::vector<SmsPtr> messages;
    for (size_t i = 0; i < pdus.size(); ++i) {
        // Each index is used once, so no place is reused and no part pushes another out.
        SmsPtr sms = assembler.AddPdu(At(i % 2 ? SimMemory : DeviceMemory, static_cast<unsigned int>(i), pdus[i]));
        ASSERT_TRUE(sms);
        // A message comes back once for each of its parts; comparing pointers keeps it once.
        if (std::find(messages.begin(), messages.end(), sms) == messages.end())
            messages.push_back(sms);
    }
    // Texts are read only now, as most pointers were collected while parts were still missing. A
    // multiset ignores order but keeps duplicates, so a message split in two would show.
    std::multiset<std::wstring> ours;
    for (const SmsPtr& sms : messages) {
        EXPECT_TRUE(sms->IsComplete()) << std::string(kxtest::Utf8(sms->m_strText.c_str()));
        ours.insert(sms->m_strText);
    }
    const std::vector<std::wstring> linked = smstest::GammuLinkedTexts(pdus);
    EXPECT_EQ(std::multiset<std::wstring>(linked.begin(), linked.end()), ours);
    // Six multi-part messages and five single ones.
    EXPECT_EQ(11u, ours.size());
}
