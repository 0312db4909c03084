/*
 * Checks a two-layer preference store in which writes go to a file in the user folder and reads
 * fall back to a default file in the configuration folder. Most tests first write defaults through
 * a plain Dictionary, let go of it, then open AppPreferences on the same two folders. Results are
 * checked twice: through the typed getters, which merge the layers, and through SQL on the user
 * file, which shows what was really stored. A value equal to its default therefore has to be
 * readable while leaving no row behind.
 */
#include "preferences/AppPreferences.h"
#include "preferences/Dictionary.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/core/UTF8.h"

#include "support/ScopedEnv.h"
#include "support/LogCapture.h"
#include "support/SingletonScope.h"
#include "support/WxInit.h"
#include "support/SqliteCli.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sys/stat.h>

using Preferences::AppPreferences;
using Preferences::AppPreferencesPtr;
using Preferences::Dictionary;
using Preferences::DictionaryPtr;
using kxtest::FileMode;
using kxtest::PathExists;
using kxtest::SqliteQuery;

namespace {

// An ordered set, so comparisons do not depend on the order in which the layers deliver their
// keys.
typedef std::set<TString<char> > KeySet;

// GoogleTest builds a new fixture object for each test, so no test sees folders or files left by
// another.
class AppPreferencesTest : public ::testing::Test
{
protected:
    // Only puts paths together and creates nothing; the first-start test relies on the folders
    // being absent. The two file paths are built from m_Config and m_User, so those must be
    // declared, and thus initialised, before them.
    AppPreferencesTest()
        : m_Config(m_Dir.File("config")),
          m_User(m_Dir.File("home/user/.app")),
          m_DefaultFile(m_Config + "/configuration.kxf"),
          m_UserFile(m_User + "/configuration.kxf")
    {
    }

    // The preference classes take wide paths, while stat, mkdir and the SQL helper work on the
    // narrow ones kept in the members.
    static std::wstring W(const std::string& s) { return Toolkit::UTF8::ToUNICODE(s); }

    // The shipped defaults, written before the preferences are opened.
    DictionaryPtr Defaults(const char* name = "App")
    {
        ::mkdir(m_Config.c_str(), 0755);
        // The folder must exist by now, because Dictionary::Open fails on a path whose folder is
        // missing. The last argument asks for the dictionary to be created if the file has none of
        // that name.
        return Dictionary::Open(W(m_DefaultFile), name, true);
    }

    // Each call opens the files anew, so a second call shows what has reached the disk. The same
    // name selects the top-level dictionary in both layers.
    AppPreferencesPtr Open(const char* name = "App")
    {
        return AppPreferences::Open(name, W(m_Config), W(m_User));
    }

    // The user layer's rows of the top-level dictionary `name`, "key|type|value".
    std::string UserRows(const char* name = "App")
    {
        // The string table is joined twice, as k for the key and as n for the dictionary's name.
        // Nested dictionaries have no name and drop out of the join. Types print as numbers: 0
        // integer, 1 boolean, 2 string, 3 dictionary. For a string the value is the ID of its
        // text, not the text.
        return SqliteQuery(m_UserFile,
                           std::string("select k.String, p.Type, p.Value from PreferencesPrefs p "
                                       "join PreferencesSharedStrings k on k.ID = p.Key "
                                       "join PreferencesDictionary d on d.ID = p.DictionaryID "
                                       "join PreferencesSharedStrings n on n.ID = d.Name where n.String = '") +
                               name + "' order by k.String;");
    }

    // Declared first because the paths below are derived from it in the constructor.
    kxtest::TempDir m_Dir;
    std::string m_Config;
    std::string m_User;
    std::string m_DefaultFile;
    std::string m_UserFile;
};

// Neither "home" nor "home/user" exists beforehand, so the parents made on the way must be as
// private as the last folder.
TEST_F(AppPreferencesTest, FirstStartCreatesAPrivateUserFolderAndFile)
{
    AppPreferencesPtr prefs = Open();
    ASSERT_TRUE(prefs);
    EXPECT_EQ(0700, FileMode(m_Dir.File("home")));
    EXPECT_EQ(0700, FileMode(m_Dir.File("home/user")));
    EXPECT_EQ(0700, FileMode(m_User));
    EXPECT_EQ(0600, FileMode(m_UserFile));
    // The dictionary row is made by opening alone, before any value is set.
    EXPECT_EQ("App\n", SqliteQuery(m_UserFile, "select s.String from PreferencesDictionary d "
                                                "join PreferencesSharedStrings s on s.ID = d.Name;"));
    EXPECT_TRUE(prefs->Set("k", 1));
    // Checked again after a write, so that storing a value cannot loosen the mode.
    EXPECT_EQ(0600, FileMode(m_UserFile));

    // No default file anywhere: nothing was made on that side.
    EXPECT_FALSE(PathExists(m_Config));
}

TEST_F(AppPreferencesTest, UserFileThatCannotBeOpenedGivesNull)
{
    // A plain file at "home" makes it impossible to create "home/user/.app" below it. The failure
    // comes back as a null pointer and a log line.
    kxtest::WriteFile(m_Dir.File("home"), "a file where the folder should be");
    EXPECT_FALSE(Open());
    EXPECT_TRUE(kxtest::Log().Contains(L"Unable to create folder"));
}

// The default rule, written through a value equal to the default 3.
TEST_F(AppPreferencesTest, ValuesEqualToTheDefaultAreNotStored)
{
    // The temporary pointer is released at the end of this statement, before the preferences open
    // the same file.
    ASSERT_TRUE(Defaults()->Set("level", 3));
    AppPreferencesPtr prefs = Open();
    ASSERT_TRUE(prefs);
    int level = 0;

    // Equal to the default while the user layer has no such key: nothing to
    // remove, and that is success.
    EXPECT_TRUE(prefs->Set("level", 3));
    EXPECT_EQ("", UserRows());
    EXPECT_TRUE(prefs->Get("level", level));
    EXPECT_EQ(3, level);

    EXPECT_TRUE(prefs->Set("level", 4));
    // The difference from the default is what gets stored: key "level", type 0, value 4.
    EXPECT_EQ("level|0|4\n", UserRows());
    EXPECT_TRUE(prefs->Get("level", level));
    EXPECT_EQ(4, level);

    // Going back to 3 must remove the row holding 4. Overwriting it with 3 would read the same
    // now, but would hide any later change of the default.
    EXPECT_TRUE(prefs->Set("level", 3));
    EXPECT_EQ("", UserRows());
    EXPECT_TRUE(prefs->Get("level", level));
    EXPECT_EQ(3, level);
}

TEST_F(AppPreferencesTest, EqualityFollowsTypeAndValueForEveryKind)
{
    DictionaryPtr defaults = Defaults();
    ASSERT_TRUE(defaults->Set("flag", true));
    ASSERT_TRUE(defaults->Set("name", "caf\xC3\xA9"));
    ASSERT_TRUE(defaults->Set("number", 10));
    // Lets go of the default file before the preferences open it.
    defaults = nullptr;
    AppPreferencesPtr prefs = Open();
    ASSERT_TRUE(prefs);

    EXPECT_TRUE(prefs->Set("flag", true));
    EXPECT_TRUE(prefs->Set("name", "caf\xC3\xA9"));
    // U+00E9 is the bytes C3 A9 in UTF-8, so the narrow and wide forms are the same text and must
    // all match the default.
    EXPECT_TRUE(prefs->Set("name", L"caf\u00e9"));
    EXPECT_TRUE(prefs->Set("name", TString<wchar_t>(L"caf\u00e9")));
    EXPECT_TRUE(prefs->Set(TString<wchar_t>(L"flag"), true));
    EXPECT_EQ("", UserRows());

    // Another type, or a text that differs only in case or length, is stored.
    EXPECT_TRUE(prefs->Set("number", true));
    EXPECT_TRUE(prefs->Set("name", "CAF\xC3\xA9"));
    EXPECT_TRUE(prefs->Set("flag", false));
    const std::string rows = UserRows();
    EXPECT_NE(std::string::npos, rows.find("flag|1|0\n")) << rows;
    // The value is a text ID that depends on what was stored before, so only key and type are
    // matched.
    EXPECT_NE(std::string::npos, rows.find("name|2|")) << rows;
    EXPECT_NE(std::string::npos, rows.find("number|1|1\n")) << rows;
    TString<char> name;
    EXPECT_TRUE(prefs->Get("name", name));
    EXPECT_EQ("CAF\xC3\xA9", name);
    // The literal is split because a hex escape takes in all hex digits that follow; without the
    // gap the "e" would become part of \xA9.
    EXPECT_TRUE(prefs->Set("name", "caf\xC3\xA9" "e"));
    EXPECT_TRUE(prefs->Get("name", name));
    EXPECT_EQ("caf\xC3\xA9" "e", name);
}

TEST_F(AppPreferencesTest, ReadingGoesThroughTheUserLayerToTheDefaults)
{
    DictionaryPtr defaults = Defaults();
    ASSERT_TRUE(defaults->Set("both", 1));
    ASSERT_TRUE(defaults->Set("only default", "d"));
    defaults = nullptr;
    AppPreferencesPtr prefs = Open();
    ASSERT_TRUE(prefs);
    ASSERT_TRUE(prefs->Set("both", "user text"));
    ASSERT_TRUE(prefs->Set("only user", true));

    // A key in both layers with different types: each type reads its layer.
    TString<char> text;
    int number = 0;
    EXPECT_TRUE(prefs->Get("both", text));
    EXPECT_EQ("user text", text);
    // The user's "both" is a string, so an integer read passes it by and finds the default 1.
    // GetType looks at the user layer first and reports the string.
    EXPECT_TRUE(prefs->Get("both", number));
    EXPECT_EQ(1, number);
    EXPECT_EQ(Preferences::ValueTypeString, prefs->GetType("both"));

    TString<wchar_t> wide;
    EXPECT_TRUE(prefs->Get("only default", wide));
    EXPECT_EQ(L"d", wide);
    EXPECT_EQ(Preferences::ValueTypeString, prefs->GetType("only default"));
    EXPECT_EQ(Preferences::ValueTypeBoolean, prefs->GetType("only user"));
    EXPECT_EQ(Preferences::ValueTypeMissing, prefs->GetType("nowhere"));
    bool flag = false;
    EXPECT_FALSE(prefs->Get("nowhere", flag));
    EXPECT_TRUE(prefs->ContainsKey("only default"));
    EXPECT_TRUE(prefs->ContainsKey(TString<wchar_t>(L"only user")));
    EXPECT_FALSE(prefs->ContainsKey("nowhere"));

    // The old entry must vanish, which shows that the set is emptied before it is filled. "both"
    // is in two layers but appears once.
    KeySet keys{"stale"};
    EXPECT_TRUE(prefs->GetAllKeys(keys));
    EXPECT_EQ((KeySet{"both", "only default", "only user"}), keys);
}

TEST_F(AppPreferencesTest, DeletingShowsTheDefaultAgain)
{
    ASSERT_TRUE(Defaults()->Set("k", 3));
    AppPreferencesPtr prefs = Open();
    ASSERT_TRUE(prefs);
    int k = 0;

    prefs->Delete("k"); // only in the default layer: reading is unchanged
    EXPECT_TRUE(prefs->Get("k", k));
    EXPECT_EQ(3, k);

    // 8 hides the default 3; the deletion removes only the user's row, so 3 shows through again.
    ASSERT_TRUE(prefs->Set("k", 8));
    EXPECT_TRUE(prefs->Delete(TString<wchar_t>(L"k")));
    EXPECT_TRUE(prefs->Get("k", k));
    EXPECT_EQ(3, k);
    EXPECT_EQ("", UserRows());
}

TEST_F(AppPreferencesTest, NestedPreferencesPairTheUserAndDefaultDictionaries)
{
    DictionaryPtr defaults = Defaults();
    // Set with a name alone makes a nested dictionary and returns it.
    DictionaryPtr defaultNested = defaults->Set("Device");
    ASSERT_TRUE(defaultNested);
    ASSERT_TRUE(defaultNested->Set("speed", 9600));
    defaultNested = nullptr;
    defaults = nullptr;

    AppPreferencesPtr prefs = Open();
    ASSERT_TRUE(prefs);
    EXPECT_FALSE(prefs->Get("Device")); // the user layer has none yet

    // Creates the user's dictionary and pairs it with the default one of the same name, which is
    // why 9600 can be read before anything is stored in it.
    AppPreferencesPtr device = prefs->Set("Device");
    ASSERT_TRUE(device);
    int speed = 0;
    EXPECT_TRUE(device->Get("speed", speed));
    EXPECT_EQ(9600, speed);
    EXPECT_TRUE(device->Set("speed", 9600)); // equal to the nested default
    EXPECT_TRUE(device->Set("port", 2));

    // The outer preferences are a temporary that ends with this statement, so the nested object
    // has to work without its parent pointer.
    AppPreferencesPtr again = Open()->Get("Device");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->Get("port", speed));
    EXPECT_EQ(2, speed);
    KeySet keys;
    EXPECT_TRUE(again->GetAllKeys(keys));
    EXPECT_EQ((KeySet{"port", "speed"}), keys);
    // Only "port" counts. "speed" equalled its default and was not stored, and the row linking to
    // "Device" has type 3.
    EXPECT_EQ("1\n", SqliteQuery(m_UserFile, "select count(*) from PreferencesPrefs where Type = 0;"));
}

TEST_F(AppPreferencesTest, MissingDefaultFileLeavesOnlyTheUserLayer)
{
    AppPreferencesPtr prefs = Open();
    ASSERT_TRUE(prefs);
    // With no default to compare with, even a 0 is stored.
    EXPECT_TRUE(prefs->Set("k", 0));
    EXPECT_TRUE(prefs->Set("t", ""));
    // The text's ID is looked up instead of written out. The query result ends in a line break,
    // which also closes the expected second row.
    EXPECT_EQ("k|0|0\nt|2|" + SqliteQuery(m_UserFile, "select ID from PreferencesSharedStrings where String = '';"),
              UserRows());
    int k = 1;
    EXPECT_TRUE(prefs->Get("k", k));
    EXPECT_EQ(0, k);
    EXPECT_FALSE(PathExists(m_Config));
}

// The shipped file is only read: neither the session nor a name it does not
// hold may add tables, texts or a journal to it, even in a writable folder.
TEST_F(AppPreferencesTest, DefaultFileIsNeverWritten)
{
    DictionaryPtr defaults = Defaults("Other");
    ASSERT_TRUE(defaults->Set("x", 1));
    defaults = nullptr;
    // Content and modification time are both recorded, since a write that put back the same bytes
    // would show only in the time.
    const std::string before = kxtest::ReadFile(m_DefaultFile);
    struct stat st;
    ASSERT_EQ(0, ::stat(m_DefaultFile.c_str(), &st));

    AppPreferencesPtr prefs = Open("App"); // a name the defaults do not have
    ASSERT_TRUE(prefs);
    EXPECT_TRUE(prefs->Set("x", 2));
    EXPECT_TRUE(prefs->Delete("x"));
    prefs = nullptr;
    AppPreferencesPtr other = Open("Other");
    ASSERT_TRUE(other);
    // Equal to the default in "Other", so nothing is stored; the 5 that follows differs and goes
    // to the user file.
    EXPECT_TRUE(other->Set("x", 1));
    EXPECT_TRUE(other->Set("x", 5));
    EXPECT_TRUE(other->Set("nested")->Set("y", 1));
    other = nullptr;

    EXPECT_EQ(before, kxtest::ReadFile(m_DefaultFile));
    struct stat after;
    ASSERT_EQ(0, ::stat(m_DefaultFile.c_str(), &after));
    EXPECT_EQ(st.st_mtim.tv_sec, after.st_mtim.tv_sec);
    EXPECT_EQ(st.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
    // SQLite puts its rollback journal beside the database when it writes, so a leftover one would
    // betray a write.
    EXPECT_FALSE(PathExists(m_DefaultFile + "-journal"));
}

TEST_F(AppPreferencesTest, BrokenDefaultFileIsLoggedAndIgnored)
{
    ::mkdir(m_Config.c_str(), 0755);
    // 2048 times the same letter lacks the header of an SQLite file, so the first query fails. The
    // user layer must go on working alone.
    kxtest::WriteFile(m_DefaultFile, std::string(2048, 'z'));
    AppPreferencesPtr prefs = Open();
    ASSERT_TRUE(prefs);
    EXPECT_TRUE(kxtest::Log().Contains(L"DB query failed, preferences will not be available"));
    EXPECT_TRUE(prefs->Set("k", 1));
    int k = 0;
    EXPECT_TRUE(prefs->Get("k", k));
    EXPECT_EQ(std::string(2048, 'z'), kxtest::ReadFile(m_DefaultFile));
}

// A value set back to its default empties the user's dictionary; the
// settings written after that must still be there at the next start.
TEST_F(AppPreferencesTest, SettingsWrittenAfterTheUserLayerEmptiedAreKept)
{
    ASSERT_TRUE(Defaults()->Set("level", 3));
    {
        AppPreferencesPtr prefs = Open();
        ASSERT_TRUE(prefs);
        // Gives the user's dictionary its single row, which setting the default again will remove.
        ASSERT_TRUE(prefs->Set("level", 5));
        // A later dictionary in the same user file.
        ASSERT_TRUE(Open("Later"));
        // If emptying "App" also dropped its dictionary row, the open object would keep writing
        // under an ID that the name no longer leads to, and 7 and "dark" would be lost at the next
        // opening.
        ASSERT_TRUE(prefs->Set("level", 3)); // the user's dictionary is empty now
        EXPECT_TRUE(prefs->Set("volume", 7));
        EXPECT_TRUE(prefs->Set("theme", "dark"));
    }
    AppPreferencesPtr prefs = Open();
    ASSERT_TRUE(prefs);
    int volume = 0;
    TString<char> theme;
    EXPECT_TRUE(prefs->Get("volume", volume));
    EXPECT_EQ(7, volume);
    EXPECT_TRUE(prefs->Get("theme", theme));
    EXPECT_EQ("dark", theme);
    // "App" and "Later"; reopening found the existing row and added no second "App".
    EXPECT_EQ("2\n", SqliteQuery(m_UserFile, "select count(*) from PreferencesDictionary;"));
}


// The one-argument form takes its folders from the program's folders.
TEST(AppPreferencesProgramFolders, OpenByNameUsesTheProgramsFolders)
{
    kxtest::TempDir dir;
    const std::string config = dir.File("config"), user = dir.File("data/app");
    ::mkdir(config.c_str(), 0755);
    {
        DictionaryPtr defaults = Dictionary::Open(Toolkit::UTF8::ToUNICODE(config + "/configuration.kxf"), "App", true);
        ASSERT_TRUE(defaults);
        ASSERT_TRUE(defaults->Set("Logs", 7));
    }

    // No PathManager exists at this point, so the one-argument form has to return null instead of
    // falling back to some folder.
    EXPECT_FALSE(AppPreferences::Open("App")) << "no folders known yet";

    // Declared outside the block, so HOME still points into the temporary directory while the path
    // manager and wx are torn down.
    kxtest::ScopedEnv home("HOME", dir.Path().c_str());
    {
        kxtest::WxScope wx;
        // Declared after the wx scope and therefore destroyed before it.
        kxtest::SingletonScope<Toolkit::PathManager> paths(new Toolkit::PathManager);
        paths->m_strConfigurationPath = Toolkit::UTF8::ToUNICODE(config);
        // The folder does not exist yet; this call makes it, with the mode checked next.
        paths->SetApplicationDataPath(Toolkit::UTF8::ToUNICODE(user));
        EXPECT_EQ(0700u, FileMode(user)) << "the user's data folder is private";

        AppPreferencesPtr prefs = AppPreferences::Open("App");
        ASSERT_TRUE(prefs);
        int value = 0;
        // 7 can only come from the default file, which shows that the configuration path was used;
        // the 3 below goes to the user file.
        EXPECT_TRUE(prefs->Get("Logs", value));
        EXPECT_EQ(7, value);
        EXPECT_TRUE(prefs->Set("Mode", 3));
    }
    EXPECT_TRUE(PathExists(user + "/configuration.kxf"));
    EXPECT_EQ(0600u, FileMode(user + "/configuration.kxf"));
}

} // namespace
