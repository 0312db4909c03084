// The file adapter on real files: contacts round-trip with their progress,
// a cut or lying file imports what it holds in bounded time and memory,
// a failed or cancelled export leaves the old file as it was.
#include "contacts/FSContactAdapter.h"

#include "support/Recorder.h"
#include "support/ResidentMemory.h"
#include "support/TempDir.h"

#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <unistd.h>

using namespace Contacts;

namespace {

typedef Data::IDataAdapter<Contact>::Items Items;

// Writes each progress call down as a short text, so a test can compare the whole sequence at
// once, and can ask for a cancel at a chosen position.
class Progress : public Data::IDataProgression<Contact>, public kxtest::Recorder<std::string>
{
public:
    void OnProgressBegin() override { Add("begin"); }
    // The final state is recorded as its number; a complete run closes with "end 3".
    void OnProgressEnd(Data::DataProgressionState s) override { Add("end " + std::to_string(s)); }
    void OnProgress(unsigned int minimum, unsigned int maximum, unsigned int position,
                    Data::DataProgressionState& state, const ContactPtr&) override
    {
        Add(std::to_string(minimum) + "/" + std::to_string(position) + "/" + std::to_string(maximum));
        // The adapter learns of the cancel through the state reference, which it has to look at
        // after the call returns.
        if (cancelAt == position)
            state = Data::ProgressCancelAsked;
    }
    void OnProgressError(Data::DataAdapterError e, Data::DataProgressionState&, const ContactPtr&) override
    {
        Add("error " + std::to_string(e));
    }
    // Positions are reported from 1 upwards, so 0 means that no cancel is asked for.
    unsigned int cancelAt = 0;
};

// The note is derived from the name, so each contact has a different one and a mix-up between
// records would show.
ContactPtr Person(const std::wstring& name, const std::wstring& number)
{
    ContactPtr c = Contact::Create();
    c->GetName()->FullName = name;
    c->GetTelephones()->Add(Telephone::Create(TString<wchar_t>(number)));
    c->SetNote(L"note of " + name);
    return c;
}

class FSContactAdapterTest : public ::testing::Test
{
protected:
    FSContactAdapterTest()
        : path(dir.File("contacts.kxc")), adapter(new FSContactAdapter(Toolkit::UTF8::ToUNICODE(path))),
          progress(new Progress)
    {
        // The adapter takes listeners by their interface, hence the converted pointer; the
        // destructor builds the same one to remove it.
        adapter->AddListener(Toolkit::smart_ptr<Data::IDataProgression<Contact>>(progress));
    }
    ~FSContactAdapterTest() override
    {
        adapter->RemoveListener(Toolkit::smart_ptr<Data::IDataProgression<Contact>>(progress));
    }
    Items Three() { return {Person(L"Ann", L"0601"), Person(L"Bob", L"0602"), Person(L"Cid", L"0603")}; }

    // The order of these members matters: they are initialised from top to bottom, the path needs
    // the directory and the adapter needs the path.
    kxtest::TempDir dir;
    std::string path;
    Toolkit::smart_ptr<FSContactAdapter, Toolkit::smart_ptr_policy> adapter;
    Toolkit::smart_ptr<Progress, Toolkit::smart_ptr_policy> progress;
};

} // namespace

TEST_F(FSContactAdapterTest, ThreeContactsRoundTrip)
{
    const Items written = Three();
    ASSERT_EQ(Data::DataOk, adapter->DoExport(written));
    // The middle figure is the position: three contacts give 1, 2 and 3 of 3, between one begin
    // and one end.
    EXPECT_EQ((std::vector<std::string>{"begin", "0/1/3", "0/2/3", "0/3/3", "end 3"}), progress->All());
    progress->Clear();
    Items read;
    ASSERT_EQ(Data::DataOk, adapter->DoImport(read));
    ASSERT_EQ(3u, read.size());
    for (size_t i = 0; i < 3; ++i) {
        // Equality is checked from both sides, so a comparison that overlooks something in one
        // direction doesn't pass.
        EXPECT_TRUE(*read[i] == *written[i] && *written[i] == *read[i]) << i;
        EXPECT_EQ(written[i]->GetNote(), read[i]->GetNote());
    }
    EXPECT_EQ((std::vector<std::string>{"begin", "0/1/3", "0/2/3", "0/3/3", "end 3"}), progress->All());

    ASSERT_EQ(Data::DataOk, adapter->DoExport(Items()));
    // An export of nothing still writes a file: the four bytes of the count, all zero. This is why
    // it imports as an empty list while a file of zero bytes fails.
    EXPECT_EQ(std::string(4, '\0'), kxtest::ReadFile(path));
    ASSERT_EQ(Data::DataOk, adapter->DoImport(read));
    EXPECT_TRUE(read.empty());
}

TEST_F(FSContactAdapterTest, CutFileImportsTheRecordsItHolds)
{
    ASSERT_EQ(Data::DataOk, adapter->DoExport(Three()));
    const std::string whole = kxtest::ReadFile(path);
    // Ten bytes less cut into the third record only, so the first two are still whole.
    kxtest::WriteFile(path, whole.substr(0, whole.size() - 10));
    Items read;
    // The import reports the failure and still hands over the whole records, so a caller has to
    // look at both the result and the list.
    EXPECT_EQ(Data::DataCommandFailed, adapter->DoImport(read));
    ASSERT_EQ(2u, read.size());
    EXPECT_EQ(L"Bob", std::wstring(read[1]->GetFullName()));

    kxtest::WriteFile(path, "");
    // Here even the count is missing. The two contacts of the import before must not stay in the
    // list.
    EXPECT_EQ(Data::DataCommandFailed, adapter->DoImport(read));
    EXPECT_TRUE(read.empty());
}

TEST_F(FSContactAdapterTest, FileClaimingFourBillionContactsEndsWhereItsRecordsEnd)
{
    ASSERT_EQ(Data::DataOk, adapter->DoExport(Three()));
    std::string bytes = kxtest::ReadFile(path);
    // The count sits in the first four bytes. With all of them FF it reads 4294967295 in either
    // byte order, while three records follow.
    bytes.replace(0, 4, std::string("\xFF\xFF\xFF\xFF", 4));
    kxtest::WriteFile(path, bytes);
    const long before = kxtest::ResidentKb();
    const auto start = std::chrono::steady_clock::now();
    Items read;
    EXPECT_EQ(Data::DataCommandFailed, adapter->DoImport(read));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(3u, read.size());
    // Memory may grow by 20 MB at most. Making room for the claimed count up front would go far
    // beyond that; the list has to grow with the records actually read.
    EXPECT_LT(kxtest::ResidentKb() - before, 20 * 1024);
}

TEST_F(FSContactAdapterTest, ExportThatCannotFinishKeepsTheOldFile)
{
    ASSERT_EQ(Data::DataOk, adapter->DoExport(Three()));
    const std::string old = kxtest::ReadFile(path);

    // The cancel comes at the first of two contacts, when a file written in place would already
    // have lost its old content.
    progress->cancelAt = 1;
    EXPECT_EQ(Data::DataCancelled, adapter->DoExport({Person(L"New", L"0700"), Person(L"Two", L"0701")}));
    EXPECT_EQ(old, kxtest::ReadFile(path)) << "no file whose count lies";
    // Switched off again, so that the next export can fail only because of the directory that
    // takes the name of its ".part" file.
    progress->cancelAt = 0;

    // The file beside it cannot be made: nothing may reach the old one.
    ASSERT_EQ(0, ::mkdir((path + ".part").c_str(), 0700));
    EXPECT_TRUE(Data::IsFailure(adapter->DoExport({Person(L"New", L"0700")})));
    EXPECT_EQ(old, kxtest::ReadFile(path));
    Items read;
    // The old file is not just unchanged in its bytes, it still imports completely.
    ASSERT_EQ(Data::DataOk, adapter->DoImport(read));
    EXPECT_EQ(3u, read.size());
}

TEST_F(FSContactAdapterTest, MissingFileAndUnofferedOperations)
{
    // The list starts with a contact in it, to show that an import empties it even when there is
    // no file to open.
    Items read{Person(L"Stale", L"1")};
    EXPECT_EQ(Data::DataCommandFailed, adapter->DoImport(read));
    EXPECT_TRUE(read.empty());
    // Without a file there is no begin either, so a listener is not left waiting for an end.
    EXPECT_TRUE(progress->All().empty());
    // Both start at 9, so the zero sum below proves that the call set them although it isn't
    // available.
    unsigned long long used = 9, total = 9;
    EXPECT_EQ(Data::DataNotAvailable, adapter->DoGetDataCount(used, total));
    EXPECT_EQ(0u, used + total);
    EXPECT_EQ(Data::DataNotAvailable, adapter->DoClear());
    EXPECT_FALSE(adapter->GetCaps());
}
