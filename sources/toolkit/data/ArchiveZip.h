// Toolkit::ArchiveZip: one zip archive file, open either to read (list
// entries, read one through the shared input stream, extract one into a
// file) or to write a new one (add files and folders). The zip format is
// wxWidgets'. Closed, open for reading or open for writing; a written
// archive is complete once closed (and no one else holds its output
// stream). One thread at a time.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/data/ArchiveZipEntry.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/ZipInputStream.h"
#include "toolkit/data/ZipOutputStream.h"

#include <map>
#include <utility>
#include <vector>

namespace Toolkit {

struct KX_EXPORT ArchiveEntriesFlags
{
    enum ArchiveEntriesType
    {
        Files = 1,
        Folders = 2,
        FilesAndFolders = 3
    };
};

class KX_EXPORT ArchiveZip
{
public:
    typedef smart_ptr<ArchiveZipEntry, smart_ptr_policy> EntryPtr;
    // Keyed by the entry's name: a relative path with "/" between levels, a
    // folder's name ending in "/".
    typedef std::map<TString<wchar_t>, EntryPtr> EntryList;

    ArchiveZip();
    ~ArchiveZip();

    // Closes what is open, then opens the file to read, or creates (empties)
    // it to write. A file that cannot be opened shows up in the next call.
    void Open(const TString<wchar_t>& path, bool read);
    void Close();

    // Lists the entries of the given type whose names begin, ignoring case,
    // with the filter's part before its last "*" (an empty filter or "*.*"
    // keeps all). The number listed; -1, with a logged error, when the
    // archive cannot be read.
    int EntriesList(EntryList& entries, const TString<wchar_t>& filter,
                    ArchiveEntriesFlags::ArchiveEntriesType type);
    // Opens the entry on the archive's one input stream and returns that
    // stream; empty when the archive is not open for reading.
    smart_ptr<ZipInputStream, smart_ptr_policy> GetZipInputStream(EntryPtr entry);
    // Writes the entry's content into the file at `path` (its folder must
    // exist). Reads in pieces, never more than the entry declares. An entry
    // whose name is absolute or climbs out with ".." is refused. On failure
    // after the file was created it is left empty.
    bool UnZip(EntryPtr entry, TString<wchar_t>& path);
    // Adds the file as one entry named `name` (the file's own name when
    // empty), stamped with the current time.
    bool AddFile(const TString<wchar_t>& file, const TString<wchar_t>& name);
    // Adds the folder's files (and, when recursive, those of its subfolders,
    // hidden ones left out) under `name` (the folder's name without its
    // extension when empty). False when any file could not be added; the
    // others are added all the same.
    bool AddFolder(const TString<wchar_t>& folder, const TString<wchar_t>& name, bool recursive);

    // True when a stored entry name is a plain relative path inside the
    // target folder.
    static bool IsSafeEntryName(const TString<wchar_t>& name);

    ArchiveZip(const ArchiveZip&) = delete;
    ArchiveZip& operator=(const ArchiveZip&) = delete;

private:
    bool AddFolder(const TString<wchar_t>& folder, const TString<wchar_t>& prefix, bool recursive,
                   std::vector<std::pair<unsigned long long, unsigned long long>>& open);

    smart_ptr<ZipInputStream, smart_ptr_policy> m_Input;
    smart_ptr<ZipOutputStream, smart_ptr_policy> m_Output;
    // The archive file, for the entry names as stored.
    TString<wchar_t> m_Path;
};

} // namespace Toolkit
