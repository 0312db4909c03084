/*
 * Creates, opens, measures and removes files and folders by path while refusing links at the last
 * level of that path. The checks read an entry with lstat, or with fstat once it is open, so that
 * a link is judged as itself and not as its target. WriteFile goes through Open, and Remove hands
 * an open folder to RemoveInside, which walks down by descriptor instead of by path. No state is
 * kept between calls; results come back as return values, with errno also meaningful after Open.
 */
#include "toolkit/system/PrivateFolder.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/Directory.h"
#include "toolkit/system/internal/PrivateFiles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace Toolkit {

namespace {

std::string Narrow(const TString<wchar_t>& path)
{
    return std::string(UTF8::ToUTF8(path).c_str());
}

// Removes what `dir` (an open folder) holds; `device` is the file system
// the walk stays on. True when every entry but the spared ones went.
// Sets `spared` when a spared file stays somewhere below.
bool RemoveInside(int dir, dev_t device, const std::string& spare, bool& spared, int depth)
{
    // A tree deeper than this is not one the program made.
    if (depth > 64)
        return false;
    // closedir also closes the descriptor that fdopendir was given, so the listing gets a
    // duplicate and `dir` stays usable for the calls below.
    DIR* listing = fdopendir(dup(dir));
    if (!listing)
        return false;
    // All names are read before anything is removed, because removing entries during readdir
    // leaves it open what the listing still returns.
    std::vector<std::string> names;
    while (dirent* entry = readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.push_back(entry->d_name);
    }
    closedir(listing);
    bool ok = true;
    for (const std::string& name : names) {
        struct stat st;
        if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = false;
            continue;
        }
        if (st.st_dev != device) {
            ok = false;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            // O_NOFOLLOW makes the open fail if a link has taken the folder's place since fstatat
            // looked at it.
            const int sub = openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0) {
                ok = false;
                continue;
            }
            // Each subfolder gets its own flag. With a/keep and b/x and "keep" spared, a stays but
            // b must still go; passing `spared` down directly would keep b as well.
            bool subSpared = false;
            // The call stands before `&& ok` so that it still runs after an earlier entry has
            // failed.
            ok = RemoveInside(sub, device, spare, subSpared, depth + 1) && ok;
            close(sub);
            if (subSpared)
                spared = true;
            else if (unlinkat(dir, name.c_str(), AT_REMOVEDIR) != 0)
                ok = false;
            continue;
        }
        // Only a regular file can be spared; a link or a folder of that name is removed like the
        // rest.
        if (!spare.empty() && S_ISREG(st.st_mode) && strcasecmp(name.c_str(), spare.c_str()) == 0) {
            spared = true;
            continue;
        }
        if (unlinkat(dir, name.c_str(), 0) != 0)
            ok = false;
    }
    return ok;
}

} // namespace

bool PrivateFolder::Create(const TString<wchar_t>& path)
{
    const std::string p = Narrow(path);
    if (p.empty())
        return false;
    struct stat st;
    if (lstat(p.c_str(), &st) != 0) {
        const size_t slash = p.find_last_of('/');
        // "/data/a/b" asks for the parent "/data/a"; "b" and "/b" have no parent to make. The
        // result is not tested, since mkdir fails below when the parent is missing.
        if (slash != std::string::npos && slash > 0)
            Directory::Create(UTF8::ToUNICODE(TString<char>(p.substr(0, slash).c_str())));
        // EEXIST is accepted because another process may have made the entry since lstat; the
        // second lstat and the checks after it decide whether it will do.
        if (mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) {
            KX_LOG_ERROR("Unable to create the private folder <" << path << "> : " << std::strerror(errno));
            return false;
        }
        if (lstat(p.c_str(), &st) != 0)
            return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
        KX_LOG_ERROR("Refused folder <" << path << "> : not a folder of this user (a link or another entry)");
        return false;
    }
    // The mask includes the set-id and sticky bits, so 0755 and 02700 are both corrected. fchmod
    // works on the opened folder, so a link put at the path meanwhile is not followed.
    if ((st.st_mode & 07777) != 0700) {
        const int fd = open(p.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const bool changed = fd >= 0 && fchmod(fd, 0700) == 0;
        if (fd >= 0)
            close(fd);
        if (!changed)
            return false;
    }
    return true;
}

int PrivateFolder::Open(const TString<wchar_t>& path, int flags)
{
    const std::string p = Narrow(path);
    int fd;
    do {
        fd = open(p.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat st;
    // The check is made on the descriptor, so it concerns the very file the caller will use,
    // whatever happens to the path later.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        // Set after close, which may itself change errno.
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool PrivateFolder::WriteFile(const TString<wchar_t>& path, const TString<char>& bytes)
{
    const int fd = Open(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0)
        return false;
    const bool written = detail::WriteAll(fd, bytes.c_str(), bytes.size());
    // close comes first in the expression so that the descriptor is released even after a failed
    // write; its own failure counts too, as it can report a late write error.
    return close(fd) == 0 && written;
}

bool PrivateFolder::IsFile(const TString<wchar_t>& path)
{
    struct stat st;
    return lstat(Narrow(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PrivateFolder::IsLink(const TString<wchar_t>& path)
{
    struct stat st;
    return lstat(Narrow(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// An empty file also gives 0, so use IsFile to tell it from a missing one.
unsigned long long PrivateFolder::FileSize(const TString<wchar_t>& path)
{
    struct stat st;
    if (lstat(Narrow(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    return static_cast<unsigned long long>(st.st_size);
}

bool PrivateFolder::Remove(const TString<wchar_t>& path, bool removeTop, const TString<wchar_t>& spare)
{
    const std::string p = Narrow(path);
    struct stat st;
    if (lstat(p.c_str(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode)) {
        KX_LOG_ERROR("Refused removal of <" << path << "> : not a folder");
        return false;
    }
    const int dir = open(p.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0)
        return false;
    bool spared = false;
    bool ok = RemoveInside(dir, st.st_dev, Narrow(spare), spared, 0);
    close(dir);
    if (!ok)
        KX_LOG_WARNING("Some entries of <" << path << "> could not be removed");
    // A spared file keeps the top folder without making the result false.
    if (removeTop && !spared && rmdir(p.c_str()) != 0)
        ok = false;
    return ok;
}

bool PrivateFolder::MakeUnique(const TString<wchar_t>& prefix, TString<wchar_t>& folder)
{
    std::string base = Narrow(detail::GetUserRuntimeDir());
    if (base.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        // A relative TMPDIR is ignored, as it would depend on the working folder.
        base = tmp && tmp[0] == '/' ? tmp : "/tmp";
    }
    const std::string name = Narrow(prefix);
    if (name.find('/') != std::string::npos) {
        KX_LOG_ERROR("Refused temporary folder prefix <" << prefix << ">");
        return false;
    }
    std::string pattern = base + "/" + name + "XXXXXX";
    // mkdtemp overwrites the six X in place, so it needs a writable, null-terminated copy:
    // "/tmp/pkg-XXXXXX" becomes something like "/tmp/pkg-a8Kq2Z".
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        KX_LOG_ERROR("Unable to create a temporary folder in <" << base.c_str() << "> : " << std::strerror(errno));
        return false;
    }
    folder = UTF8::ToUNICODE(TString<char>(buffer.data()));
    return true;
}

} // namespace Toolkit
