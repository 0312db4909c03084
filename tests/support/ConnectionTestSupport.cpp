/*
 * Fills a test's temporary configuration folder with an operator database and preference defaults.
 * The database is either built by running the source tree's scripts through the sqlite3 tool or
 * copied ready-made, and both ways write the same profils.db. The defaults go into
 * configuration.kxf in that folder.
 */
#include "support/ConnectionTestSupport.h"

#include "preferences/Dictionary.h"
#include "toolkit/core/UTF8.h"

#include "support/SourceTree.h"
#include "support/SqliteCli.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kxtest {

std::string SourceFile(const std::string& relative)
{
    return SourceTreeFile(relative);
}

void RunSql(const std::string& database, const std::string& sql)
{
    std::string out;
    // With -bail sqlite3 stops at the first failing statement, and its non-zero exit code fails
    // the test. The assertion returns from this function only, so the caller carries on.
    const int rc = RunCommand({"sqlite3", "-bail", "-batch", database, sql}, &out);
    ASSERT_EQ(0, rc) << sql << "\n" << out;
}

void ConnectionFolders::BuildOperatorDatabase()
{
    const std::string db = ConfigFile("profils.db");
    RunSql(db, ".read " + SourceFile("data/profils/00-schema.sql"));
    RunSql(db, ".read " + SourceFile("data/profils/20-profiles.sql"));
}

void ConnectionFolders::CopySampleOperatorDatabase()
{
    // The environment variable wins over the folder compiled in.
    const char* config = std::getenv("KX_CONFIG_DIR");
    const std::string folder = config ? config : KX_TEST_CONFIG_DIR;
    ASSERT_EQ(0, RunCommand({"cp", folder + "/profils.db", ConfigFile("profils.db")}));
}

void ConnectionFolders::SetDefault(const std::string& hive, const std::string& key, const std::string& text)
{
    Preferences::DictionaryPtr defaults =
        Preferences::Dictionary::Open(Toolkit::UTF8::ToUNICODE(ConfigFile("configuration.kxf")), hive, true);
    ASSERT_TRUE(defaults);
    ASSERT_TRUE(defaults->Set(TString<char>(key), TString<char>(text)));
}

void ConnectionFolders::SetDefaultFlag(const std::string& hive, const std::string& key, bool value)
{
    Preferences::DictionaryPtr defaults =
        Preferences::Dictionary::Open(Toolkit::UTF8::ToUNICODE(ConfigFile("configuration.kxf")), hive, true);
    ASSERT_TRUE(defaults);
    ASSERT_TRUE(defaults->Set(TString<char>(key), value));
}

} // namespace kxtest
