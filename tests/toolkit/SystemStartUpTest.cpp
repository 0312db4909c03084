/*
 * Checks that switching auto-start on and off writes and removes a desktop entry below the
 * temporary HOME, by looking at the file itself, at IsAutoStart and at the log. The fixture builds
 * the expected path on its own from HOME and the executable name held by PathManager, so changing
 * that name moves the entry for both sides.
 */
#include "toolkit/system/SystemStartUp.h"

#include "toolkit/system/Directory.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/core/UTF8.h"

#include "support/SystemTestEnvironment.h"
#include "support/LogCapture.h"
#include "support/SingletonScope.h"

#include <gtest/gtest.h>

using Toolkit::PathManager;
using Toolkit::SystemStartUp;

namespace {

class SystemStartUpTest : public ::testing::Test
{
protected:
    SystemStartUpTest() : m_Paths(new PathManager) {}

    std::string Folder() const { return m_Env.Home().File(".config/autostart"); }
    std::string Entry() const
    {
        return Folder() + "/" + std::string(Toolkit::UTF8::ToUTF8(m_Paths->m_strExecutableName)) + ".desktop";
    }

    // Declared before m_Paths, so HOME already names the temporary folder when PathManager is
    // built and is restored only after m_Paths is destroyed.
    kxtest::SystemTestEnvironment m_Env;
    kxtest::SingletonScope<PathManager> m_Paths;
};

TEST_F(SystemStartUpTest, EntryExistsExactlyWhileAutoStartIsOn)
{
    SystemStartUp startUp;
    EXPECT_EQ(Toolkit::UTF8::ToUNICODE(Entry()), SystemStartUp::GetEntryPath());
    EXPECT_FALSE(startUp.IsAutoStart());
    EXPECT_TRUE(kxtest::Log().Contains(L"SystemStartUp::IsAutoStart( " + SystemStartUp::GetEntryPath() + L" )=0"));

    startUp.SetAutoStart(true);
    // An entry exists by now, hence the removed:1 expected in the log; the exact comparison below
    // would show a text appended twice.
    startUp.SetAutoStart(true);
    EXPECT_TRUE(startUp.IsAutoStart());
    const std::string name = Toolkit::UTF8::ToUTF8(m_Paths->m_strExecutableName);
    EXPECT_EQ("[Desktop Entry]\nName=" + name + "\nType=Application\nExec=" + KX_EXPECTED_INSTALL_PREFIX + "/bin/" + name + "\n",
              kxtest::ReadFile(Entry()));
    EXPECT_TRUE(kxtest::Log().Contains(L"SetAutoStart: Directory exists: 1"));
    EXPECT_TRUE(kxtest::Log().Contains(L" removed:1"));

    startUp.SetAutoStart(false);
    EXPECT_FALSE(startUp.IsAutoStart());
    EXPECT_TRUE(PathManager::DirExists(Toolkit::UTF8::ToUNICODE(Folder())));
}

TEST_F(SystemStartUpTest, DisablingWithoutAnEntryOnlyMakesTheFolder)
{
    SystemStartUp startUp;
    startUp.SetAutoStart(false);
    EXPECT_TRUE(PathManager::DirExists(Toolkit::UTF8::ToUNICODE(Folder())));
    std::vector<TString<wchar_t>> names;
    EXPECT_EQ(0, Toolkit::Directory::EnumFilePaths(names, Toolkit::UTF8::ToUNICODE(Folder()), L"*"));
}

TEST_F(SystemStartUpTest, AnyFileAtTheEntryCountsAndTheEntryFollowsTheExecutablesName)
{
    SystemStartUp startUp;
    // Run for its side effect: it makes the folder that the next line writes into.
    startUp.SetAutoStart(false);
    kxtest::WriteFile(Entry(), "");
    EXPECT_TRUE(startUp.IsAutoStart());
    // The file stays on disk under the old name, but the path looked up is now renamed.desktop.
    m_Paths->m_strExecutableName = L"renamed";
    EXPECT_FALSE(startUp.IsAutoStart());
}

TEST_F(SystemStartUpTest, FolderThatCannotBeMadeIsOnlyLogged)
{
    // A regular file at .config blocks creating autostart below it even for root, which permission
    // bits would not.
    kxtest::WriteFile(m_Env.Home().File(".config"), "a file where the folder should be");
    SystemStartUp startUp;
    startUp.SetAutoStart(true);
    EXPECT_TRUE(kxtest::Log().Contains(L"SetAutoStart: Directory exists: 0"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Error when opening " + SystemStartUp::GetEntryPath()));
    EXPECT_FALSE(startUp.IsAutoStart());
}

} // namespace
