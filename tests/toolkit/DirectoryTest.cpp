/*
 * Checks how folders are created, files deleted and folders listed, using real files in a
 * temporary folder. Each test gets its own environment and path manager from the fixture, and W
 * turns a bare name into a wide path in that environment. Listings go into a vector the test owns
 * and return a count, so the tests compare both.
 */
#include "toolkit/system/Directory.h"

#include "toolkit/system/PathManager.h"

#include "support/SystemTestEnvironment.h"
#include "support/SingletonScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

using Toolkit::Directory;
using Toolkit::PathManager;

namespace {

typedef std::vector<TString<wchar_t>> Names;

class DirectoryTest : public ::testing::Test
{
protected:
    // Members are initialised in declaration order, so the environment is in place before the path
    // manager is created.
    DirectoryTest() : m_Paths(new PathManager) {}
    std::wstring W(const std::string& name) const { return m_Env.Tmp().WFile(name); }

    kxtest::SystemTestEnvironment m_Env;
    kxtest::SingletonScope<PathManager> m_Paths;
};

TEST_F(DirectoryTest, CreateMakesEveryMissingLevel)
{
    EXPECT_FALSE(Directory::Create(L""));
    EXPECT_TRUE(Directory::Create(m_Env.Tmp().WPath())) << "an existing folder";

    EXPECT_TRUE(Directory::Create(W("a/b/c")));
    EXPECT_TRUE(Directory::Exist(W("a/b/c")));
    // A trailing slash adds no level: the folder made is "d/e".
    EXPECT_TRUE(Directory::Create(W("d/e/")));
    EXPECT_TRUE(Directory::Exist(W("d/e")));

    kxtest::WriteFile(m_Env.Tmp().File("file"), "x");
    EXPECT_FALSE(Directory::Create(W("file/sub"))) << "a level that is a file";
    // Exist answers for folders only, so a plain file gives false.
    EXPECT_FALSE(Directory::Exist(W("file")));
}

TEST_F(DirectoryTest, RemoveFile)
{
    kxtest::WriteFile(m_Env.Tmp().File("f"), "x");
    EXPECT_TRUE(Directory::RemoveFile(W("f")));
    EXPECT_FALSE(PathManager::FileExists(W("f")));
    EXPECT_FALSE(Directory::RemoveFile(W("f")));
}

TEST_F(DirectoryTest, ListingsByKindWithBareNames)
{
    kxtest::WriteFile(m_Env.Tmp().File("plain.txt"), "x");
    kxtest::WriteFile(m_Env.Tmp().File(".hidden"), "x");
    ASSERT_EQ(0, mkdir(m_Env.Tmp().File("sub").c_str(), 0700));
    ASSERT_EQ(0, mkdir(m_Env.Tmp().File(".hiddendir").c_str(), 0700));

    Directory dir(m_Env.Tmp().WPath());
    // The stale entry shows that a listing replaces the vector's content instead of appending to
    // it.
    Names names{L"stale"};
    EXPECT_EQ(1, dir.GetFiles(L"*", names));
    EXPECT_EQ((Names{L"plain.txt"}), names);
    EXPECT_EQ(1, dir.GetDirectories(L"*", names));
    EXPECT_EQ((Names{L"sub"}), names);

    EXPECT_EQ(2, dir.GetFiles(L"*", names, 5)) << "hidden files included";
    // Folder entries come in no fixed order, so they are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ((Names{L".hidden", L"plain.txt"}), names);
    EXPECT_EQ(2, dir.GetDirectories(L"*", names, 6));
    EXPECT_EQ(2, dir.GetFiles(L"*", names, 3)) << "flags 3 also gives folders";

    EXPECT_EQ(2, Directory::EnumFilePaths(names, m_Env.Tmp().WPath(), L"*"));
    std::sort(names.begin(), names.end());
    EXPECT_EQ((Names{L"plain.txt", L"sub"}), names);
    for (const auto& n : names)
        EXPECT_EQ(TString<wchar_t>::npos, n.find(L'/'));

    EXPECT_EQ(1, dir.GetFiles(L"*.txt", names));
    // No match gives 0 and also empties the vector, so the previous result cannot linger.
    EXPECT_EQ(0, dir.GetFiles(L"*.none", names));
    EXPECT_TRUE(names.empty());
}

TEST_F(DirectoryTest, MissingFolderListsNothing)
{
    Directory dir(W("missing"));
    Names names{L"stale"};
    EXPECT_EQ(0, dir.GetFiles(L"*", names));
    EXPECT_TRUE(names.empty());
    names.push_back(L"stale");
    EXPECT_EQ(0, Directory::EnumFilePaths(names, W("missing"), L"*"));
    EXPECT_TRUE(names.empty());
}

TEST_F(DirectoryTest, EmptyPathBindsTheExecutablesFolder)
{
    Directory dir(L"");
    EXPECT_EQ(m_Paths->m_strExecutablePath, dir.GetPath());
    Names names;
    dir.GetFiles(L"*", names);
    // The running test program lies in that folder. Other files may lie there too, so the count is
    // not checked.
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), m_Paths->m_strExecutableName));
}

} // namespace
