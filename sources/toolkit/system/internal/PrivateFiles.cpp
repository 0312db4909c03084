#include "toolkit/system/internal/PrivateFiles.h"

#include "toolkit/core/UTF8.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace Toolkit {
namespace detail {

TString<wchar_t> GetUserRuntimeDir()
{
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (!dir || dir[0] != '/')
        return TString<wchar_t>();
    struct stat st;
    if (lstat(dir, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0)
        return TString<wchar_t>();
    return UTF8::ToUNICODE(TString<char>(dir));
}

int CreatePrivateFile(const TString<char>& path)
{
    int fd;
    do {
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    // The umask may have taken bits away; the mode is exactly 0600 either way.
    if (fchmod(fd, 0600) != 0) {
        const int saved = errno;
        close(fd);
        unlink(path.c_str());
        errno = saved;
        return -1;
    }
    return fd;
}

EntryState InspectEntry(const TString<char>& path, struct stat* out)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? EntryState::Missing : EntryState::Unknown;
    if (out)
        *out = st;
    if (st.st_uid != geteuid())
        return EntryState::Foreign;
    return S_ISREG(st.st_mode) ? EntryState::OwnFile : EntryState::OwnOther;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool SetCloseOnExec(int fd)
{
    const int flags = fcntl(fd, F_GETFD);
    if (flags < 0)
        return false;
    return (flags & FD_CLOEXEC) != 0 || fcntl(fd, F_SETFD, flags | FD_CLOEXEC) == 0;
}

} // namespace detail
} // namespace Toolkit
