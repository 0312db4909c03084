/*
 * Wraps wx's file functions to test and create folders, delete a file and list names. An object
 * holds just a path, and the three listing methods all go through List, differing in folder and
 * flags. Failure comes back as false, or as 0 with an empty list.
 */
#include "toolkit/system/Directory.h"

#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace Toolkit {

namespace {

const int c_nFilesOnly = wxDIR_FILES;
const int c_nFoldersOnly = wxDIR_DIRS;
const int c_nFilesAndFolders = wxDIR_FILES | wxDIR_DIRS;

TString<wchar_t> Separator()
{
    // The separator set in PathManager wins; wx's native one serves when there is no manager or
    // its text is empty.
    smart_ptr<PathManager, smart_ptr_policy> paths = Toolkit::Instance<PathManager>();
    if (paths && !paths->m_strPathSeparator.empty())
        return paths->m_strPathSeparator.substr(0, 1);
    return TString<wchar_t>(1, static_cast<wchar_t>(wxFileName::GetPathSeparator().GetValue()));
}

} // namespace

Directory::Directory(const TString<wchar_t>& path) : m_strPath(path)
{
    // An empty path stands for the manager's m_strExecutablePath; without a manager it stays
    // empty.
    if (m_strPath.empty()) {
        smart_ptr<PathManager, smart_ptr_policy> paths = Toolkit::Instance<PathManager>();
        if (paths)
            m_strPath = paths->m_strExecutablePath;
    }
}

bool Directory::Exist(const TString<wchar_t>& path)
{
    return wxDirExists(wxString(path.c_str()));
}

bool Directory::Create(const TString<wchar_t>& path)
{
    if (path.empty())
        return false;
    const TString<wchar_t> sep = Separator();
    TString<wchar_t> folder(path);
    // size() - 1 relies on the empty check above. With "/" as separator, "a" becomes "a/" and "a/"
    // stays as it is.
    if (folder.compare(folder.size() - 1, 1, sep) != 0)
        folder += sep;
    // wxPATH_MKDIR_FULL creates missing parents too and counts an existing folder as success.
    return wxFileName::Mkdir(wxString(folder.c_str()), 0777, wxPATH_MKDIR_FULL);
}

bool Directory::RemoveFile(const TString<wchar_t>& path)
{
    // A missing file is an answer (false), not something for the log.
    wxLogNull quiet;
    return wxRemoveFile(wxString(path.c_str()));
}

int Directory::EnumFilePaths(std::vector<TString<wchar_t>>& names, const TString<wchar_t>& folder,
                             const TString<wchar_t>& wildcard)
{
    return List(folder, wildcard, c_nFilesAndFolders, names);
}

int Directory::GetFiles(const TString<wchar_t>& wildcard, std::vector<TString<wchar_t>>& names, int flags) const
{
    // Flags given by the caller replace the default instead of adding to it, so listing hidden
    // files takes wxDIR_FILES | wxDIR_HIDDEN.
    return List(m_strPath, wildcard, flags ? flags : c_nFilesOnly, names);
}

int Directory::GetDirectories(const TString<wchar_t>& wildcard, std::vector<TString<wchar_t>>& names,
                              int flags) const
{
    return List(m_strPath, wildcard, flags ? flags : c_nFoldersOnly, names);
}

int Directory::List(const TString<wchar_t>& folder, const TString<wchar_t>& wildcard, int flags,
                    std::vector<TString<wchar_t>>& names)
{
    // Cleared before any return, so a failed listing never leaves old names behind.
    names.clear();
    const wxString path(folder.c_str());
    // wxDir logs an error for a missing folder; for us that is an empty list.
    if (!wxDirExists(path))
        return 0;
    // Has to exist before wxDir is built, since opening a folder that cannot be read logs an error
    // as well.
    wxLogNull quiet;
    wxDir dir(path);
    if (!dir.IsOpened())
        return 0;
    wxString name;
    // wxDir yields bare names without the folder, does not go into subfolders and promises no
    // order. An empty wildcard matches everything.
    for (bool more = dir.GetFirst(&name, wxString(wildcard.c_str()), flags); more; more = dir.GetNext(&name))
        names.push_back(TString<wchar_t>(name.ToStdWstring()));
    return static_cast<int>(names.size());
}

} // namespace Toolkit
