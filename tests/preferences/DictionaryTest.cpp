/*
 * Exercises a dictionary store kept in three SQLite tables: shared texts, dictionaries, and rows
 * that tie a key to a typed integer value. Names, keys and string values all refer to shared texts
 * by ID, and a nested dictionary is a value holding another dictionary's ID. The tests act through
 * Dictionary and then look at the same file with raw SQL, which also serves to plant foreign or
 * damaged rows. Much of the checking is about clean-up: texts and nested dictionaries go once
 * nothing uses them, while named dictionaries stay. The last tests cover unusable files, read-only
 * access and two threads writing to one file.
 */
#include "preferences/Dictionary.h"

#include "support/LogCapture.h"
#include "support/SqliteCli.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

using Preferences::Dictionary;
using Preferences::DictionaryPtr;
using kxtest::FileMode;
using kxtest::PathExists;
using kxtest::SqliteQuery;

namespace {

typedef std::set<TString<char> > KeySet;

// Counts captured log lines that begin with "0 ": "0 text" counts, "10 text" does not. The
// comparison stops at the end of a shorter line, so an empty line is merely unequal.
size_t ErrorLines()
{
    size_t count = 0;
    for (const auto& line : kxtest::Log().Lines())
        if (line.compare(0, 2, L"0 ") == 0)
            ++count;
    return count;
}

// Compared character by character with what SQLite prints for the schema, so spacing, quotes and
// table order here must match the statements that create the tables.
const char* const c_szSchema =
    "CREATE TABLE PreferencesSharedStrings ( ID      integer PRIMARY KEY NOT NULL, String  text NOT NULL );\n"
    "CREATE TABLE PreferencesDictionary ( ID    integer PRIMARY KEY NOT NULL, Name  integer );\n"
    "CREATE TABLE PreferencesPrefs ( DictionaryID  integer NOT NULL, \"Key\"         integer NOT NULL, "
    "Type          integer NOT NULL, Value         integer, PRIMARY KEY (DictionaryID, \"Key\") );\n";

// The helpers work on one file, prefs.kxf, in a directory that belongs to the single test.
class DictionaryTest : public ::testing::Test
{
protected:
    // Opens the file again on each call, so a second Dictionary sees only what the first has
    // stored. Without `create`, an unknown name gives null.
    DictionaryPtr Open(const std::string& name, bool create = true)
    {
        return Dictionary::Open(m_Dir.WFile("prefs.kxf"), name, create);
    }
    // Goes to the file directly, past any open Dictionary, so it can check stored rows as well as
    // plant damaged ones.
    std::string Query(const std::string& sql) { return SqliteQuery(m_Dir.File("prefs.kxf"), sql); }
    // Every stored value as "key|type|value", for a dictionary id.
    std::string Rows(int id)
    {
        return Query("select s.String, p.Type, p.Value from PreferencesPrefs p join PreferencesSharedStrings s "
                     "on s.ID = p.Key where p.DictionaryID = " + std::to_string(id) + " order by s.String;");
    }
    // Holds dictionary names, keys and string values together. The order is by byte, so "Main"
    // comes before "k".
    std::string Strings() { return Query("select String from PreferencesSharedStrings order by String;"); }

    kxtest::TempDir m_Dir;
};

TEST_F(DictionaryTest, OpeningAMissingFileCreatesTheTablesAndTheDictionary)
{
    DictionaryPtr dictionary = Open("Main");
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(c_szSchema, Query(".schema"));
    EXPECT_EQ("1|Main\n", Query("select d.ID, s.String from PreferencesDictionary d join PreferencesSharedStrings s "
                                "on s.ID = d.Name;"));
    // The first row of an empty table with an integer primary key gets ID 1.
    EXPECT_EQ(1, dictionary->GetId());
    EXPECT_EQ(0600, FileMode(m_Dir.File("prefs.kxf")));

    // The same name again is the same dictionary.
    DictionaryPtr again = Open("Main", false);
    // Opened without `create`, so a result proves that the name was found in the file.
    ASSERT_TRUE(again);
    EXPECT_EQ(dictionary->GetId(), again->GetId());
}

TEST_F(DictionaryTest, OpeningWithoutCreateMakesTheTablesButNoDictionary)
{
    // A missing name is an ordinary answer: the tables are set up, the result is null, and no
    // error line is logged.
    EXPECT_FALSE(Open("Main", false));
    EXPECT_EQ(c_szSchema, Query(".schema"));
    EXPECT_EQ("0\n", Query("select count(*) from PreferencesDictionary;"));
    EXPECT_EQ(0u, ErrorLines());
}

TEST_F(DictionaryTest, TablesMadeWithOtherLetterCaseAreAccepted)
{
    // SQLite ignores letter case in table names, so a check for existing tables has to do the
    // same. An exact comparison would miss these and try to create them again.
    Query("CREATE TABLE PREFERENCESSHAREDSTRINGS ( ID integer PRIMARY KEY NOT NULL, String text NOT NULL );"
          "CREATE TABLE preferencesdictionary ( ID integer PRIMARY KEY NOT NULL, Name integer );"
          "CREATE TABLE PreferencesPREFS ( DictionaryID integer NOT NULL, \"Key\" integer NOT NULL, "
          "Type integer NOT NULL, Value integer, PRIMARY KEY (DictionaryID, \"Key\") );");
    DictionaryPtr dictionary = Open("Main");
    ASSERT_TRUE(dictionary);
    EXPECT_TRUE(dictionary->Set("k", 1));
    // Still three tables: the existing ones were used and no second set was made.
    EXPECT_EQ("3\n", Query("select count(*) from sqlite_master where type = 'table';"));
}

TEST_F(DictionaryTest, TypedValuesAreStoredAsTypeAndIntegerRows)
{
    DictionaryPtr d = Open("Main");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->Set("int", -42));
    EXPECT_TRUE(d->Set("yes", true));
    EXPECT_TRUE(d->Set("no", false));
    EXPECT_TRUE(d->Set("text", "hello"));
    // The last character lies outside the 16-bit range and takes four bytes in UTF-8, F0 9F 98 80
    // in the query below, so the conversion is tested beyond accented letters.
    EXPECT_TRUE(d->Set("wide", L"\u00e9t\u00e9 \U0001F600"));
    // Stores type and integer just as given, without reducing 7 to 1.
    EXPECT_TRUE(d->Set("raw", Preferences::ValueTypeBoolean, 7));

    // The result keeps its line break, which serves as the end of the "text" row in the expected
    // string below.
    const std::string hello = Query("select ID from PreferencesSharedStrings where String = 'hello';");
    const std::string summer = Query("select ID from PreferencesSharedStrings where String = '\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80';");
    EXPECT_EQ("int|0|-42\nno|1|0\nraw|1|7\ntext|2|" + hello + "wide|2|" + summer + "yes|1|1\n", Rows(d->GetId()));
    // A single distinct line means that every row holds real integers, with none stored as text.
    EXPECT_EQ("integer|integer|integer|integer\n",
              Query("select distinct typeof(DictionaryID), typeof(\"Key\"), typeof(Type), typeof(Value) from PreferencesPrefs;"));

    int i = 0;
    bool b = false;
    TString<char> narrow;
    TString<wchar_t> wide;
    EXPECT_TRUE(d->Get("int", i));
    EXPECT_EQ(-42, i);
    EXPECT_TRUE(d->Get("yes", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(d->Get("no", b));
    EXPECT_FALSE(b);
    EXPECT_TRUE(d->Get("raw", b)); // any value but 0 reads as true
    EXPECT_TRUE(b);
    EXPECT_TRUE(d->Get("text", narrow));
    EXPECT_EQ("hello", narrow);
    EXPECT_TRUE(d->Get("wide", wide));
    EXPECT_EQ(L"\u00e9t\u00e9 \U0001F600", wide);

    Preferences::ValueTypes type;
    int raw;
    // This form hands out the stored type and integer without expecting a certain type.
    EXPECT_TRUE(d->Get("int", type, raw));
    EXPECT_EQ(Preferences::ValueTypeInteger, type);
    EXPECT_EQ(-42, raw);
    EXPECT_EQ(Preferences::ValueTypeString, d->GetType("text"));
    EXPECT_EQ(Preferences::ValueTypeMissing, d->GetType("absent"));
    EXPECT_TRUE(d->ContainsKey("no"));
    EXPECT_FALSE(d->ContainsKey("absent"));
}

TEST_F(DictionaryTest, ReadingChecksTheTypeAndKeysAreCaseSensitive)
{
    DictionaryPtr d = Open("Main");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->Set("Key", 5));
    // Replaces type and value in the same row, since dictionary and key form the primary key.
    // Nothing of the integer 5 remains.
    EXPECT_TRUE(d->Set("Key", true));
    int i = 0;
    bool b = false;
    TString<char> text;
    // Types are not converted: the boolean cannot be read as an integer or a text, nor as a nested
    // dictionary further down.
    EXPECT_FALSE(d->Get("Key", i));
    EXPECT_FALSE(d->Get("Key", text));
    EXPECT_TRUE(d->Get("Key", b));
    EXPECT_TRUE(b);
    EXPECT_EQ(Preferences::ValueTypeBoolean, d->GetType("Key"));
    EXPECT_FALSE(d->Get("Key"));

    EXPECT_TRUE(d->Set("key", 9));
    // "Key" and "key" are two separate keys, and "KEY" matches neither.
    EXPECT_FALSE(d->ContainsKey("KEY"));
    EXPECT_TRUE(d->Get("key", i));
    EXPECT_EQ(9, i);
    EXPECT_EQ(Preferences::ValueTypeBoolean, d->GetType("Key"));
}

TEST_F(DictionaryTest, SeveralNamesInOneFileKeepSeparateKeys)
{
    DictionaryPtr a = Open("A");
    DictionaryPtr b = Open("B");
    ASSERT_TRUE(a && b);
    // Both dictionaries use the same shared text "k"; only the dictionary ID keeps their rows
    // apart.
    EXPECT_NE(a->GetId(), b->GetId());
    EXPECT_TRUE(a->Set("k", 1));
    EXPECT_TRUE(b->Set("k", 2));
    int value = 0;
    EXPECT_TRUE(Open("A")->Get("k", value));
    EXPECT_EQ(1, value);
    EXPECT_TRUE(Open("B")->Get("k", value));
    EXPECT_EQ(2, value);
}

TEST_F(DictionaryTest, ReplacedTextsAreCleanedUpUnlessStillUsed)
{
    DictionaryPtr d = Open("Main");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->Set("k", "first"));
    EXPECT_TRUE(d->Set("k", "second"));
    // "first" is gone because its only user was the replaced value. "Main" remains as a dictionary
    // name and "k" as a key.
    EXPECT_EQ("Main\nk\nsecond\n", Strings());

    // A text also used as a key stays when the value moves on.
    EXPECT_TRUE(d->Set("second", 1));
    // "k" no longer refers to "second", but the key of that name still does, so a clean-up that
    // looked at values alone would break that key.
    EXPECT_TRUE(d->Set("k", 3));
    EXPECT_EQ("Main\nk\nsecond\n", Strings());
    EXPECT_TRUE(d->Set("k", "second"));
    EXPECT_EQ(2, d->GetType("k"));
}

TEST_F(DictionaryTest, GetAllKeysListsOnlyThisDictionary)
{
    DictionaryPtr d = Open("Main");
    ASSERT_TRUE(d);
    // GetAllKeys must empty the set even when the dictionary has no keys to put in.
    KeySet keys{"stale"};
    EXPECT_TRUE(d->GetAllKeys(keys));
    EXPECT_TRUE(keys.empty());

    EXPECT_TRUE(d->Set("b", 1));
    EXPECT_TRUE(d->Set("a", "x"));
    DictionaryPtr nested = d->Set("n");
    ASSERT_TRUE(nested);
    EXPECT_TRUE(nested->Set("inner", 1));
    EXPECT_TRUE(Open("Other")->Set("elsewhere", 1));
    EXPECT_TRUE(d->GetAllKeys(keys));
    // The nested dictionary shows up as its key "n"; its own "inner" and the keys of "Other" do
    // not.
    EXPECT_EQ((KeySet{"a", "b", "n"}), keys);
    EXPECT_TRUE(nested->GetAllKeys(keys));
    EXPECT_EQ((KeySet{"inner"}), keys);
}

TEST_F(DictionaryTest, NestedDictionariesAreMadeOnceAndReplaceOtherValues)
{
    DictionaryPtr d = Open("Main");
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->Get("n"));
    EXPECT_TRUE(d->Set("n", "was text"));
    // Turns the string value into a nested dictionary under the same key.
    DictionaryPtr n = d->Set("n");
    ASSERT_TRUE(n);
    EXPECT_EQ(Preferences::ValueTypeDictionary, d->GetType("n"));
    EXPECT_EQ("Main\nn\n", Strings()); // the replaced text is gone
    // The first row is "Main", whose name is text 1. The nested dictionary has no name and is
    // reachable only through the row that holds its ID.
    EXPECT_EQ("1|1\n" + std::to_string(n->GetId()) + "|\n",
              Query("select ID, ifnull(Name, '') from PreferencesDictionary order by ID;"));

    DictionaryPtr again = d->Set("n");
    ASSERT_TRUE(again);
    // Setting an existing nested dictionary returns it unchanged, so its contents are not lost.
    EXPECT_EQ(n->GetId(), again->GetId());
    EXPECT_EQ(n->GetId(), d->Get("n")->GetId());

    DictionaryPtr deep = n->Set("deeper");
    ASSERT_TRUE(deep);
    EXPECT_TRUE(deep->Set("v", 3));
    int v = 0;
    // Starts from the file again and follows the stored IDs down two levels; no pointer from above
    // is used.
    EXPECT_TRUE(Open("Main")->Get("n")->Get("deeper")->Get("v", v));
    EXPECT_EQ(3, v);
}

TEST_F(DictionaryTest, DeletingANestedTreeRemovesItsRowsDictionariesAndTexts)
{
    DictionaryPtr d = Open("Main");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->Set("keep", "kept text"));
    DictionaryPtr level1 = d->Set("tree");
    ASSERT_TRUE(level1);
    EXPECT_TRUE(level1->Set("a", "text of a"));
    DictionaryPtr level2 = level1->Set("sub");
    ASSERT_TRUE(level2);
    EXPECT_TRUE(level2->Set("b", 2));
    EXPECT_TRUE(level2->Set("c", "text of c"));
    // "Main", "tree" and "sub".
    EXPECT_EQ("3\n", Query("select count(*) from PreferencesDictionary;"));

    // Works down the tree: both nested dictionaries, their rows, and the seven texts used only
    // there must go. level1 and level2 still point to dictionaries that no longer exist, so they
    // are not used after this.
    EXPECT_TRUE(d->Delete("tree"));
    EXPECT_EQ("1\n", Query("select count(*) from PreferencesDictionary;"));
    EXPECT_EQ("keep|2|" + Query("select ID from PreferencesSharedStrings where String = 'kept text';"),
              Query("select s.String, p.Type, p.Value from PreferencesPrefs p join PreferencesSharedStrings s on s.ID = p.Key;"));
    // Only the dictionary's name, the kept key and its text are left.
    EXPECT_EQ("Main\nkeep\nkept text\n", Strings());
    EXPECT_FALSE(d->ContainsKey("tree"));
}

TEST_F(DictionaryTest, DeletingAMissingKeyFails)
{
    DictionaryPtr d = Open("Main");
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->Delete("never stored"));
    // The inner deletion reports the missing key in the same way as the public one.
    EXPECT_FALSE(d->DeleteInternal("never stored"));
}

// An empty named dictionary that a holder still writes through must not be
// dropped by the clean-up of another deletion: its keys would be stored
// under an identifier that its name no longer leads to.
TEST_F(DictionaryTest, CleanUpKeepsEmptyNamedDictionariesSoLaterWritesAreFound)
{
    DictionaryPtr app = Open("App");
    ASSERT_TRUE(app);
    DictionaryPtr other = Open("Other"); // a later row, so a new row gets another id
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->Set("k", 1));

    // A deletion anywhere in the file while "App" is empty.
    EXPECT_TRUE(other->Set("gone", 1));
    EXPECT_TRUE(other->Delete("gone"));
    // Written with the ID obtained when "App" was opened, before the deletion in "Other".
    EXPECT_TRUE(app->Set("volume", 7));
    EXPECT_TRUE(app->Set("muted", true));

    // Without `create`, a dropped dictionary gives null here instead of being quietly made anew.
    DictionaryPtr reopened = Open("App", false);
    ASSERT_TRUE(reopened);
    int volume = 0;
    EXPECT_TRUE(reopened->Get("volume", volume));
    EXPECT_EQ(7, volume);
    EXPECT_EQ("muted|1|1\nvolume|0|7\n", Rows(reopened->GetId()));

    // Deleting its last key keeps the dictionary too.
    EXPECT_TRUE(app->Delete("volume"));
    EXPECT_TRUE(app->Delete("muted"));
    // The texts "volume", "muted" and "gone" are cleaned up, while "App" stays because its empty
    // dictionary still uses it as a name.
    EXPECT_EQ("App\nOther\nk\n", Strings());
    EXPECT_EQ(app->GetId(), Open("App", false)->GetId());
}

TEST_F(DictionaryTest, BrokenRowsAreReadAsMissingWithoutCrashing)
{
    DictionaryPtr d = Open("Main");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->Set("text", "x"));
    EXPECT_TRUE(d->Set("odd", 1));
    // A text value pointing to no text, and a type nobody knows.
    Query("update PreferencesPrefs set Value = 999 where Type = 2;"
          "update PreferencesPrefs set Type = 77 where Type = 0;");
    TString<char> text("stale");
    // 999 is the ID of no text. The read fails and also empties the caller's string, so "stale"
    // cannot be taken for a value.
    EXPECT_FALSE(d->Get("text", text));
    EXPECT_EQ("", text);
    int i = 0;
    EXPECT_FALSE(d->Get("odd", i));
    // An unknown type number is passed on as it is, not reported as missing, so callers of GetType
    // may meet values outside the enumeration.
    EXPECT_EQ(77, static_cast<int>(d->GetType("odd")));
    EXPECT_FALSE(d->Get("odd"));
}

// A broken file in which a nested dictionary holds itself or one of the
// dictionaries it is nested in: deleting it ends, reports the failure and
// leaves the rest of the file usable.
TEST_F(DictionaryTest, DeletingANestedLoopEndsWithAnError)
{
    // Builds "Main", "n" and "deeper" in a chain. The rows planted below, of type 3, close two
    // loops: "deeper" leads back to "Main", and "n" holds itself.
    DictionaryPtr d = Open("Main");
    ASSERT_TRUE(d);
    DictionaryPtr n = d->Set("n");
    ASSERT_TRUE(n);
    DictionaryPtr deeper = n->Set("deeper");
    ASSERT_TRUE(deeper);
    EXPECT_TRUE(deeper->Set("v", 1));
    EXPECT_TRUE(d->Set("keep", 2));
    // Rows as a damaged or hand-edited file may hold them.
    Query("insert into PreferencesPrefs values(" + std::to_string(deeper->GetId()) + ", (select ID from "
          "PreferencesSharedStrings where String = 'n'), 3, " + std::to_string(d->GetId()) + ");"
          "insert into PreferencesPrefs values(" + std::to_string(n->GetId()) + ", (select ID from "
          "PreferencesSharedStrings where String = 'keep'), 3, " + std::to_string(n->GetId()) + ");");

    // The result is false because of the loops, yet the key itself is removed. Following the IDs
    // without noticing repeats would never end.
    EXPECT_FALSE(d->Delete("n"));
    EXPECT_TRUE(kxtest::Log().Contains(L"is nested in itself"));
    EXPECT_FALSE(d->ContainsKey("n"));
    int keep = 0;
    // "deeper" pointed back to "Main", so a deletion that followed that link would have taken
    // "keep" with it.
    EXPECT_TRUE(d->Get("keep", keep));
    EXPECT_EQ(2, keep);
    EXPECT_TRUE(d->Set("after", 3));
}

TEST_F(DictionaryTest, UnusableFilesAreLoggedAndLeftAsTheyWere)
{
    // 4096 equal bytes lack an SQLite header. Opening must fail without turning the file into a
    // new database.
    const std::string garbage(4096, '\x7f');
    kxtest::WriteFile(m_Dir.File("prefs.kxf"), garbage);
    EXPECT_FALSE(Open("Main"));
    EXPECT_TRUE(kxtest::Log().Contains(L"DB query failed, preferences will not be available"));
    EXPECT_EQ(garbage, kxtest::ReadFile(m_Dir.File("prefs.kxf")));

    // Cleared so that the next message can only come from the second attempt.
    kxtest::Log().Clear();
    EXPECT_FALSE(Dictionary::Open(m_Dir.WFile("missing/folder/prefs.kxf"), "Main", true));
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to open dictionary file : " + m_Dir.WFile("missing/folder/prefs.kxf")));
    // Opening may create a file, but not the folders leading to it.
    EXPECT_FALSE(PathExists(m_Dir.File("missing")));
}

TEST_F(DictionaryTest, ReadOnlyOpenReadsAndNeverChangesTheFile)
{
    {
        DictionaryPtr d = Open("Main");
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->Set("k", 4));
    }
    const std::string path = m_Dir.File("prefs.kxf");
    const std::string before = kxtest::ReadFile(path);

    // The writing dictionary is released by now, so from here on any change to the file would come
    // from the read-only one.
    DictionaryPtr ro = Dictionary::OpenReadOnly(m_Dir.WFile("prefs.kxf"), "Main");
    ASSERT_TRUE(ro);
    int k = 0;
    EXPECT_TRUE(ro->Get("k", k));
    EXPECT_EQ(4, k);
    // Four kinds of change are refused: replacing a value, adding a key, adding a nested
    // dictionary and deleting.
    EXPECT_FALSE(ro->Set("k", 5));
    EXPECT_FALSE(ro->Set("new key", "new text"));
    EXPECT_FALSE(ro->Set("nested"));
    EXPECT_FALSE(ro->Delete("k"));
    // Unknown names create nothing either.
    EXPECT_FALSE(Dictionary::OpenReadOnly(m_Dir.WFile("prefs.kxf"), "Unknown"));
    // Released before the comparison, so that closing is covered as well.
    ro = nullptr;
    EXPECT_EQ(before, kxtest::ReadFile(path));
    EXPECT_FALSE(PathExists(path + "-journal"));

    kxtest::Log().Clear();
    // Unlike a file that cannot be used, an absent one gives null without a log line.
    EXPECT_FALSE(Dictionary::OpenReadOnly(m_Dir.WFile("absent.kxf"), "Main"));
    EXPECT_FALSE(PathExists(m_Dir.File("absent.kxf")));
    EXPECT_TRUE(kxtest::Log().Text().empty()) << "a missing file is no error";
}

// Dictionaries opened separately on one new file, from two threads at once:
// one dictionary row for the name, one text per key, every value kept.
TEST_F(DictionaryTest, TwoThreadsOpeningAndWritingOneFileLoseNothing)
{
    const int perThread = 100;
    // Each round starts with a file that does not exist, so the race to create tables and
    // dictionary is run three times.
    for (int round = 0; round < 3; ++round) {
        const std::string file = "shared" + std::to_string(round) + ".kxf";
        const std::wstring path = m_Dir.WFile(file);
        std::atomic<int> failures(0);
        // Takes the round's variables by reference, so both threads have to be joined before the
        // round ends. Failures are counted here and checked on the main thread.
        auto writer = [&](const char* prefix) {
            // Each thread opens its own Dictionary; they meet only in the file.
            DictionaryPtr d = Dictionary::Open(path, "Shared", true);
            if (!d) {
                ++failures;
                return;
            }
            for (int n = 0; n < perThread; ++n) {
                // Keys of both threads, written and read back from both.
                const TString<char> own = TString<char>(prefix) + TString<char>(n);
                // Both threads write "common0" to "common99" with the same text, so they compete
                // for the same rows and shared strings, unlike with their own "a" and "b" keys.
                const TString<char> common = TString<char>("common") + TString<char>(n);
                int back = -1;
                if (!d->Set(own, n) || !d->Set(common, "same text") || !d->Get(own, back) || back != n)
                    ++failures;
            }
        };
        std::thread a(writer, "a"), b(writer, "b");
        a.join();
        b.join();
        EXPECT_EQ(0, failures.load());

        const std::string p = m_Dir.File(file);
        EXPECT_EQ("1\n", SqliteQuery(p, "select count(*) from PreferencesDictionary;"));
        // Counts texts stored more than once, as would happen if both threads looked for a text,
        // missed it and each inserted it.
        EXPECT_EQ("0\n", SqliteQuery(p, "select count(*) from (select String from PreferencesSharedStrings "
                                         "group by String having count(*) > 1);"));
        DictionaryPtr d = Dictionary::Open(path, "Shared", false);
        ASSERT_TRUE(d);
        KeySet keys;
        EXPECT_TRUE(d->GetAllKeys(keys));
        // 100 keys from "a", 100 from "b" and 100 common ones make 300.
        EXPECT_EQ(3u * perThread, keys.size());
        int v = -1;
        // The last key of one thread and the first of the other, as samples of the stored values.
        EXPECT_TRUE(d->Get("a99", v));
        EXPECT_EQ(99, v);
        EXPECT_TRUE(d->Get("b0", v));
        EXPECT_EQ(0, v);
    }
}

} // namespace
