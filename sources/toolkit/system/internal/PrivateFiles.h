// Per-user files in shared folders: the log file, the single-instance lock,
// the restart marker. Another user may have put anything at such a path in
// a world-writable folder (a link, a folder, a file of their own), so these
// helpers never follow a link, create with O_EXCL and mode 0600, and tell
// the caller whether an existing entry belongs to this user.
// Stateless; any thread.
#pragma once

#include "toolkit/core/TString.h"

#include <sys/stat.h>

namespace Toolkit {
namespace detail {

// The user's private runtime folder (XDG_RUNTIME_DIR) when the desktop
// provides one that is really private: an absolute path to a folder (not a
// link) owned by this user with no access for group or others. Empty
// otherwise.
TString<wchar_t> GetUserRuntimeDir();

// Creates `path` as a new regular file, mode exactly 0600, write-only,
// close-on-exec; never follows a link and never opens an existing entry.
// The descriptor, or -1 with errno set.
int CreatePrivateFile(const TString<char>& path);

// What stands at a path, seen without following a link.
enum class EntryState
{
    Missing,      // nothing there
    OwnFile,      // a regular file of this user
    Foreign,      // anything of another user
    OwnOther,     // a link, folder or other entry of this user
    Unknown       // lstat failed for another reason than a missing entry
};
EntryState InspectEntry(const TString<char>& path, struct stat* st = nullptr);

// Writes all of `data` at the descriptor's position, retrying short writes
// and interruptions. False when some byte could not be written.
bool WriteAll(int fd, const char* data, size_t size);

// Marks a descriptor close-on-exec, so that no program started from this
// process inherits it. False (errno set) when it cannot be marked.
bool SetCloseOnExec(int fd);

} // namespace detail
} // namespace Toolkit
