// What the connection library's tests share: the program folders in a
// fresh temporary folder (configuration folder with the operator database,
// private user folder with the user's files), the preferences defaults, a
// settable clock for the statistics, and the sample data scripts.
#pragma once

#include "connection/ConnectionStatistic.h"

#include "support/ProgramFoldersScope.h"
#include "support/TestClock.h"

#include <string>

namespace kxtest {

class ConnectionFolders
{
public:
    std::string Config() const { return m_Folders.Config(); }
    std::string User() const { return m_Folders.User(); }
    std::string ConfigFile(const std::string& name) const { return m_Folders.ConfigFile(name); }
    std::string UserFile(const std::string& name) const { return m_Folders.UserFile(name); }

    // profils.db in the configuration folder, from the schema and the
    // connection library's own script only, so other data cannot change
    // which operator a lookup finds.
    void BuildOperatorDatabase();
    // The operator database the build made from every script.
    void CopySampleOperatorDatabase();
    // A value in the default layer of the preference hive `hive`.
    void SetDefault(const std::string& hive, const std::string& key, const std::string& text);
    void SetDefaultFlag(const std::string& hive, const std::string& key, bool value);

private:
    ProgramFoldersScope m_Folders;
};

// A file of the source tree (SourceTree.h).
std::string SourceFile(const std::string& relative);
// Runs SQL on a database file with the sqlite3 tool; fails the test on error.
void RunSql(const std::string& database, const std::string& sql);

} // namespace kxtest
