// What the connection library's tests share: the program folders in a
// fresh temporary folder (configuration folder with the operator database,
// private user folder with the user's files), the preferences defaults, a
// settable clock for the statistics, and the sample data scripts.
#pragma once

#include "support/SystemTestEnvironment.h"

#include "connection/ConnectionStatistic.h"
#include "toolkit/system/PathManager.h"

#include "support/SingletonScope.h"
#include "support/TempDir.h"

#include <atomic>
#include <string>

namespace kxtest {

class ConnectionFolders
{
public:
    ConnectionFolders();

    std::string Config() const { return m_Env.Tmp().File("config"); }
    std::string User() const { return m_Env.Tmp().File("user"); }
    std::string ConfigFile(const std::string& name) const { return Config() + "/" + name; }
    std::string UserFile(const std::string& name) const { return User() + "/" + name; }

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
    SystemTestEnvironment m_Env;
    SingletonScope<Toolkit::PathManager> m_Paths;
};

// A file of the source tree (KX_SOURCE_DIR).
std::string SourceFile(const std::string& relative);
// Runs SQL on a database file with the sqlite3 tool; fails the test on error.
void RunSql(const std::string& database, const std::string& sql);

// The statistics' clock, set by the test for its scope.
class TestClock
{
public:
    explicit TestClock(unsigned int start = 100000);
    ~TestClock();
    void Set(unsigned int ms) { s_uNow = ms; }
    void Advance(unsigned int ms) { s_uNow += ms; }
    unsigned int Now() const { return s_uNow; }

    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

private:
    static unsigned int Read() { return s_uNow; }
    static std::atomic<unsigned int> s_uNow;
};

} // namespace kxtest
