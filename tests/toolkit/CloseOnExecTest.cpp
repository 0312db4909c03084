// Descriptors the toolkit keeps open are close-on-exec: a program started from
// the process (by the toolkit or by any library) inherits none of them.
#include "toolkit/data/ArchiveZip.h"
#include "toolkit/data/FFile.h"
#include "toolkit/data/FSStream.h"
#include "toolkit/system/Inotify.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// This process's descriptors whose target is `target` (a path, or a name
// such as "anon_inode:inotify").
std::vector<int> DescriptorsOf(const std::string& target)
{
    // A /proc that cannot be opened gives an empty list, which ExpectAllCloseOnExec reports as a
    // failure.
    std::vector<int> found;
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr)
        return found;
    // The walk also meets the descriptor opendir itself holds, but that one links to the fd
    // directory and so does not match a target.
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        char buffer[PATH_MAX];
        // readlink writes no terminating zero, so the string is built from the returned size. A
        // failed call returns -1 and the entry is passed over.
        const ssize_t size = readlink(link.c_str(), buffer, sizeof buffer - 1);
        if (size > 0 && std::string(buffer, static_cast<size_t>(size)) == target)
            found.push_back(std::stoi(entry->d_name));
    }
    closedir(dir);
    return found;
}

void ExpectAllCloseOnExec(const std::string& target)
{
    const std::vector<int> fds = DescriptorsOf(target);
    // Without this check a target that is not open would pass, since the loop below would have
    // nothing to test.
    ASSERT_FALSE(fds.empty()) << target << " is not open";
    for (int fd : fds)
        EXPECT_NE(0, fcntl(fd, F_GETFD) & FD_CLOEXEC) << target << " on descriptor " << fd;
}

TEST(CloseOnExecTest, FilesStreamsAndWatches)
{
    kxtest::TempDir tmp;
    const std::string path = tmp.File("data");
    kxtest::WriteFile(path, "x");
    {
        Toolkit::FFile file;
        // One object is opened three times with no close in between, so reopening has to set the
        // flag as well.
        for (const wchar_t* mode : {L"r", L"a+b", L"w"}) {
            ASSERT_TRUE(file.Open(TString<wchar_t>(tmp.WFile("data")), mode)) << mode;
            ExpectAllCloseOnExec(path);
        }
    }
    {
        Toolkit::FSStream stream(TString<wchar_t>(tmp.WFile("data")), Toolkit::FSStream::read_write);
        ASSERT_TRUE(stream.IsOpened());
        ExpectAllCloseOnExec(path);
    }
    {
        Toolkit::ArchiveZip zip;
        // The archive does not exist at this point; it is created here, given a member, closed,
        // and then opened a second time with the other flag value.
        zip.Open(TString<wchar_t>(tmp.WFile("a.zip")), false);
        ExpectAllCloseOnExec(tmp.File("a.zip"));
        EXPECT_TRUE(zip.AddFile(TString<wchar_t>(tmp.WFile("data")), L"data"));
        zip.Close();
        zip.Open(TString<wchar_t>(tmp.WFile("a.zip")), true);
        ExpectAllCloseOnExec(tmp.File("a.zip"));
    }
    // An inotify descriptor has no path, so it is found by its link text. The object must stay
    // alive until the check has run.
    Toolkit::Inotify watches;
    ExpectAllCloseOnExec("anon_inode:inotify");
}

} // namespace
