/*
 * Covers how the program's folders are found, changed and joined. The PathRules tests run the pure
 * text rules with fixed input, so they need no particular installation. The PathManagerTest
 * fixture supplies a home and a temporary folder of its own, against which the constructor, the
 * setters, the file helpers and the choice of temporary folder are checked. The last test installs
 * a PathManager as the singleton to show where AppendPath takes its separator from.
 */
#include "toolkit/system/PathManager.h"
#include "toolkit/system/internal/PathRules.h"

#include "support/SystemTestEnvironment.h"
#include "support/SingletonScope.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

#include <sys/stat.h>
#include <unistd.h>

using Toolkit::PathManager;

namespace {

// Widens byte by byte without decoding, so the result is right only for ASCII paths.
std::wstring Wide(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

std::string OwnExecutable()
{
    char buffer[4096];
    // readlink does not end the text with a NUL, so the string is built from the returned length.
    // A failure gives -1 and an empty string.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

TEST(PathRulesTest, ExecutablePathSplitsIntoFolderAndNameWithoutExtension)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* folder;
        const wchar_t* name;
    };
    // Only the last dot starts an extension, so x.y.z keeps x.y, and .hidden is all extension with
    // an empty name. A file directly under the root has an empty folder, not "/".
    const Case cases[] = {
        {L"/opt/x/bin/tool.bin", L"/opt/x/bin", L"tool"},
        {L"/opt/x/bin/tool", L"/opt/x/bin", L"tool"},
        {L"/a/x.y.z", L"/a", L"x.y"},
        {L"/a/.hidden", L"/a", L""},
        {L"/tool.bin", L"", L"tool"},
        {L"tool.bin", L"/cwd", L""},   // no separator: the working folder, no name
        {L"", L"/cwd", L""},
    };
    for (const Case& c : cases) {
        TString<wchar_t> folder, name;
        Toolkit::detail::SplitExecutablePath(c.path, L'/', L"/cwd", folder, name);
        EXPECT_EQ(std::wstring(c.folder), folder) << c.path;
        EXPECT_EQ(std::wstring(c.name), name) << c.path;
    }
}

// Separators and the drive colon are dropped and the three parts run together: /opt/Demo/bin, Tool
// and Ann give optdemobintoolann. U+0100 has a lower-case form but stays as it is.
TEST(PathRulesTest, InstanceNameJoinsFolderNameAndUserLowered)
{
    EXPECT_EQ(L"optdemobintoolann", Toolkit::detail::MakeInstanceName(L"/opt/Demo/bin", L"Tool", L"Ann", L'/'));
    EXPECT_EQ(L"cprogramstoolu", Toolkit::detail::MakeInstanceName(L"C:/Programs", L"tool", L"u", L'/'));
    // Only the single-byte range is lowered.
    EXPECT_EQ(std::wstring(L"x\u0100y"), Toolkit::detail::MakeInstanceName(L"/X", L"\u0100", L"Y", L'/'));
}

TEST(PathRulesTest, AppendPathPutsOneSeparatorBetween)
{
    struct Case
    {
        const wchar_t* folder;
        const wchar_t* name;
        const wchar_t* result;
    };
    // An empty folder gets no separator, so a relative name stays relative, while an empty name
    // still leaves the separator at the end.
    const Case cases[] = {
        {L"/tmp/", L"a", L"/tmp/a"},
        {L"/tmp", L"a", L"/tmp/a"},
        {L"", L"a", L"a"},
        {L"/tmp", L"/a", L"/tmp//a"},   // the name is not inspected
        {L"/tmp", L"", L"/tmp/"},
    };
    for (const Case& c : cases) {
        TString<wchar_t> inPlace(c.folder);
        PathManager::AppendPath(inPlace, c.name);
        EXPECT_EQ(std::wstring(c.result), inPlace) << c.folder << L" + " << c.name;
        // The second form builds its result from scratch; the old text shows that previous content
        // is replaced, not extended.
        TString<wchar_t> result(L"old");
        PathManager::AppendPath(result, c.folder, c.name);
        EXPECT_EQ(std::wstring(c.result), result);
    }
}

class PathManagerTest : public ::testing::Test
{
protected:
    // Made anew for each test, so folders and environment settings from one test do not reach the
    // next.
    kxtest::SystemTestEnvironment m_Env;
};

TEST_F(PathManagerTest, ConstructorDerivesEveryFolder)
{
    PathManager paths;
    // The expected folder and name are read from /proc/self/exe independently of PathManager and
    // split at the last slash.
    const std::string exe = OwnExecutable();
    const std::string folder = exe.substr(0, exe.rfind('/'));
    const std::string name = exe.substr(exe.rfind('/') + 1);
    EXPECT_EQ(Wide(name), paths.m_strExecutableName);
    EXPECT_EQ(Wide(folder), paths.m_strExecutablePath);
    EXPECT_EQ(L"/", paths.m_strPathSeparator);
    EXPECT_EQ(paths.GetDataDir() + L"/config", paths.m_strConfigurationPath);
    EXPECT_EQ(Wide(KX_EXPECTED_INSTALL_PREFIX), PathManager::GetInstallPrefix()) << "the build's setting";
    // A find result of 0 means that the path begins with the prefix.
    EXPECT_EQ(0u, paths.m_strConfigurationPath.find(PathManager::GetInstallPrefix() + L"/share/"));
    EXPECT_EQ(paths.m_strApplicationRessourcesPath, paths.m_strAppearancesPath);
    // "ressources" has ten letters, so this compares the last part of the path.
    EXPECT_EQ(L"ressources", paths.m_strApplicationRessourcesPath.substr(paths.m_strApplicationRessourcesPath.size() - 10));
    EXPECT_EQ(paths.m_strApplicationRessourcesPath + L"/plugins", paths.m_strPluginsPath);
    EXPECT_EQ(paths.GetUserLocalDataDir() + L"/" + paths.m_strExecutableName, paths.m_strApplicationDataPath);
    EXPECT_EQ(0u, paths.m_strApplicationDataPath.find(m_Env.Home().WPath()));
    EXPECT_TRUE(PathManager::DirExists(paths.m_strApplicationDataPath)) << "the user data folder is created";
    EXPECT_TRUE(paths.m_strMassStorageDataPath.empty());
    EXPECT_TRUE(paths.m_strCdRomPath.empty());

    TString<wchar_t> user(wxGetUserId().ToStdWstring());
    // Recomputed with the rule tested above, from the fields the constructor has filled in.
    EXPECT_EQ(Toolkit::detail::MakeInstanceName(paths.m_strExecutablePath, paths.m_strExecutableName, user, L'/'),
              paths.m_strInstanceName);
    EXPECT_EQ(TString<wchar_t>::npos, paths.m_strInstanceName.find(L'/'));
}

TEST_F(PathManagerTest, SettersReplaceFoldersAndDerivePlugins)
{
    PathManager paths;
    // Kept for comparison: the constructor gives both folders the same value, but the setter below
    // must change only the resources folder and the plugins folder derived from it.
    const TString<wchar_t> appearances = paths.m_strAppearancesPath;
    paths.SetApplicationRessourcesPath(L"/r/");
    EXPECT_EQ(L"/r/", paths.m_strApplicationRessourcesPath);
    // The derived path is the given folder plus "/plugins", so a trailing slash is doubled rather
    // than merged as AppendPath would do.
    EXPECT_EQ(L"/r//plugins", paths.m_strPluginsPath);
    EXPECT_EQ(appearances, paths.m_strAppearancesPath);

    // None of the three levels exists yet, so the setter has to create the whole chain.
    const std::wstring data = m_Env.Tmp().WFile("a/b/c");
    paths.SetApplicationDataPath(data);
    EXPECT_EQ(data, paths.m_strApplicationDataPath);
    EXPECT_TRUE(PathManager::DirExists(data));

    paths.SetMassStorageDataPath(L"/media/x");
    paths.SetCdRomPath(L"/cdrom");
    EXPECT_EQ(L"/media/x", paths.m_strMassStorageDataPath);
    EXPECT_EQ(L"/cdrom", paths.m_strCdRomPath);
}

TEST_F(PathManagerTest, FileHelpers)
{
    kxtest::WriteFile(m_Env.Tmp().File("f.txt"), "one");
    const std::wstring file = m_Env.Tmp().WFile("f.txt");
    const std::wstring copy = m_Env.Tmp().WFile("g.txt");
    EXPECT_TRUE(PathManager::Exists(file));
    EXPECT_TRUE(PathManager::Exists(m_Env.Tmp().WPath()));
    EXPECT_FALSE(PathManager::Exists(m_Env.Tmp().WFile("none")));
    EXPECT_TRUE(PathManager::FileExists(file));
    EXPECT_FALSE(PathManager::FileExists(m_Env.Tmp().WPath()));
    EXPECT_TRUE(PathManager::DirExists(m_Env.Tmp().WPath()));

    // The last argument allows overwriting. With false an existing target is refused and keeps
    // "one"; with true it receives "two".
    EXPECT_TRUE(PathManager::FileCopy(file, copy, false));
    EXPECT_EQ("one", kxtest::ReadFile(m_Env.Tmp().File("g.txt")));
    kxtest::WriteFile(m_Env.Tmp().File("f.txt"), "two");
    EXPECT_FALSE(PathManager::FileCopy(file, copy, false));
    EXPECT_EQ("one", kxtest::ReadFile(m_Env.Tmp().File("g.txt")));
    EXPECT_TRUE(PathManager::FileCopy(file, copy, true));
    EXPECT_EQ("two", kxtest::ReadFile(m_Env.Tmp().File("g.txt")));
    // Permission to overwrite does not help when the source is missing.
    EXPECT_FALSE(PathManager::FileCopy(m_Env.Tmp().WFile("none"), copy, true));

    // volume starts with a value to show that SplitPath clears it for a path without a volume.
    TString<wchar_t> volume(L"v"), folder, name, extension;
    PathManager::SplitPath(L"/opt/x/tool.tar.gz", volume, folder, name, extension);
    EXPECT_EQ(L"", volume);
    EXPECT_EQ(L"/opt/x", folder);
    EXPECT_EQ(L"tool.tar", name);
    EXPECT_EQ(L"gz", extension);
}

TEST_F(PathManagerTest, UserTempDirIsThePrivateRuntimeFolderOnlyWhenItIsPrivate)
{
    PathManager paths;
    EXPECT_EQ(m_Env.Tmp().WPath(), paths.GetTempDir());
    EXPECT_EQ(m_Env.Tmp().WPath(), paths.GetUserTempDir()) << "no runtime folder";

    const std::string runtime = m_Env.Tmp().File("run");
    // GetUserTempDir falls back to the ordinary temporary folder unless XDG_RUNTIME_DIR names a
    // folder that meets all its conditions; this one does, and the steps below break one condition
    // after another.
    ASSERT_EQ(0, mkdir(runtime.c_str(), 0700));
    m_Env.Env().Set("XDG_RUNTIME_DIR", runtime);
    EXPECT_EQ(Wide(runtime), paths.GetUserTempDir());

    chmod(runtime.c_str(), 0755);
    EXPECT_EQ(m_Env.Tmp().WPath(), paths.GetUserTempDir()) << "a runtime folder others can read is not private";
    // Made private again so that the next check can fail only because of the link, not because of
    // the mode.
    chmod(runtime.c_str(), 0700);

    const std::string link = m_Env.Tmp().File("runlink");
    ASSERT_EQ(0, symlink(runtime.c_str(), link.c_str()));
    m_Env.Env().Set("XDG_RUNTIME_DIR", link);
    EXPECT_EQ(m_Env.Tmp().WPath(), paths.GetUserTempDir()) << "a link is not followed";

    // A relative path is refused as well, and the ordinary temporary folder is used.
    m_Env.Env().Set("XDG_RUNTIME_DIR", "relative/run");
    EXPECT_EQ(m_Env.Tmp().WPath(), paths.GetUserTempDir());
}

TEST_F(PathManagerTest, AppendPathUsesTheSingletonsSeparator)
{
    // Another separator than the native one shows the singleton is asked.
    kxtest::SingletonScope<PathManager> scope(new PathManager);
    // AppendPath is static and has no object of its own, so the changed separator can reach it
    // only through the installed singleton.
    scope->m_strPathSeparator = L"\\";
    TString<wchar_t> path(L"/x");
    PathManager::AppendPath(path, L"y");
    EXPECT_EQ(L"/x\\y", path);
    // The form with separate folder and name must use the same separator; here it joins C: and y
    // to C:\y.
    TString<wchar_t> joined;
    PathManager::AppendPath(joined, L"C:", L"y");
    EXPECT_EQ(L"C:\\y", joined);
}

} // namespace
