// Private folders and files reached without following a link: creation
// with mode 0700, refusals of links (a whole file written too), removal
// that stays inside its tree, unique temporary folders.
#include "toolkit/system/PrivateFolder.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "toolkit/core/UTF8.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Toolkit::PrivateFolder;

// Decodes the path as UTF-8, which keeps non-ASCII temporary paths intact.
TString<wchar_t> WideOf(const std::string& s)
{
    return Toolkit::UTF8::ToUNICODE(TString<char>(s.c_str()));
}

// lstat describes a link itself and not its target. The mask keeps the permission bits, at most
// 07777, so the 0xFFFF returned on failure can never equal a real mode.
unsigned int ModeOf(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0xFFFF;
}

TEST(PrivateFolderTest, FoldersAreMadePrivateAndLinksAreRefused)
{
    kxtest::TempDir dir;
    // Missing parents are created on the way, so a/b need not exist.
    EXPECT_TRUE(PrivateFolder::Create(WideOf(dir.File("a/b/own"))));
    EXPECT_EQ(0700u, ModeOf(dir.File("a/b/own")));
    ASSERT_EQ(0, mkdir(dir.File("open").c_str(), 0777));
    // mkdir applies the umask, so the wide-open mode has to be set explicitly. Create must then
    // accept the existing folder and narrow it to 0700.
    chmod(dir.File("open").c_str(), 0777);
    EXPECT_TRUE(PrivateFolder::Create(WideOf(dir.File("open"))));
    EXPECT_EQ(0700u, ModeOf(dir.File("open")));
    ASSERT_EQ(0, symlink(dir.File("open").c_str(), dir.File("link").c_str()));
    // The link leads to a folder that was accepted just before, so the refusal is due to the link
    // alone.
    EXPECT_FALSE(PrivateFolder::Create(WideOf(dir.File("link"))));
    kxtest::WriteFile(dir.File("file"), "x");
    EXPECT_FALSE(PrivateFolder::Create(WideOf(dir.File("file"))));

    kxtest::WriteFile(dir.File("target"), "kept");
    ASSERT_EQ(0, symlink(dir.File("target").c_str(), dir.File("flink").c_str()));
    // O_TRUNC would empty the target if the link were followed, which is why its content is read
    // again afterwards. ELOOP is the error open reports for a refused link.
    EXPECT_EQ(-1, PrivateFolder::Open(WideOf(dir.File("flink")), O_WRONLY | O_TRUNC));
    EXPECT_EQ(ELOOP, errno);
    EXPECT_EQ("kept", kxtest::ReadFile(dir.File("target")));
    EXPECT_FALSE(PrivateFolder::WriteFile(WideOf(dir.File("flink")), "written"));
    EXPECT_EQ("kept", kxtest::ReadFile(dir.File("target")));
    EXPECT_TRUE(PrivateFolder::WriteFile(WideOf(dir.File("whole")), "a longer first text"));
    // The second text is shorter than the first, so a remainder of the old content would show.
    EXPECT_TRUE(PrivateFolder::WriteFile(WideOf(dir.File("whole")), "second"));
    EXPECT_EQ("second", kxtest::ReadFile(dir.File("whole")));
    EXPECT_EQ(0600u, ModeOf(dir.File("whole")));
    EXPECT_EQ(-1, PrivateFolder::Open(WideOf(dir.File("open")), O_RDONLY));
    // No mode is passed; a file created this way still ends up as 0600.
    const int fd = PrivateFolder::Open(WideOf(dir.File("new")), O_WRONLY | O_CREAT);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_EQ(0600u, ModeOf(dir.File("new")));
    EXPECT_TRUE(PrivateFolder::IsLink(WideOf(dir.File("flink"))));
    EXPECT_FALSE(PrivateFolder::IsFile(WideOf(dir.File("flink"))));
    // The size of a link is given as 0, not as the 4 bytes of "kept" in its target.
    EXPECT_EQ(0ULL, PrivateFolder::FileSize(WideOf(dir.File("flink"))));
    EXPECT_EQ(4ULL, PrivateFolder::FileSize(WideOf(dir.File("target"))));
}

TEST(PrivateFolderTest, RemovalNeverFollowsALink)
{
    kxtest::TempDir dir, outside;
    kxtest::WriteFile(outside.File("precious"), "keep me");
    ASSERT_TRUE(PrivateFolder::Create(WideOf(dir.File("tree/sub"))));
    kxtest::WriteFile(dir.File("tree/sub/f"), "x");
    kxtest::WriteFile(dir.File("tree/.hidden"), "x");
    // One link leads to a folder and one to a file outside the tree. Removal must delete the links
    // themselves; entering the first would destroy the precious file.
    ASSERT_EQ(0, symlink(outside.Path().c_str(), dir.File("tree/sub/to-outside").c_str()));
    ASSERT_EQ(0, symlink(outside.File("precious").c_str(), dir.File("tree/file-link").c_str()));
    EXPECT_TRUE(PrivateFolder::Remove(WideOf(dir.File("tree")), true));
    struct stat st;
    // lstat finds whatever is left under that name, even a dangling link.
    EXPECT_NE(0, lstat(dir.File("tree").c_str(), &st));
    EXPECT_EQ("keep me", kxtest::ReadFile(outside.File("precious")));
    // A link standing for the folder itself is refused whole.
    ASSERT_EQ(0, symlink(outside.Path().c_str(), dir.File("fake").c_str()));
    EXPECT_FALSE(PrivateFolder::Remove(WideOf(dir.File("fake")), true));
    EXPECT_EQ("keep me", kxtest::ReadFile(outside.File("precious")));
    // A folder that does not exist counts as removed.
    EXPECT_TRUE(PrivateFolder::Remove(WideOf(dir.File("missing")), true));
}

TEST(PrivateFolderTest, UniqueTemporaryFoldersAreFreshAndPrivate)
{
    kxtest::TempDir runtime;
    // Made private first, since the test expects the new folders inside this runtime folder.
    chmod(runtime.Path().c_str(), 0700);
    kxtest::ScopedEnv env("XDG_RUNTIME_DIR", runtime.Path().c_str());
    TString<wchar_t> a, b;
    ASSERT_TRUE(PrivateFolder::MakeUnique(L"Vardo-STE-", a));
    // The same prefix is used twice, so the names can differ only in the part MakeUnique adds.
    ASSERT_TRUE(PrivateFolder::MakeUnique(L"Vardo-STE-", b));
    EXPECT_NE(a, b);
    // Copied into a string of its own, because the converted text is a temporary that ends with
    // this statement.
    const std::string path = Toolkit::UTF8::ToUTF8(a).c_str();
    EXPECT_EQ(0u, path.find(runtime.Path() + "/Vardo-STE-"));
    EXPECT_EQ(0700u, ModeOf(path));
    // A prefix with a path in it is refused, as it would place the folder outside the temporary
    // one.
    EXPECT_FALSE(PrivateFolder::MakeUnique(L"../x", a));
}

} // namespace
