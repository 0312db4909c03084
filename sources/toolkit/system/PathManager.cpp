#include "toolkit/system/PathManager.h"

#include "toolkit/core/Instance.h"
#include "toolkit/system/internal/PathRules.h"
#include "toolkit/system/internal/PrivateFiles.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <cctype>

namespace Toolkit {

smart_ptr<PathManager, smart_ptr_policy>* PathManager::s_pInstance = nullptr;

const TString<wchar_t> PathManager::c_strConfigurationFolderName(L"config");
const TString<wchar_t> PathManager::c_strRessourcesFolderName(L"ressources");
const TString<wchar_t> PathManager::c_strAppearancesFolderName(L"ressources");
const TString<wchar_t> PathManager::c_strPluginsFolderName(L"plugins");
const TString<wchar_t> PathManager::c_strCacheFolderName(L"cache");

// The build's setting (projects/libs/Toolkit): where the program is
// installed.
#ifndef KX_INSTALL_PREFIX
#define KX_INSTALL_PREFIX "/usr"
#endif

namespace {

TString<wchar_t> Wide(const wxString& s)
{
    return TString<wchar_t>(s.ToStdWstring());
}

wxString Wx(const TString<wchar_t>& s)
{
    return wxString(s.c_str());
}

wchar_t NativeSeparator()
{
    const wxString seps = wxFileName::GetPathSeparators(wxPATH_NATIVE);
    return seps.empty() ? L'/' : static_cast<wchar_t>(seps[0].GetValue());
}

// The separator the program folders hold; the native one before they exist.
wchar_t CurrentSeparator()
{
    smart_ptr<PathManager, smart_ptr_policy> paths = Toolkit::Instance<PathManager>();
    if (paths && !paths->m_strPathSeparator.empty())
        return paths->m_strPathSeparator[0];
    return NativeSeparator();
}

} // namespace

namespace detail {

void SplitExecutablePath(const TString<wchar_t>& exePath, wchar_t separator, const TString<wchar_t>& cwd,
                         TString<wchar_t>& folder, TString<wchar_t>& name)
{
    const size_t pos = exePath.rfind(separator);
    if (pos == TString<wchar_t>::npos) {
        folder = cwd;
        name.clear();
        return;
    }
    name = exePath.substr(pos + 1);
    folder = exePath.substr(0, pos);
    const size_t dot = name.rfind(L'.');
    if (dot != TString<wchar_t>::npos)
        name.erase(dot);
}

TString<wchar_t> MakeInstanceName(const TString<wchar_t>& folder, const TString<wchar_t>& name,
                                  const TString<wchar_t>& user, wchar_t separator)
{
    TString<wchar_t> result;
    for (wchar_t c : folder)
        if (c != separator && c != L':')
            result.push_back(c);
    result += name;
    result += user;
    for (wchar_t& c : result)
        if (c >= 0 && c <= 255)
            c = static_cast<wchar_t>(std::tolower(static_cast<int>(c)));
    return result;
}

TString<wchar_t> JoinPath(const TString<wchar_t>& folder, const TString<wchar_t>& name, wchar_t separator)
{
    if (folder.empty())
        return name;
    TString<wchar_t> result(folder);
    if (result[result.size() - 1] != separator)
        result.push_back(separator);
    result += name;
    return result;
}

} // namespace detail

PathManager::PathManager()
{
    m_strPathSeparator = TString<wchar_t>(1, NativeSeparator());
    const wchar_t sep = m_strPathSeparator[0];

    wxStandardPaths& paths = wxStandardPaths::Get();
    detail::SplitExecutablePath(Wide(paths.GetExecutablePath()), sep, Wide(wxGetCwd()), m_strExecutablePath,
                                m_strExecutableName);
    m_strDocumentsPath = Wide(paths.GetDocumentsDir());

    // Data and resources are looked up under the install prefix wherever
    // the executable lies; the queries above must run before this.
    paths.SetInstallPrefix(Wx(GetInstallPrefix()));

    const TString<wchar_t> sepText(m_strPathSeparator);
    m_strConfigurationPath = Wide(paths.GetDataDir()) + sepText + c_strConfigurationFolderName;
    m_strApplicationRessourcesPath = Wide(paths.GetResourcesDir()) + sepText + c_strRessourcesFolderName;
    m_strApplicationDataPath = Wide(paths.GetUserLocalDataDir()) + sepText + m_strExecutableName;
    m_strAppearancesPath = Wide(paths.GetResourcesDir()) + sepText + c_strAppearancesFolderName;
    RebuildDependentPathes();

    // Profiles and keys live here: readable by the user alone.
    wxFileName::Mkdir(Wx(m_strApplicationDataPath), 0700, wxPATH_MKDIR_FULL);

    m_strInstanceName =
        detail::MakeInstanceName(m_strExecutablePath, m_strExecutableName, Wide(wxGetUserId()), sep);
}

PathManager::~PathManager() {}

void PathManager::SetApplicationDataPath(const TString<wchar_t>& path)
{
    m_strApplicationDataPath = path;
    wxFileName::Mkdir(Wx(path), 0700, wxPATH_MKDIR_FULL);
}

void PathManager::SetApplicationRessourcesPath(const TString<wchar_t>& path)
{
    m_strApplicationRessourcesPath = path;
    RebuildDependentPathes();
}

void PathManager::SetMassStorageDataPath(const TString<wchar_t>& path)
{
    m_strMassStorageDataPath = path;
}

void PathManager::SetCdRomPath(const TString<wchar_t>& path)
{
    m_strCdRomPath = path;
}

void PathManager::RebuildDependentPathes()
{
    m_strPluginsPath = m_strApplicationRessourcesPath + m_strPathSeparator + c_strPluginsFolderName;
}

TString<wchar_t> PathManager::GetTempDir() const
{
    return Wide(wxStandardPaths::Get().GetTempDir());
}

TString<wchar_t> PathManager::GetDataDir() const
{
    return Wide(wxStandardPaths::Get().GetDataDir());
}

TString<wchar_t> PathManager::GetUserLocalDataDir() const
{
    return Wide(wxStandardPaths::Get().GetUserLocalDataDir());
}

TString<wchar_t> PathManager::GetUserTempDir() const
{
    const TString<wchar_t> runtime = detail::GetUserRuntimeDir();
    return runtime.empty() ? GetTempDir() : runtime;
}

TString<wchar_t> PathManager::GetInstallPrefix()
{
    return Wide(wxString::FromUTF8(KX_INSTALL_PREFIX));
}

void PathManager::AppendPath(TString<wchar_t>& path, const TString<wchar_t>& name)
{
    path = detail::JoinPath(path, name, CurrentSeparator());
}

void PathManager::AppendPath(TString<wchar_t>& result, const TString<wchar_t>& folder, const TString<wchar_t>& name)
{
    result = detail::JoinPath(folder, name, CurrentSeparator());
}

void PathManager::SplitPath(const TString<wchar_t>& path, TString<wchar_t>& volume, TString<wchar_t>& folder,
                            TString<wchar_t>& name, TString<wchar_t>& extension)
{
    wxString v, f, n, e;
    wxFileName::SplitPath(Wx(path), &v, &f, &n, &e, wxPATH_NATIVE);
    volume = Wide(v);
    folder = Wide(f);
    name = Wide(n);
    extension = Wide(e);
}

bool PathManager::FileCopy(const TString<wchar_t>& source, const TString<wchar_t>& destination, bool overwrite)
{
    // wxCopyFile would log through wx when the source is missing.
    if (!wxFileExists(Wx(source)))
        return false;
    return wxCopyFile(Wx(source), Wx(destination), overwrite);
}

bool PathManager::FileExists(const TString<wchar_t>& path)
{
    return wxFileExists(Wx(path));
}

bool PathManager::DirExists(const TString<wchar_t>& path)
{
    return wxDirExists(Wx(path));
}

bool PathManager::Exists(const TString<wchar_t>& path)
{
    return DirExists(path) || FileExists(path);
}

} // namespace Toolkit
