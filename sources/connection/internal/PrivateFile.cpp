#include "connection/internal/PrivateFile.h"

#include "toolkit/core/UTF8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Connection {
namespace detail {

bool KeepPrivate(const TString<wchar_t>& path)
{
    const TString<char> utf8 = Toolkit::UTF8::ToUTF8(path);
    const int fd = ::open(utf8.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok && (st.st_mode & 077) != 0)
        ok = ::fchmod(fd, st.st_mode & 0700) == 0;
    ::close(fd);
    return ok;
}

} // namespace detail
} // namespace Connection
