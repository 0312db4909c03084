// PrivateFolder: folders and files that belong to this user and are
// reached without following a link. Downloads, unpacked packages and
// temporary folders of the program live in such folders: a link planted in
// one (or standing in for one) must never redirect a write, a read or a
// removal to somewhere else. Stateless; any thread.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Toolkit {

class KX_EXPORT PrivateFolder
{
public:
    // Creates `path` with its missing parents and leaves its last level a
    // folder of this user with mode 0700. False (logged) when anything
    // else stands there: a link, a file, a folder of another user.
    static bool Create(const TString<wchar_t>& path);

    // Opens the file at `path` (open(2) flags: O_RDONLY, O_WRONLY|O_CREAT
    // ...), close-on-exec, never through a link at its last level and only
    // a regular file; a created file gets mode 0600. The descriptor, or -1
    // with errno set (ELOOP for a link, EINVAL for anything not a file).
    static int Open(const TString<wchar_t>& path, int flags);
    // Replaces the file at `path` (made when missing, as Open does) by
    // `bytes`. False when it cannot be opened or not all of it is written.
    static bool WriteFile(const TString<wchar_t>& path, const TString<char>& bytes);

    // True when a regular file stands at `path` (a link is none).
    static bool IsFile(const TString<wchar_t>& path);
    // True when a link stands at `path`, whatever it points to.
    static bool IsLink(const TString<wchar_t>& path);
    // The size of the regular file at `path`; 0 when there is none (a
    // missing entry, a link, a folder).
    static unsigned long long FileSize(const TString<wchar_t>& path);

    // Removes the entries inside the folder `path` and, with `removeTop`,
    // the folder itself. A link is removed, never followed; nothing on
    // another file system is touched (a mount point stays). Files named
    // `spare` (letter case ignored) stay at every depth, and so do the
    // folders that hold them. True when everything else is gone (also
    // when `path` does not exist); false, logged, when `path` is a link or
    // an entry could not be removed.
    static bool Remove(const TString<wchar_t>& path, bool removeTop,
                       const TString<wchar_t>& spare = TString<wchar_t>());

    // A new empty folder of mode 0700 named `prefix` and six random
    // characters, in the user's private runtime folder (the temporary
    // folder when the desktop gives none). False (logged) when it cannot be
    // made.
    static bool MakeUnique(const TString<wchar_t>& prefix, TString<wchar_t>& folder);
};

} // namespace Toolkit
