/*
 * Prepares the configuration that device tests read. It points the path manager at a folder for
 * the life of a scope, creates parameter databases with the sqlite3 tool, and fills data bags
 * without a database.
 */
#include "support/DeviceConfigSupport.h"

#include "device/configuration/DeviceConfigException.h"
#include "support/SourceTree.h"
#include "support/SqliteCli.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kxtest {

std::string SampleConfigDir()
{
    // The environment variable wins over the folder compiled in.
    const char* dir = std::getenv("KX_CONFIG_DIR");
    return dir ? dir : KX_TEST_CONFIG_DIR;
}

ConfigFolderScope::ConfigFolderScope(const std::string& folder)
    : m_Paths(new SingletonScope<Toolkit::PathManager>(new Toolkit::PathManager))
{
    (*m_Paths)->m_strConfigurationPath = Toolkit::UTF8::ToUNICODE(folder);
}

ConfigFolderScope::~ConfigFolderScope()
{
    m_Paths.reset();
}

void MakeDevicesDatabase(const TempDir& dir, const std::string& sql)
{
    const std::string db = dir.File("devicesParameters.db");
    // The schema goes in first so that the caller's SQL finds its tables; a failure here returns
    // before that SQL runs.
    ASSERT_EQ(0, RunCommand({"sqlite3", "-bail", "-batch", db,
                             ".read " + SourceTreeFile("data/devicesParameters/10-schema.sql")}));
    if (!sql.empty())
        SqliteQuery(db, sql);
}

std::string MissingKeyMessage(const std::function<void()>& f)
{
    // Only this exception type is caught; others pass through to the test. An exception with an
    // empty message looks like none.
    try {
        f();
    } catch (Devices::DeviceConfigException::Ptr& e) {
        return e->GetMessage();
    }
    return "";
}

void PutText(Devices::DeviceSettingsDataBag& bag, const std::string& key, const std::string& text)
{
    // The type tag says which value counts: text here with 0 as the number, and the reverse in
    // PutNumber.
    bag[key] = Devices::ChameleonDataPtr(new Devices::ChameleonData(Devices::ChameleonData::TypeString, 0, text));
}

void PutNumber(Devices::DeviceSettingsDataBag& bag, const std::string& key, int value)
{
    bag[key] = Devices::ChameleonDataPtr(new Devices::ChameleonData(Devices::ChameleonData::TypeInt, value, ""));
}

} // namespace kxtest
