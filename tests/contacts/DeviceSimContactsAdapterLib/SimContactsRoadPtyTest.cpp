// The SIM phonebook on its whole road: the scripted modem found by the real
// device manager, the shipped plug-in loaded from the plug-in folder by the
// model's "SimLib", its jobs on the device's channel thread over the real
// serial transport, the registry's cache with its number index. Entries in
// UCS-2 from several scripts, the lowest free index and the name length
// rule, writes the SIM refuses, writes before a good import, deletes.
#include "SimContactsRoad.h"

#include "support/GammuOracle.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>

using namespace Contacts;
using kxtest::ModemState;
using pbtest::SimContactsRoad;

namespace {

typedef Data::IDataAdapter<Contact>::Items Items;
typedef Data::IDataAdapter<Contact>::UpdatePairs UpdatePairs;

// Six entries with names of several scripts, one with a second number.
void FillSixEntries(ModemState& st)
{
    // The test of the busy SIM leaves these three lengths at their defaults and finds neither a
    // note nor a second number in the caps, so the entry at index 7 needs them set.
    st.groupLength = 10;
    st.secondTextLength = 14;
    st.emailLength = 30;
    // The indexes leave gaps at 4, 6 and 8 on purpose. A reader that numbered the entries as they
    // come would give Renée the id 5 instead of 7.
    st.phonebook[1] = ModemState::Contact{"+33612345678", 145, "Σοφία Παππά"};
    st.phonebook[2] = ModemState::Contact{"0701020304", 129, "Дмитрий"};
    st.phonebook[3] = ModemState::Contact{"+4915112345", 145, "Zoë Ærøskøbing"};
    st.phonebook[5] = ModemState::Contact{"0455667788", 129, "王小明"};
    ModemState::Contact withSecond{"0611223344", 129, "Renée"};
    withSecond.number2 = "+33799887766";
    withSecond.type2 = 145;
    withSecond.group = "Famille";
    st.phonebook[7] = withSecond;
    st.phonebook[9] = ModemState::Contact{"112", 129, "Urgence"};
}

std::vector<std::string> Names(const Items& items)
{
    std::vector<std::string> names;
    for (const ContactPtr& c : items)
        names.push_back(kxtest::Utf8(std::wstring(c->GetFullName())));
    // Sorting makes the comparison independent of the order in which the entries were read. The
    // order is by UTF-8 bytes: Latin capitals first, then Greek (lead byte CE), Cyrillic (D0) and
    // Chinese (E7), so an expected list has to be written in that order.
    std::sort(names.begin(), names.end());
    return names;
}

// Builds a contact with a full name and one number, kept exactly as typed, spaces included. The id
// stays empty until an export or update fills in the index the SIM entry got.
ContactPtr NewContact(const std::wstring& name, const std::wstring& number)
{
    ContactPtr c = Contact::Create();
    c->GetName()->FullName = name;
    c->GetTelephones()->Add(Telephone::Create(TString<wchar_t>(number)));
    return c;
}

// Finds the first contact whose full name matches exactly. Without a match the pointer is null, so
// a test checks it before it reads the contact.
ContactPtr Named(const Items& items, const std::wstring& name)
{
    for (const ContactPtr& c : items)
        if (std::wstring(c->GetFullName()) == name)
            return c;
    return ContactPtr();
}

// Holds what the tests share. A test scripts the modem's state, calls Start, and then works
// through the cache, or through the inner adapter when the cache must not answer in the SIM's
// place.
class SimContactsRoadPtyTest : public ::testing::Test
{
protected:
    // The device, its cache, and the cache's first import (checked).
    void Start(const std::wstring& model = L"KX-PB")
    {
        // Each step needs the one before it: the cache is asked for by device, and the inner
        // adapter is taken from the cache. Each pointer is checked before the next step uses it.
        device = road.Plug(model);
        ASSERT_TRUE(device);
        cache = road.Cache(device);
        ASSERT_TRUE(cache);
        inner = cache->GetAdapter();
        ASSERT_TRUE(inner);
    }
    // Returns a copy of the modem's map, so a test can keep and search it while the modem runs on.
    // A copy doesn't see later writes; call this again after each export, update or delete.
    std::map<int, ModemState::Contact> Phonebook()
    {
        return road.modem.WithState([](ModemState& st) { return st.phonebook; });
    }

    // Declared first and so destroyed last: the device, cache and adapter pointers below are
    // released while the road still exists.
    SimContactsRoad road;
    Devices::DevicePtr device;
    PersistentContactAdapterPtr cache;
    ContactAdapterPtr inner;
};

// The parameter is the model name handed to Start. One test body with one set of expectations
// therefore covers each way of reading the phonebook.
class SimContactsImportPtyTest : public SimContactsRoadPtyTest, public ::testing::WithParamInterface<const wchar_t*>
{
};

} // namespace

TEST_P(SimContactsImportPtyTest, EntriesOfEveryScriptComeAsStoredAndTheIndexNamesThem)
{
    road.modem.WithState([](ModemState& st) { FillSixEntries(st); });
    Start(GetParam());
    Items items;
    ASSERT_EQ(Data::DataOk, cache->DoImport(items));
    EXPECT_EQ((std::vector<std::string>{"Renée", "Urgence", "Zoë Ærøskøbing", "Σοφία Παππά", "Дмитрий", "王小明"}),
              Names(items));
    ContactPtr renee = Named(items, L"Renée");
    ASSERT_TRUE(renee);
    // The id is the SIM index written as text, which is how later updates and deletes find the
    // entry.
    EXPECT_EQ(L"7", renee->GetId());
    EXPECT_EQ(L"Famille", renee->GetGroup());
    // The main number comes first and the second number after it, marked by its own type; the
    // export test for optional fields adds them in the same order.
    ASSERT_EQ(2u, renee->GetTelephones()->GetList().size());
    EXPECT_EQ(L"+33799887766", renee->GetTelephones()->GetList()[1]->GetValue());
    EXPECT_EQ(c_uSecondNumberType, renee->GetTelephones()->GetList()[1]->GetType());

    // Both spellings end in 345678, the key under which the stored +33612345678 is indexed. The
    // second one also has to match without its country code.
    for (const wchar_t* number : {L"+33 6 12 34 56 78", L"0612345678"}) {
        ContactPtr found = cache->GetContactWithPhoneNumber(number);
        ASSERT_TRUE(found) << kxtest::Utf8(number);
        EXPECT_EQ(L"Σοφία Παππά", std::wstring(found->GetFullName()));
    }
    // A number shorter than six characters is its own key, so short service numbers can be looked
    // up too.
    ASSERT_TRUE(cache->GetContactWithPhoneNumber(L"112"));
    EXPECT_EQ(L"Urgence", std::wstring(cache->GetContactWithPhoneNumber(L"112")->GetFullName()));

    ContactsCapsPtr caps = inner->GetCaps();
    ASSERT_TRUE(caps);
    // The last index also ends the range that is read: with 250 here, the range read goes out as
    // AT+CPBR=1,250.
    EXPECT_EQ(250u, caps->GetFieldLength(CapsLastIndex));
    EXPECT_EQ(14u, caps->GetFieldLength(CapsName));
    // The note lives in the SIM's second text, so its limit is the secondTextLength of 14 set in
    // FillSixEntries. That it equals the name length is a coincidence of this setup.
    EXPECT_EQ(14u, caps->GetFieldLength(CapsNote));
    EXPECT_EQ(20u, caps->GetFieldLength(CapsTelephone, CapsTypeSecondNumber));
}

// The first model reads the phonebook with one range command, the second asks for one index after
// another. Both must deliver the same contacts.
INSTANTIATE_TEST_SUITE_P(ReadModes, SimContactsImportPtyTest, ::testing::Values(L"KX-PB", L"KX-PB-ONE"));

TEST_F(SimContactsRoadPtyTest, BusySimIsWaitedForAndAPhonebookWithoutExtraFieldsHasNoNote)
{
    // The busy count is used up while the adapter initialises, so the caps below are right only if
    // it tries again instead of giving up at a busy answer.
    road.modem.WithState([](ModemState& st) { st.phonebookBusyCount = 2; });
    Start();
    ContactsCapsPtr caps = inner->GetCaps();
    ASSERT_TRUE(caps);
    EXPECT_FALSE(caps->IsSupported(CapsNote));
    EXPECT_FALSE(caps->IsSupported(CapsTelephone, CapsTypeSecondNumber));
    EXPECT_EQ(20u, caps->GetFieldLength(CapsTelephone, CapsTypeDefault));
}

TEST_F(SimContactsRoadPtyTest, NewContactTakesTheLowestFreeIndexWithItsNameCut)
{
    // Indexes 1, 2 and 4 are taken, so the first new contact belongs at 3 and the next one at 5,
    // past the entry at 4.
    road.modem.WithState([](ModemState& st) {
        st.phonebook[1] = ModemState::Contact{"0601", 129, "One"};
        st.phonebook[2] = ModemState::Contact{"0602", 129, "Two"};
        st.phonebook[4] = ModemState::Contact{"0604", 129, "Four"};
    });
    Start();
    Items items;
    // The import has to come first: an export before a successful one returns DataNotImported,
    // since the free indexes aren't known until the phonebook was read.
    ASSERT_EQ(Data::DataOk, cache->DoImport(items));

    // 14 characters on this SIM; Cyrillic is outside the GSM alphabet.
    ContactPtr fresh = NewContact(L"Александра Петрова", L"+33 6 99 88 77 66");
    ASSERT_EQ(Data::DataOk, cache->DoExport(Items{fresh}));
    // The export writes the index into the contact it was given, so the caller can update or
    // delete that contact later without another import.
    EXPECT_EQ(L"3", fresh->GetId());
    const auto book = Phonebook();
    ASSERT_EQ(1u, book.count(3));
    // 14 characters of 7 bits make 98 bits, which hold six whole 16-bit characters; the 2 bits
    // left over are dropped. Of the 18 characters in the name, the first six remain.
    EXPECT_EQ("Алекса", book.at(3).name) << "(7 x 14) / 16 = 6 characters";
    EXPECT_EQ("+33 6 99 88 77 66", book.at(3).number);
    // The number goes out as typed, and its leading plus gives type 145. Numbers without a plus
    // are written with 129, as the composed commands further down show.
    EXPECT_EQ(145, book.at(3).type);
    ASSERT_TRUE(cache->GetContactWithPhoneNumber(L"0699887766")) << "the cache heard of the new entry";

    ContactPtr next = NewContact(L"Plain Latin name", L"0600");
    ASSERT_EQ(Data::DataOk, cache->DoExport(Items{next}));
    // Index 3 now belongs to the contact just written and 4 was taken from the start, so 5 is the
    // lowest free one. This name fits the GSM alphabet and keeps all 14 characters.
    EXPECT_EQ(L"5", next->GetId());
    EXPECT_EQ("Plain Latin na", Phonebook().at(5).name);
}

TEST_F(SimContactsRoadPtyTest, UpdateTheSimRefusesKeepsTheOldEntryEverywhere)
{
    road.modem.WithState([](ModemState& st) {
        st.phonebook[4] = ModemState::Contact{"0612345678", 129, "Old Name"};
        // Refusals are set per index: entry 4 can still be read, but a write to it is turned down.
        st.phonebookRefusals[4] = 24;
    });
    Start();
    Items items;
    ASSERT_EQ(Data::DataOk, cache->DoImport(items));
    ASSERT_EQ(1u, items.size());
    // The edit is made on a copy. Renaming items[0] itself could change the contact the cache
    // holds, and the checks below couldn't tell a kept entry from a replaced one.
    ContactPtr edited = Contact::Create(*items[0]);
    edited->GetName()->FullName = L"New Name";

    // The only pair was refused, so the result is a failure and not DataPartial, which is for
    // lists where something was written.
    EXPECT_EQ(Data::DataCommandFailed, cache->DoUpdate(UpdatePairs{{items[0], edited}}));
    EXPECT_EQ("Old Name", Phonebook().at(4).name);
    ASSERT_EQ(1u, Phonebook().size());
    Items cached;
    // After a complete import the cache answers from memory, so this checks what the cache kept.
    // The import through the inner adapter further down reads the SIM again.
    ASSERT_EQ(Data::DataOk, cache->DoImport(cached));
    ASSERT_EQ(1u, cached.size());
    EXPECT_EQ(L"Old Name", std::wstring(cached[0]->GetFullName()));
    ASSERT_TRUE(cache->GetContactWithPhoneNumber(L"+33612345678"));
    EXPECT_EQ(L"Old Name", std::wstring(cache->GetContactWithPhoneNumber(L"+33612345678")->GetFullName()));
    Items again;
    ASSERT_EQ(Data::DataOk, inner->DoImport(again));
    ASSERT_EQ(1u, again.size());
    EXPECT_EQ(L"Old Name", std::wstring(again[0]->GetFullName()));
}

TEST_F(SimContactsRoadPtyTest, EditedCopyWithoutIdOverwritesTheOldEntry)
{
    road.modem.WithState([](ModemState& st) { st.phonebook[6] = ModemState::Contact{"0612345678", 129, "Before"}; });
    Start();
    Items items;
    ASSERT_EQ(Data::DataOk, cache->DoImport(items));
    ASSERT_EQ(1u, items.size());
    // The new contact carries no id, so index 6 can only come from the old half of the pair.
    // Taking the lowest free index instead would leave a second entry at 1.
    ContactPtr edited = NewContact(L"After", L"0612345678");
    ASSERT_TRUE(edited->GetId().empty());

    ASSERT_EQ(Data::DataOk, cache->DoUpdate(UpdatePairs{{items[0], edited}}));
    const auto book = Phonebook();
    ASSERT_EQ(1u, book.size()) << "no second entry";
    ASSERT_EQ(1u, book.count(6));
    EXPECT_EQ("After", book.at(6).name);
    EXPECT_EQ(L"6", edited->GetId());
    ASSERT_TRUE(cache->GetContactWithPhoneNumber(L"0612345678"));
    // Old and new contact share the key 345678. The update has to hand it to the new one, not just
    // drop it along with the old.
    EXPECT_EQ(L"After", std::wstring(cache->GetContactWithPhoneNumber(L"0612345678")->GetFullName()));
}

TEST_F(SimContactsRoadPtyTest, WritesWaitForAnImportThatReadThePhonebook)
{
    road.modem.WithState([](ModemState& st) {
        st.phonebook[1] = ModemState::Contact{"0601", 129, "Kept"};
        st.phonebook[2] = ModemState::Contact{"0602", 129, "Kept too"};
    });
    Start();
    // The first import meets a silent modem.
    road.modem.On("AT+CPBS?", kxtest::ModemReply(), 1);
    Items items;
    // The empty reply is scripted for one use, so this import fails for want of an answer while
    // the one further down gets real ones.
    EXPECT_TRUE(Data::IsFailure(cache->DoImport(items)));
    // Emptied here so that the record holds only what the export sends.
    road.modem.ClearRecord();
    EXPECT_EQ(Data::DataNotImported, cache->DoExport(Items{NewContact(L"Intruder", L"0699")}));
    // The refusal has to come before any command. With the phonebook unread, index 1 would look
    // free and the write would replace "Kept".
    EXPECT_TRUE(road.modem.Commands().empty()) << "nothing sent";
    EXPECT_EQ("Kept", Phonebook().at(1).name);

    ASSERT_EQ(Data::DataOk, cache->DoImport(items));
    ContactPtr fresh = NewContact(L"Newcomer", L"0699");
    ASSERT_EQ(Data::DataOk, cache->DoExport(Items{fresh}));
    // Now 1 and 2 are known to be taken, so the newcomer gets 3 and both old entries survive.
    EXPECT_EQ(L"3", fresh->GetId());
    const auto book = Phonebook();
    EXPECT_EQ("Kept", book.at(1).name);
    EXPECT_EQ("Kept too", book.at(2).name);
    EXPECT_EQ("Newcomer", book.at(3).name);
}

TEST_F(SimContactsRoadPtyTest, RangeReadWithoutAnyEntryForACountedPhonebookFails)
{
    road.modem.WithState([](ModemState& st) { st.phonebook[1] = ModemState::Contact{"0601", 129, "Hidden"}; });
    Start();
    // Initialisation runs on the modem's normal answers first; after that only the range read is
    // replaced, by an OK without a single entry line.
    ASSERT_EQ(Data::DataOk, inner->CheckInit());
    road.modem.On("AT+CPBR=1,250", kxtest::ModemReply().Ok());
    Items items;
    // The modem counts one entry and lists none. Accepting that as an empty phonebook would mark
    // index 1 as free, and the export below would overwrite "Hidden".
    EXPECT_EQ(Data::DataCommandFailed, inner->DoImport(items));
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(Data::DataNotImported, inner->DoExport(Items{NewContact(L"Would overwrite", L"0600")}));
}

TEST_F(SimContactsRoadPtyTest, WriteThatFailsForEveryContactIsAFailure)
{
    // On an empty SIM index 1 is the lowest free one, so the first export runs into this refusal.
    road.modem.WithState([](ModemState& st) { st.phonebookRefusals[1] = 20; });
    Start();
    Items items;
    // An empty phonebook whose count is zero imports successfully; only a count without entries is
    // an error.
    ASSERT_EQ(Data::DataOk, cache->DoImport(items));
    ContactPtr refused = NewContact(L"Refused", L"0600");
    EXPECT_EQ(Data::DataCommandFailed, cache->DoExport(Items{refused}));
    EXPECT_TRUE(Phonebook().empty());
    road.modem.WithState([](ModemState& st) { st.phonebookRefusals.clear(); });
    ContactPtr fine = NewContact(L"Fine", L"0601");
    ASSERT_EQ(Data::DataOk, cache->DoExport(Items{fine}));
    // An index is reserved for a write and must be released when the write fails. Otherwise each
    // refusal would use up a place and this contact would land at 2.
    EXPECT_EQ(L"1", fine->GetId()) << "the refused index was given back";
}

TEST_F(SimContactsRoadPtyTest, TextsWithQuotesOrControlCodesAreNeverSent)
{
    Start();
    Items items;
    ASSERT_EQ(Data::DataOk, cache->DoImport(items));
    road.modem.ClearRecord();
    kxtest::Log().Clear();
    // Names travel as UCS-2 hexadecimal here; numbers as they are.
    ContactPtr quoted = NewContact(L"Evil", L"0600\",129,\"x");
    ContactPtr good = NewContact(L"Good", L"0601");
    // This SIM has no second text, so the note isn't sent. Its quotes must not cost the contact
    // its write.
    good->SetNote(L"a \"quoted\" note");
    // One contact refused and one written make DataPartial; the refused one must not stop the one
    // after it.
    EXPECT_EQ(Data::DataPartial, cache->DoExport(Items{quoted, good}));
    for (const std::string& command : road.modem.Commands())
        EXPECT_EQ(std::string::npos, command.find("0600")) << command;
    // The log must not repeat the refused number either, which is why it was cleared before the
    // export.
    EXPECT_FALSE(kxtest::Log().Contains(L"0600")) << "refused without the text";
    const auto book = Phonebook();
    ASSERT_EQ(1u, book.size());
    EXPECT_EQ("Good", book.begin()->second.name);
}

TEST_F(SimContactsRoadPtyTest, OptionalFieldsTravelAsOneComposedValue)
{
    road.modem.WithState([](ModemState& st) {
        st.groupLength = 10;
        st.secondTextLength = 14;
        st.emailLength = 30;
    });
    Start();
    Items items;
    ASSERT_EQ(Data::DataOk, cache->DoImport(items));
    ContactPtr full = NewContact(L"Full", L"0600");
    full->GetTelephones()->Add(Telephone::Create(TString<wchar_t>(L"+33700")));
    full->SetGroup(L"Work");
    full->SetNote(L"Desk");
    full->GetEMails()->Add(EMail::Create(TString<wchar_t>(L"f@example.org")));
    road.modem.ClearRecord();
    ASSERT_EQ(Data::DataOk, cache->DoExport(Items{full}));
    const auto commands = road.modem.Commands();
    ASSERT_FALSE(commands.empty());
    // Texts travel as four hexadecimal digits per character, so "Full" becomes 0046 0075 006C
    // 006C, while numbers stay plain. After the name come group, second number with its type, note
    // and e-mail address; a change of order would put values into the wrong fields.
    EXPECT_EQ("AT+CPBW=1,\"0600\",129,\"00460075006C006C\",\"0057006F0072006B\",\"+33700\",145,\"004400650073006B\","
              "\"00660040006500780061006D0070006C0065002E006F00720067\",0",
              commands.back());
    const auto book = Phonebook();
    EXPECT_EQ("Work", book.at(1).group);
    EXPECT_EQ("+33700", book.at(1).number2);
    EXPECT_EQ("f@example.org", book.at(1).email);

    ContactPtr bare = NewContact(L"Bare", L"0601");
    ASSERT_EQ(Data::DataOk, cache->DoExport(Items{bare}));
    // Fields without a value keep their place: the five empty positions stand for group, second
    // number, its type, note and e-mail. Leaving out a comma would shift the final 0 into another
    // field.
    EXPECT_EQ("AT+CPBW=2,\"0601\",129,\"0042006100720065\",,,,,,0", road.modem.Commands().back());
}

TEST_F(SimContactsRoadPtyTest, ClearAllWithOneRefusedEntryDeletesTheOthers)
{
    road.modem.WithState([](ModemState& st) {
        st.phonebook[1] = ModemState::Contact{"0601", 129, "A"};
        st.phonebook[2] = ModemState::Contact{"0602", 129, "B"};
        st.phonebook[3] = ModemState::Contact{"0603", 129, "C"};
        // The refused entry lies between the other two, so deleting the entry at 3 shows that the
        // loop goes on after a refusal.
        st.phonebookRefusals[2] = 3;
    });
    Start();
    // Clearing works without an import before it, unlike an export. Two of three entries deleted
    // make DataPartial.
    EXPECT_EQ(Data::DataPartial, cache->DoClear());
    const auto book = Phonebook();
    ASSERT_EQ(1u, book.size());
    EXPECT_EQ("B", book.begin()->second.name);
}

TEST_F(SimContactsRoadPtyTest, DeleteOfAListSendsOnlyIndexesWithinTheRange)
{
    road.modem.WithState([](ModemState& st) {
        st.phonebook[1] = ModemState::Contact{"0601", 129, "A"};
        st.phonebook[2] = ModemState::Contact{"0602", 129, "B"};
    });
    Start();
    Items items;
    ASSERT_EQ(Data::DataOk, cache->DoImport(items));
    ContactPtr a = Named(items, L"A");
    ContactPtr forged = NewContact(L"Forged", L"0609");
    // The id begins with a valid index but isn't a number as a whole. It must neither be read as 1
    // nor be pasted into a command line.
    forged->SetId(L"1;+CFUN=0");
    ContactPtr outside = NewContact(L"Outside", L"0608");
    // A proper number, but past the last index of this phonebook, 250.
    outside->SetId(L"900");
    road.modem.ClearRecord();
    EXPECT_EQ(Data::DataPartial, cache->DoClear(Items{forged, a, outside}));
    // Selecting the SIM storage and deleting entry 1 are the only commands allowed. AT+CPBW with
    // nothing but an index deletes that entry.
    for (const std::string& command : road.modem.Commands())
        EXPECT_TRUE(command == "AT+CPBS=\"SM\"" || command == "AT+CPBW=1") << command;
    const auto book = Phonebook();
    ASSERT_EQ(1u, book.size());
    EXPECT_EQ("B", book.begin()->second.name);
    EXPECT_FALSE(cache->GetContactWithPhoneNumber(L"0601")) << "the cache heard of the delete";
}

TEST_F(SimContactsRoadPtyTest, RangeAboveAThousandEntriesIsCutAndLogged)
{
    road.modem.WithState([](ModemState& st) {
        st.phonebookLast = 65535;
        st.phonebook[1] = ModemState::Contact{"0601", 129, "A"};
    });
    Start();
    ContactsCapsPtr caps = inner->GetCaps();
    ASSERT_TRUE(caps);
    // The announced last index of 65535 is cut to 1000 in the caps and in the read command alike;
    // the import below sends AT+CPBR=1,1000.
    EXPECT_EQ(1000u, caps->GetFieldLength(CapsLastIndex));
    EXPECT_TRUE(kxtest::Log().Contains(L"cut to 1000"));
    road.modem.ClearRecord();
    Items items;
    ASSERT_EQ(Data::DataOk, cache->DoImport(items));
    EXPECT_TRUE(road.modem.WaitForCommand("AT+CPBR=1,1000", 1000));
}

// One announced index range and whether the import has to refuse it. The bounds are long long
// because 99999999999 doesn't fit into 32 bits.
struct OddRangeCase
{
    const char* name;
    long long first;
    long long last;
    bool refused;
};

// Index ranges as odd modems announce them, with a used count far above
// what they hold, read by both import modes. A refused range ends the read
// with a log line and no entry command; the highest index there is still
// reads, and nothing past it.
TEST(SimContactsOddRangePtyTest, OddIndexRangesEndTheReadWithoutWrappingPastTheirEnd)
{
    // 4294967295 is the largest unsigned 32-bit value: a 32-bit counter that runs up to and
    // including it wraps to 0 and never ends. 65535 is the highest index still read, so 65536
    // tests the first value beyond it.
    const OddRangeCase cases[] = {
        {"one index at the top of 32 bits", 4294967295LL, 4294967295LL, true},
        {"a range past 32 bits", 1, 99999999999LL, true},
        {"one past the highest index", 1, 65536, true},
        {"inverted", 10, 1, true},
        {"the highest index alone", 65535, 65535, false},
    };
    for (const wchar_t* model : {L"KX-PB", L"KX-PB-ONE"}) {
        for (const OddRangeCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " read by " + kxtest::Utf8(model));
            SimContactsRoad road;
            road.modem.WithState([&c](ModemState& st) {
                st.phonebookFirst = c.first;
                st.phonebookLast = c.last;
                // The modem claims 400 entries but holds one at most. A read that stops only once
                // it has found them all would run on, so the end of the range has to stop it.
                st.phonebookClaimedCount = 400;
                if (!c.refused)
                    st.phonebook[static_cast<int>(c.last)] = ModemState::Contact{"0601", 129, "Top"};
            });
            Devices::DevicePtr device = road.Plug(model);
            ASSERT_TRUE(device);
            PersistentContactAdapterPtr cache = road.Cache(device);
            ASSERT_TRUE(cache);
            // Cleared after the cache exists, so the message looked for below has to come from the
            // import.
            kxtest::Log().Clear();

            // The import runs on its own thread so that the test can stop waiting after 60 seconds
            // and report a read that doesn't end, instead of hanging with it.
            std::future<Data::DataAdapterError> import = std::async(std::launch::async, [&cache] {
                Items items;
                return cache->DoImport(items);
            });
            const bool ended = import.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
            if (!ended)
                road.Unplug(); // all that stops a read that went past its range
            // Whether the read ended by itself was noted before the unplug, since afterwards it
            // has ended in either case. The result is fetched before the check so that the thread
            // is done when the test returns early.
            const Data::DataAdapterError result = import.get();
            ASSERT_TRUE(ended) << "the read never ended";

            const std::vector<std::string> commands = road.modem.Commands();
            for (const std::string& command : commands) {
                // Only entry reads matter here. AT+CPBR=? asks for the range itself and is
                // expected in every case.
                if (command.rfind("AT+CPBR=", 0) != 0 || command == "AT+CPBR=?")
                    continue;
                if (c.refused)
                    ADD_FAILURE() << "entry read of a refused range: " << command;
                else
                    EXPECT_TRUE(command == "AT+CPBR=65535" || command == "AT+CPBR=65535,65535") << command;
            }
            if (c.refused) {
                EXPECT_NE(Data::DataOk, result);
                EXPECT_TRUE(kxtest::Log().Contains(L"Phonebook index range")) << "the log says why";
                // A refused range means no successful import, so the export has to be refused as
                // well, without a write command.
                EXPECT_NE(Data::DataOk, cache->DoExport(Items{NewContact(L"New", L"0602")}));
                for (const std::string& command : road.modem.Commands())
                    EXPECT_EQ(std::string::npos, command.find("AT+CPBW")) << command;
            } else {
                // The range read takes its one line as the whole phonebook,
                // the one-by-one read ends partial at the range's end.
                EXPECT_FALSE(Data::IsFailure(result)) << result;
                ASSERT_TRUE(cache->GetContactWithPhoneNumber(L"0601"));
            }
        }
    }
}

TEST_F(SimContactsRoadPtyTest, CacheOfALostDeviceKeepsItsContactsAndIsReplacedWhenTheDeviceComesBack)
{
    road.modem.WithState([](ModemState& st) { st.phonebook[1] = ModemState::Contact{"0612345678", 129, "Anna"}; });
    Start();
    Items items;
    ASSERT_EQ(Data::DataOk, cache->DoImport(items));
    auto registry = Toolkit::Instance<PersistentContactAdapters>();
    // The registry hands out the very object the test already holds, not a second cache for the
    // same device.
    EXPECT_EQ(cache.get(), registry->GetAdapter(device).get());
    EXPECT_TRUE(registry->HasAdapter(device));
    ContactPtr contact;
    PhotoPtr photo;
    EXPECT_TRUE(registry->GetContactInfo(device, L"+33 6 12 34 56 78", contact, photo));
    ASSERT_TRUE(contact);
    EXPECT_EQ(L"Anna", std::wstring(contact->GetFullName()));

    // The test lets go of the inner adapter before the device goes and keeps only the cache.
    inner = ContactAdapterPtr();
    road.Unplug();
    EXPECT_FALSE(registry->HasAdapter(pbtest::c_uSerial));
    ASSERT_TRUE(cache->GetContactWithPhoneNumber(L"0612345678")) << "the lost device's contacts stay cached";

    Devices::DevicePtr back = road.PlugAgain();
    ASSERT_TRUE(back);
    PersistentContactAdapterPtr fresh = registry->GetAdapter(back);
    ASSERT_TRUE(fresh);
    // The test still holds the old cache, so the new one can't have the same address by chance and
    // different pointers do mean a new cache.
    EXPECT_NE(cache.get(), fresh.get());
    ASSERT_EQ(Data::DataOk, fresh->DoImport(items));
    EXPECT_EQ(1u, items.size());
}

TEST_F(SimContactsRoadPtyTest, GsmAlphabetNamesReadBackAndThoseWithControlCodesAreNotWritten)
{
    road.modem.WithState([](ModemState& st) { st.phonebook[1] = ModemState::Contact{"0601", 129, "Ärø Ñina"}; });
    Start(L"KX-PB-GSM");
    Items items;
    ASSERT_EQ(Data::DataOk, cache->DoImport(items));
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(L"Ärø Ñina", std::wstring(items[0]->GetFullName()));
    // Read after the import, this shows that the session really ran in the GSM alphabet; in UCS-2
    // the names would pass without testing its conversion.
    EXPECT_EQ("GSM", road.modem.WithState([](ModemState& st) { return st.charset; }));

    // "@" is code 0: a control byte on the line, refused like a quote.
    EXPECT_EQ(Data::DataCommandFailed, cache->DoExport(Items{NewContact(L"me@home", L"0602")}));
    ContactPtr plain = NewContact(L"Ñina Äü", L"0603");
    ASSERT_EQ(Data::DataOk, cache->DoExport(Items{plain}));
    // The refused contact used up no index, so this one gets 2. Its letters have printable codes
    // in the GSM alphabet, such as 5B for Ä and 5D for Ñ.
    EXPECT_EQ("Ñina Äü", Phonebook().at(2).name);
}
