#include "UI/plugins/liveupdate/common/Installer.h"

#include "toolkit/core/UTF8.h"
#include "toolkit/system/PathManager.h"
#include "webclient/FileDigest.h"
#include "webclient/ServerNames.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <wctype.h>

namespace UILiveUpdate {

const wchar_t* const c_szInstallerName = L"UpdateInstaller";

namespace {

std::string Narrow(const TString<wchar_t>& text)
{
    return Toolkit::UTF8::ToUTF8(text).c_str();
}

TString<wchar_t> Lower(const TString<wchar_t>& text)
{
    std::wstring out(text.c_str());
    for (wchar_t& c : out)
        c = static_cast<wchar_t>(towlower(c));
    return TString<wchar_t>(out.c_str());
}

TString<wchar_t> ErrorText(const char* what, int error)
{
    return Toolkit::UTF8::ToUNICODE(TString<char>((std::string(what) + ": " + std::strerror(error)).c_str()));
}

// Forks and execs; the child writes its errno into the pipe when exec
// fails, and the pipe closes unread on success.
InstallerStart Launch(const std::string& program, const std::vector<std::string>& arguments)
{
    InstallerStart result;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        result.m_strReason = ErrorText("pipe", errno);
        return result;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        const int error = errno;
        close(fds[0]);
        close(fds[1]);
        result.m_strReason = ErrorText("fork", error);
        return result;
    }
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        close(fds[0]);
        execv(program.c_str(), argv.data());
        const int error = errno;
        ssize_t ignored = write(fds[1], &error, sizeof(error));
        (void)ignored;
        _exit(127);
    }
    close(fds[1]);
    int error = 0;
    ssize_t n;
    do
        n = read(fds[0], &error, sizeof(error));
    while (n < 0 && errno == EINTR);
    close(fds[0]);
    if (n == static_cast<ssize_t>(sizeof(error))) {
        result.m_strReason = ErrorText("exec", error);
        return result;
    }
    result.m_bStarted = true;
    result.m_nPid = pid;
    return result;
}

} // namespace

std::vector<TString<wchar_t>> InstallerArguments(const InstallerCommand& command)
{
    std::vector<TString<wchar_t>> args = {L"-apname",   command.m_strAppName,        L"-appath",
                                          command.m_strAppFolder, L"-tmppath", command.m_strDownloadFolder,
                                          L"-filename", command.m_strPackage};
    if (!command.m_strMassStoragePath.empty()) {
        args.push_back(L"-mspath");
        args.push_back(command.m_strMassStoragePath);
    }
    if (!command.m_strCdRomPath.empty()) {
        args.push_back(L"-cdpath");
        args.push_back(command.m_strCdRomPath);
    }
    if (command.m_bBasicUI)
        args.push_back(L"-basic");
    return args;
}

TString<wchar_t> InstallerPath(const TString<wchar_t>& appFolder)
{
    TString<wchar_t> path;
    Toolkit::PathManager::AppendPath(path, appFolder, c_szInstallerName);
    return path;
}

bool IsZipPackage(const TString<wchar_t>& package)
{
    TString<wchar_t> volume, folder, name, extension;
    Toolkit::PathManager::SplitPath(package, volume, folder, name, extension);
    return Lower(extension) == TString<wchar_t>(L"zip");
}

InstallerStart StartInstaller(const TString<wchar_t>& installer, const std::vector<TString<wchar_t>>& arguments,
                              const TString<wchar_t>& package, const TString<wchar_t>& sha256)
{
    InstallerStart result;
    if (!WebClient::IsSha256Text(sha256)) {
        result.m_strReason = L"no SHA-256 known for the package";
        return result;
    }
    WebClient::FileDigest digest;
    if (!digest.ReadFile(package)) {
        result.m_strReason = L"the package cannot be read";
        return result;
    }
    if (Lower(digest.Sha256Hex()) != Lower(sha256)) {
        result.m_strReason = L"the package's SHA-256 does not match";
        return result;
    }
    const std::string program = Narrow(installer);
    struct stat st;
    if (lstat(program.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result.m_strReason = L"the installer is not a regular file";
        return result;
    }
    std::vector<std::string> narrow;
    for (const TString<wchar_t>& a : arguments)
        narrow.push_back(Narrow(a));
    return Launch(program, narrow);
}

} // namespace UILiveUpdate
