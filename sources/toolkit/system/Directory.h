// Directory: folder tests, creation and listing on top of wxWidgets' file
// facilities. The statics may run on any thread; one object is used by one
// thread at a time. The constructor and Create read the program folders
// (PathManager), which the toolkit module creates at initialisation.
//
// Listings hold bare entry names (never a folder or a separator), in the
// order the folder yields them. Flags are wxDir's bits: 1 files, 2 folders,
// 4 hidden entries, 8 "." and "..".
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace Toolkit {

class KX_EXPORT Directory
{
public:
    // An empty path binds to the folder of the running executable.
    explicit Directory(const TString<wchar_t>& path);

    // A folder exists at the path.
    static bool Exist(const TString<wchar_t>& path);
    // Creates the folder and every missing parent. True when the whole path
    // exists afterwards; false for an empty path or a level that cannot be
    // made (levels made before it stay).
    static bool Create(const TString<wchar_t>& path);
    static bool RemoveFile(const TString<wchar_t>& path);
    // Files and folders of `folder` (no hidden entries, no "." or "..").
    // Returns the number of names.
    static int EnumFilePaths(std::vector<TString<wchar_t>>& names, const TString<wchar_t>& folder,
                             const TString<wchar_t>& wildcard);

    // Flags 0: files only. Returns the number of names.
    int GetFiles(const TString<wchar_t>& wildcard, std::vector<TString<wchar_t>>& names, int flags = 0) const;
    // Flags 0: folders only. Returns the number of names.
    int GetDirectories(const TString<wchar_t>& wildcard, std::vector<TString<wchar_t>>& names, int flags = 0) const;

    const TString<wchar_t>& GetPath() const { return m_strPath; }

private:
    static int List(const TString<wchar_t>& folder, const TString<wchar_t>& wildcard, int flags,
                    std::vector<TString<wchar_t>>& names);

    TString<wchar_t> m_strPath;
};

} // namespace Toolkit
