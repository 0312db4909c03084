// The contact cache's number index: its keys, the index built by an
// import that replaced the cache (a partial one too), and kept by the
// inner adapter's data changes, including keys one contact took over from
// another.
#include "contacts/PersistentContactAdapter.h"

#include <gtest/gtest.h>

using namespace Contacts;

namespace {

typedef Data::IDataAdapter<Contact>::Items Items;

// An adapter of the tests: answers the import with what the test set and
// announces data changes when told to.
class BookAdapter : public ContactAdapter
{
public:
    Data::DataAdapterError DoImport(Items& out) override
    {
        // The contacts are handed out even when the result is a failure, so the cache has to judge
        // an import by its result and not by what is in the list.
        out = items;
        return result;
    }
    Data::DataAdapterError DoExport(const Items&) override { return Data::DataOk; }
    Data::DataAdapterError DoClear() override { return Data::DataOk; }
    Data::DataAdapterError DoClear(const Items&) override { return Data::DataOk; }
    Data::DataAdapterError DoUpdate(const UpdatePairs&) override { return Data::DataOk; }
    Data::DataAdapterError DoGetDataCount(unsigned long long& used, unsigned long long& total) override
    {
        used = total = items.size();
        return Data::DataOk;
    }
    Data::DataAdapterError InitializeAdapter() override { return Data::DataOk; }

    Items items;
    Data::DataAdapterError result = Data::DataOk;
};

// Builds a contact with any number of telephones; each of them gets its own key in the index.
ContactPtr CachedPerson(const std::wstring& name, std::initializer_list<std::wstring> numbers)
{
    ContactPtr c = Contact::Create();
    c->GetName()->FullName = name;
    for (const std::wstring& n : numbers)
        c->GetTelephones()->Add(Telephone::Create(TString<wchar_t>(n)));
    return c;
}

// Looks a number up as a caller of the cache would and turns a missing contact into "(none)", so a
// failed check prints a name and no null pointer is read.
std::wstring NameAt(PersistentContactAdapter& cache, const std::wstring& number)
{
    ContactPtr c = cache.GetContactWithPhoneNumber(number);
    return c ? std::wstring(c->GetFullName()) : std::wstring(L"(none)");
}

// Joins a cache to a BookAdapter without any device. Tests set the book's items and result for
// imports, and call its Send methods to act as a data change.
class PersistentContactAdapterTest : public ::testing::Test
{
protected:
    PersistentContactAdapterTest()
        : book(new BookAdapter), cache(new PersistentContactAdapter(Devices::DevicePtr(), book))
    {
        // Data changes announced by the book reach the cache through this registration; without it
        // the index would know only what the imports brought.
        book->AddListener(Toolkit::smart_ptr<Data::IDataAsyncEvent<Contact>>(cache));
    }
    ~PersistentContactAdapterTest() override
    {
        // Cache and book refer to each other, so the registration is undone before the two
        // pointers go.
        book->RemoveListener(Toolkit::smart_ptr<Data::IDataAsyncEvent<Contact>>(cache));
    }

    Toolkit::smart_ptr<BookAdapter, Toolkit::smart_ptr_policy> book;
    PersistentContactAdapterPtr cache;
};

} // namespace

TEST(NumberKeyTest, LastSixCharactersWithoutSeparators)
{
    // Separators are dropped first and the last six characters kept: "(06) 12.34/56" becomes
    // 06123456 and then 123456. Shorter numbers stay whole, as 112 does, and an empty one gives an
    // empty key.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"+33 6 12 34 56 78", L"345678"}, {L"06 12 34 56 78", L"345678"},  {L"0612345678", L"345678"},
        {L"+33 612 345 678", L"345678"},   {L"06-12-34-56-78", L"345678"},  {L"112", L"112"},
        {L"1 1 2", L"112"},                {L"", L""},                      {L"12 3456", L"123456"},
        {L"(06) 12.34/56", L"123456"},     {L"0033612345678", L"345678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(c.second), std::wstring(NumberKey(c.first))) << std::wstring(c.first).size();
}

TEST_F(PersistentContactAdapterTest, KeyTakenOverStaysWithItsContactWhenTheFirstGoes)
{
    Items out;
    // An empty import that succeeds, so the contacts in the index are just those announced below.
    ASSERT_EQ(Data::DataOk, cache->DoImport(out));
    // Both numbers are the same line in two spellings and share the key 345678, so the second
    // contact takes the key from the first.
    ContactPtr a = CachedPerson(L"A", {L"06 12 34 56 78"});
    ContactPtr b = CachedPerson(L"B", {L"+33 612 345 678"});
    book->SendDataCreated(a);
    book->SendDataCreated(b);
    EXPECT_EQ(L"B", NameAt(*cache, L"0612345678")) << "the last added wins";

    // The key belongs to B by now. Removing A must compare the holder and not simply erase the key
    // of A's number.
    book->SendDataRemoved(a);
    EXPECT_EQ(L"B", NameAt(*cache, L"06 12 34 56 78")) << "B still exists";
    EXPECT_EQ(L"B", NameAt(*cache, L"+33 612 345 678"));

    // Announced again in this order, B is once more the last added and holds the key.
    book->SendDataCreated(a);
    book->SendDataCreated(b);
    ASSERT_EQ(L"B", NameAt(*cache, L"0612345678"));
    book->SendDataRemoved(b);
    // Dropping the key together with its holder would lose A, so the cache has to find another
    // contact with that number.
    EXPECT_EQ(L"A", NameAt(*cache, L"0612345678")) << "the key passes to the other cached contact";
    book->SendDataRemoved(a);
    EXPECT_EQ(L"(none)", NameAt(*cache, L"0612345678"));
}

// Zoé's number and Jonas's end alike; a message from Jonas must not be
// named Zoé, whichever of them holds the key.
TEST_F(PersistentContactAdapterTest, NumberOfAnotherCountryWithTheSameEndingIsNotTheContact)
{
    book->items = {CachedPerson(L"Zoé Martin", {L"+33 6 12 34 56 78"})};
    Items out;
    ASSERT_EQ(Data::DataOk, cache->DoImport(out));
    // The number ends in 345678 like Zoé's, so the key alone would lead to her. The numbers
    // themselves have to be compared before a contact is returned.
    EXPECT_EQ(L"(none)", NameAt(*cache, L"+4915112345678"));
    EXPECT_EQ(L"(none)", NameAt(*cache, L"004915112345678"));
    EXPECT_EQ(L"Zoé Martin", NameAt(*cache, L"0612345678")) << "written without its country code";
    EXPECT_EQ(L"Zoé Martin", NameAt(*cache, L"0033 6 12-34-56-78"));

    ContactPtr jonas = CachedPerson(L"Jonas Weber", {L"+49 151 1234 5678"});
    book->SendDataCreated(jonas);
    EXPECT_EQ(L"Jonas Weber", NameAt(*cache, L"+4915112345678"));
    // Jonas holds the shared key now, so this lookup has to search beyond the holder to find Zoé.
    EXPECT_EQ(L"Zoé Martin", NameAt(*cache, L"+33612345678")) << "Jonas took the key, not Zoé's number";

    // A second contact object with Zoé's number, announced last, takes the key away from Jonas.
    book->SendDataCreated(CachedPerson(L"Zoé Martin", {L"+33 6 12 34 56 78"}));
    EXPECT_EQ(L"Jonas Weber", NameAt(*cache, L"+4915112345678")) << "Zoé took the key back";
    book->SendDataRemoved(jonas);
    // With Jonas gone the key leads to Zoé only, whose number differs, so nobody is found.
    EXPECT_EQ(L"(none)", NameAt(*cache, L"+4915112345678"));
}

TEST_F(PersistentContactAdapterTest, UpdateMovesTheKeys)
{
    book->items = {CachedPerson(L"Old", {L"0611111111"})};
    Items out;
    ASSERT_EQ(Data::DataOk, cache->DoImport(out));
    ContactPtr renamed = CachedPerson(L"Old", {L"0611111111", L"0622222222"});
    // The old half of the pair is the contact the cache handed out. Its key 111111 stays, since
    // the new one has that number too, and 222222 is added.
    book->SendDataUpdated(out[0], renamed);
    EXPECT_EQ(L"Old", NameAt(*cache, L"0622222222"));
    ContactPtr moved = CachedPerson(L"Old", {L"0633333333"});
    book->SendDataUpdated(renamed, moved);
    // The number is no longer in the contact, so its key 111111 has to go; only adding the new
    // keys would keep the old number alive.
    EXPECT_EQ(L"(none)", NameAt(*cache, L"0611111111"));
    EXPECT_EQ(L"Old", NameAt(*cache, L"0633333333"));
}

TEST_F(PersistentContactAdapterTest, IndexIsBuiltByEveryImportThatFilledTheCache)
{
    book->items = {CachedPerson(L"Paula", {L"+33 6 12 34 56 78"})};
    // The book still hands out Paula along with this failure, and the cache must not keep her.
    book->result = Data::DataCommandFailed;
    Items out;
    EXPECT_EQ(Data::DataCommandFailed, cache->DoImport(out));
    EXPECT_EQ(L"(none)", NameAt(*cache, L"0612345678")) << "a failed import fills nothing";

    book->result = Data::DataPartial;
    EXPECT_EQ(Data::DataPartial, cache->DoImport(out));
    EXPECT_EQ(L"Paula", NameAt(*cache, L"0612345678")) << "the partial import filled the cache";

    // Quentin can be found only if the import after a partial one asks the book again, so a
    // partial result must not count as the final one.
    book->items.push_back(CachedPerson(L"Quentin", {L"0700000000"}));
    book->result = Data::DataOk;
    EXPECT_EQ(Data::DataOk, cache->DoImport(out));
    EXPECT_EQ(L"Quentin", NameAt(*cache, L"0700000000"));

    // The book is emptied now, so the two contacts returned below can come only from the cache.
    book->items = {};
    EXPECT_EQ(Data::DataOk, cache->DoImport(out));
    ASSERT_EQ(2u, out.size()) << "later imports answer from the cache";
    EXPECT_EQ(L"Quentin", NameAt(*cache, L"0700000000")) << "and leave the index alone";
}
