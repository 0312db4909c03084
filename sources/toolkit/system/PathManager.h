// PathManager: where the program's files live. The constructor derives
// every folder once from wxWidgets' standard paths (wxWidgets must be
// initialised); the application shell then applies its command-line
// overrides through the setters on its start-up thread. After that the
// members are only read, from any thread, without a lock.
//
// The static helpers keep no state; the two AppendPath read the separator
// from the singleton (a slash when there is none).
//
// The singleton (s_pInstance) is created and dropped by the toolkit's
// module.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace Toolkit {

class KX_EXPORT PathManager
{
public:
    PathManager();
    ~PathManager();

    // Sets the user data folder and creates it with its parents (mode 0777
    // under the umask); a failed creation is ignored.
    void SetApplicationDataPath(const TString<wchar_t>& path);
    // Sets the resources folder and derives the plug-ins folder from it;
    // the appearances folder stays.
    void SetApplicationRessourcesPath(const TString<wchar_t>& path);
    void SetMassStorageDataPath(const TString<wchar_t>& path);
    void SetCdRomPath(const TString<wchar_t>& path);
    // Plug-ins folder = resources folder, separator, "plugins".
    void RebuildDependentPathes();

    // wxWidgets' standard folders, asked at every call.
    TString<wchar_t> GetTempDir() const;
    TString<wchar_t> GetDataDir() const;
    TString<wchar_t> GetUserLocalDataDir() const;
    // The folder for this user's own run-time files (log, single-instance
    // lock, IPC socket): the desktop's private runtime folder when it
    // provides one, else GetTempDir().
    TString<wchar_t> GetUserTempDir() const;

    // The install prefix the program's data and resources folders lie
    // under ("/usr" unless the build was configured with another one): the
    // program's folder is <prefix>/share/<application name>, its executable
    // <prefix>/bin/<executable name>.
    static TString<wchar_t> GetInstallPrefix();

    // Appends `name` to `path` with one separator between them (none added
    // when `path` is empty or already ends with one).
    static void AppendPath(TString<wchar_t>& path, const TString<wchar_t>& name);
    static void AppendPath(TString<wchar_t>& result, const TString<wchar_t>& folder, const TString<wchar_t>& name);
    // The parts as wxFileName gives them; the extension without its dot.
    static void SplitPath(const TString<wchar_t>& path, TString<wchar_t>& volume, TString<wchar_t>& folder,
                          TString<wchar_t>& name, TString<wchar_t>& extension);
    // False when the copy failed, or the destination exists and
    // `overwrite` is false.
    static bool FileCopy(const TString<wchar_t>& source, const TString<wchar_t>& destination, bool overwrite);
    static bool FileExists(const TString<wchar_t>& path);
    static bool DirExists(const TString<wchar_t>& path);
    // A folder or a file exists at the path.
    static bool Exists(const TString<wchar_t>& path);

    TString<wchar_t> m_strExecutableName;
    TString<wchar_t> m_strConfigurationPath;
    TString<wchar_t> m_strApplicationDataPath;
    TString<wchar_t> m_strExecutablePath;
    TString<wchar_t> m_strApplicationRessourcesPath;
    TString<wchar_t> m_strAppearancesPath;
    TString<wchar_t> m_strPluginsPath;
    TString<wchar_t> m_strDocumentsPath;
    TString<wchar_t> m_strPathSeparator;
    TString<wchar_t> m_strMassStorageDataPath;
    TString<wchar_t> m_strInstanceName;
    TString<wchar_t> m_strCdRomPath;

    static const TString<wchar_t> c_strConfigurationFolderName;
    static const TString<wchar_t> c_strRessourcesFolderName;
    static const TString<wchar_t> c_strAppearancesFolderName;
    static const TString<wchar_t> c_strPluginsFolderName;
    static const TString<wchar_t> c_strCacheFolderName;

    static smart_ptr<PathManager, smart_ptr_policy>* s_pInstance;

    PathManager(const PathManager&) = delete;
    PathManager& operator=(const PathManager&) = delete;
};

} // namespace Toolkit
