// The hand-off of a downloaded application package to the outside
// installer program "UpdateInstaller", which replaces the running program:
// its argument vector (each option and each value one argument, nothing
// quoted or split), and a start that is told whether the installer really
// runs. Both live update plug-ins use it from the GUI thread.
#pragma once

#include "toolkit/core/TString.h"

#include <vector>

namespace UILiveUpdate {

extern const wchar_t* const c_szInstallerName;

struct InstallerCommand
{
    TString<wchar_t> m_strAppName;
    TString<wchar_t> m_strAppFolder;
    TString<wchar_t> m_strDownloadFolder;
    // The package's file name inside the download folder.
    TString<wchar_t> m_strPackage;
    TString<wchar_t> m_strMassStoragePath;
    TString<wchar_t> m_strCdRomPath;
    bool m_bBasicUI = false;
};

// "-apname" name "-appath" folder "-tmppath" folder "-filename" package,
// then "-mspath" path and "-cdpath" path when given, "-basic" when set.
std::vector<TString<wchar_t>> InstallerArguments(const InstallerCommand& command);
// The installer beside the executable.
TString<wchar_t> InstallerPath(const TString<wchar_t>& appFolder);
// The package's extension is "zip" (any case).
bool IsZipPackage(const TString<wchar_t>& package);

struct InstallerStart
{
    bool m_bStarted = false;
    int m_nPid = 0;
    // Why nothing runs, for the log.
    TString<wchar_t> m_strReason;
};

// Starts `installer` with `arguments` once the package at `package` still
// has the SHA-256 `sha256` (hexadecimal, any case) and the installer is a
// regular file (a link is not followed). The child tells a failed exec
// through a close-on-exec pipe, so m_bStarted is true only once the
// installer's program image runs. Does not wait for the installer.
InstallerStart StartInstaller(const TString<wchar_t>& installer, const std::vector<TString<wchar_t>>& arguments,
                              const TString<wchar_t>& package, const TString<wchar_t>& sha256);

} // namespace UILiveUpdate
