// One conversation: which numbers belong to it, its slots as messages come
// and go, and the counts and positions its rows show; and the list
// controller finding each number's conversation as conversations come and
// go.
#include "UI/plugins/uisms/SMSThread.h"
#include "UI/plugins/uisms/SMSThreadAdapterController.h"

#include "SmsMessages.h"

#include "encoding/PduDecoder.h"
#include "sms/Pdu.h"

#include <gtest/gtest.h>

namespace {

using Messages::SmsPtr;
using UISMS::SMSThread;

using uismstest::Outgoing;
using uismstest::Received;

// One row of the table below: `name` is printed when the row fails, and `same` is the answer
// expected when a conversation opened with `conversation` is asked about `number`.
struct NumberCase
{
    const char* name;
    std::wstring conversation;
    std::wstring number;
    bool same;
};

TEST(SMSThreadTest, NumbersBelongByCountryCodeOrElseByTheirLastSixCharacters)
{
    // When both numbers carry a country code, the rest must match too: +4915112345678 ends in
    // 345678 like +33612345678, yet is refused. When one is national, the last six characters
    // decide: 0602345678 ends in 345678 and belongs, 0612045678 ends in 045678 and does not.
    // Numbers shorter than six must match whole, so 45678 does not pass as an ending.
    const NumberCase cases[] = {
        {"international and national forms", L"+33612345678", L"0612345678", true},
        {"blanks anywhere", L"+33612345678", L"+33 6 12 34 56 78", true},
        {"dashes and dots", L"+33612345678", L"+33 6-12.34.56-78", true},
        {"00 prefix for the plus", L"+33612345678", L"0033612345678", true},
        {"another country, same last six", L"+33612345678", L"+4915112345678", false},
        {"another country by its 00 prefix", L"+33612345678", L"004915112345678", false},
        {"seventh digit from the right differs, both international", L"+33612345678", L"+33602345678", false},
        {"seventh digit from the right differs, one national", L"+33612345678", L"0602345678", true},
        {"sixth digit from the right differs", L"+33612345678", L"+33612045678", false},
        {"sixth digit from the right differs, one national", L"+33612345678", L"0612045678", false},
        {"five digits against a longer number", L"+33612345678", L"45678", false},
        {"short numbers compare whole", L"2000", L"2000", true},
        {"short numbers differ", L"2000", L"20001", false},
        {"empty and blank", L"", L"   ", true},
    };
    for (const NumberCase& c : cases) {
        // A new conversation for each row, so no answer depends on the rows before it.
        SMSThread thread(c.conversation);
        EXPECT_EQ(c.same, thread.HasEqualPhoneNumber(c.number)) << c.name;
    }
}

TEST(SMSThreadTest, FreedSlotIsTakenByTheNextMessageAndOthersKeepTheirs)
{
    SMSThread thread(L"+33612345678");
    SmsPtr first = Received(L"+33612345678", L"first", 10);
    SmsPtr second = Received(L"+33612345678", L"second", 20);
    SmsPtr third = Received(L"+33612345678", L"third", 30);
    // Starts at a value no slot here has, so the 0 expected next proves that AddMessage wrote it.
    unsigned int index = 99;
    ASSERT_TRUE(thread.AddMessage(first, index));
    EXPECT_EQ(0u, index);
    ASSERT_TRUE(thread.AddMessage(second, index));
    ASSERT_TRUE(thread.AddMessage(third, index));
    EXPECT_EQ(3u, thread.m_uMessageCount);
    EXPECT_EQ(3u, thread.m_uUnreadCount);

    // The same message again is not stored twice and changes nothing.
    EXPECT_FALSE(thread.AddMessage(Received(L"+33612345678", L"second", 20), index));
    // A refused message still reports where its equal is held, here slot 1. The one passed in is a
    // new object, so the match is made on content and not on the pointer.
    EXPECT_EQ(1u, index);
    EXPECT_EQ(3u, thread.m_uMessageCount);

    // Removing empties slot 1 without shrinking the vector: two messages counted, three slots.
    // Code walking m_vMessages must therefore expect empty entries, and m_uMessageCount is not its
    // size.
    thread.RemoveMessage(second);
    EXPECT_EQ(2u, thread.m_uMessageCount);
    EXPECT_EQ(3u, thread.m_vMessages.size());
    ASSERT_TRUE(thread.AddMessage(Received(L"+33612345678", L"fourth", 40), index));
    EXPECT_EQ(1u, index);
    // Positions already given out stay valid: a removal or a reused slot shifts no other message.
    EXPECT_EQ(0u, thread.GetMessageIndex(first));
    EXPECT_EQ(2u, thread.GetMessageIndex(third));
    EXPECT_EQ(3u, thread.m_uMessageCount);

    // The text shown follows the time, not the slot: "fourth" (40) sits in slot 1, before "third"
    // (30) in slot 2.
    TString<wchar_t> text;
    thread.GetDisplayMessage(text);
    EXPECT_EQ(L"fourth", text);
    EXPECT_EQ(thread.m_vMessages.begin(), thread.m_itOldest);
    // Only received messages: no newest outgoing one.
    EXPECT_EQ(thread.m_vMessages.end(), thread.m_itNewestSent);
    // With nothing sent the index is 0, which is also a real slot, so only m_itNewestSent tells
    // the two cases apart.
    EXPECT_EQ(0u, thread.GetLastSendMessageIndex());
    EXPECT_EQ(SMSThread::c_uNoIndex, thread.GetMessageIndex(SmsPtr()));
}

TEST(SMSThreadTest, PartOfALongMessageIsFoundByHeaderAndCountsIncomplete)
{
    SMSThread thread(L"0612345678");
    // The last three values tie the parts together: 7 and 2 are the same for both halves, and only
    // the final one, 1 or 2, differs.
    SmsPtr partial = Received(L"0612345678", L"first half ", 30, 7, 2, 1);
    unsigned int index = 0;
    ASSERT_TRUE(thread.AddMessage(partial, index));
    EXPECT_EQ(1u, thread.m_uMessageCount);
    // A partial message counts as a message at once, but not as a complete one.
    EXPECT_EQ(0u, thread.m_uCompleteCount);
    // The other part's message: same header, another text.
    SmsPtr other = Received(L"0612345678", L"second half", 30, 7, 2, 2);
    EXPECT_FALSE(thread.AddMessage(other, index));
    EXPECT_EQ(0u, index);
}

TEST(SMSThreadTest, EqualTimesLeaveTheLowerSlotOldestAndNewest)
{
    SMSThread thread(L"+33612345678");
    unsigned int index = 0;
    thread.AddMessage(Received(L"+33612345678", L"one", 30), index);
    thread.AddMessage(Received(L"+33612345678", L"two", 30), index);
    // Both messages carry time 30, so a tie moves neither mark away from slot 0.
    EXPECT_EQ(thread.m_vMessages.begin(), thread.m_itOldest);
    EXPECT_EQ(thread.m_vMessages.begin(), thread.m_itNewest);
}

TEST(SMSThreadTest, OutgoingMessagesCountAsSentAndNotUnread)
{
    SMSThread thread(L"+33799999999");
    unsigned int index = 0;
    thread.AddMessage(Received(L"+33799999999", L"question", 10), index);
    SmsPtr answer = Outgoing(L"+33799999999", L"answer");
    thread.AddMessage(answer, index);
    EXPECT_EQ(1u, thread.m_uUnreadCount);
    // Checked before the index, since an index alone cannot show that a sent message exists.
    ASSERT_NE(thread.m_vMessages.end(), thread.m_itNewestSent);
    EXPECT_EQ(1u, thread.GetLastSendMessageIndex());
}

TEST(SMSThreadTest, ContactWithoutNameLeavesTheNumberAsTitle)
{
    SMSThread thread(L"+33612345678");
    thread.SetContact(Contacts::ContactPtr());
    EXPECT_EQ(L"+33612345678", thread.m_strDisplayName);
    thread.SetPhoto(Contacts::PhotoPtr());
    EXPECT_FALSE(thread.m_imgPhoto.IsOk());
    // No dated message: the text passed in stays.
    TString<wchar_t> text(L"kept");
    // With no message to show, the caller's text is left untouched rather than cleared, so a
    // caller must set it beforehand.
    thread.GetDisplayMessage(text);
    EXPECT_EQ(L"kept", text);
    EXPECT_TRUE(thread.GetDisplayDate().IsNull());
}

TEST(SMSThreadTest, EachNumberFindsItsOwnConversationAsSlotsAreFreedAndTaken)
{
    // No device and no cache: the conversations come only from the OnData calls below, made
    // directly as a cache's events would be.
    UISMS::SMSThreadAdapterController list(Devices::DevicePtr(), Messages::PersistentSmsAdapterPtr(), L"");
    SmsPtr first = Received(L"+33612345678", L"first", 10);
    SmsPtr second = Received(L"0612345678", L"second", 11);
    list.OnDataCreated(first);
    list.OnDataCreated(second);
    list.OnDataCreated(Received(L"0699999999", L"other", 12));
    // The first two numbers share the ending 345678 and one is national, so they make one
    // conversation; 0699999999 makes the second.
    ASSERT_EQ(2u, list.getRowCount());
    EXPECT_EQ(2u, list.GetThread(0)->m_uMessageCount);

    // The first conversation goes; a new number takes its slot.
    list.OnDataRemoved(first);
    list.OnDataRemoved(second);
    // A conversation that loses its last message leaves an empty slot, and the other one stays at
    // position 1.
    EXPECT_TRUE(list.GetThread(0).IsNull());
    list.OnDataCreated(Received(L"0611111111", L"newcomer", 13));
    ASSERT_FALSE(list.GetThread(0).IsNull());
    EXPECT_EQ(L"0611111111", list.GetThread(0)->m_strNumber);

    // The gone number comes back: a conversation of its own, not the one
    // now in its old slot.
    list.OnDataCreated(Received(L"+33612345678", L"back", 14));
    ASSERT_EQ(3u, list.getRowCount());
    // Still one message: "back" did not join the newcomer through a stale link from its number to
    // slot 0.
    EXPECT_EQ(1u, list.GetThread(0)->m_uMessageCount);
    ASSERT_FALSE(list.GetThread(2).IsNull());
    EXPECT_EQ(L"+33612345678", list.GetThread(2)->m_strNumber);
    // The national form must now lead to slot 2, where the returned number lives.
    list.OnDataCreated(Received(L"0612345678", L"again", 15));
    EXPECT_EQ(2u, list.GetThread(2)->m_uMessageCount);
    EXPECT_EQ(3u, list.getRowCount());
}

TEST(SMSThreadTest, NumbersOfTwoCountriesWithOneEndingKeepTheirOwnConversations)
{
    UISMS::SMSThreadAdapterController list(Devices::DevicePtr(), Messages::PersistentSmsAdapterPtr(), L"");
    SmsPtr paris = Received(L"+33612345678", L"bonjour", 10);
    list.OnDataCreated(paris);
    list.OnDataCreated(Received(L"+4915112345678", L"hallo", 11));
    ASSERT_EQ(2u, list.getRowCount());
    EXPECT_EQ(L"+33612345678", list.GetThread(0)->m_strNumber);
    ASSERT_FALSE(list.GetThread(1).IsNull());
    EXPECT_EQ(L"+4915112345678", list.GetThread(1)->m_strNumber);
    EXPECT_EQ(1u, list.GetThread(0)->m_uMessageCount);

    // The national form joins the first conversation it can belong to.
    list.OnDataCreated(Received(L"0612345678", L"salut", 12));
    // 0612345678 could belong to either conversation by its last six characters; the one in the
    // lower slot takes it.
    EXPECT_EQ(2u, list.GetThread(0)->m_uMessageCount);

    // The first conversation of that ending goes; the other still finds
    // its own.
    list.OnDataRemoved(paris);
    // An equal message built anew is enough to remove the stored one.
    list.OnDataRemoved(Received(L"0612345678", L"salut", 12));
    ASSERT_TRUE(list.GetThread(0).IsNull());
    list.OnDataCreated(Received(L"+49 151 12345678", L"wieder", 13));
    // getRowCount leaves the empty slot out, so it is no upper bound for GetThread: one row is
    // counted, yet the conversation is at position 1. Had "wieder" missed its conversation, the
    // count would be 2.
    EXPECT_EQ(1u, list.getRowCount());
    EXPECT_EQ(2u, list.GetThread(1)->m_uMessageCount);
}

} // namespace
