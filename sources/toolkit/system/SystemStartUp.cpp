#include "toolkit/system/SystemStartUp.h"

#include "toolkit/core/Instance.h"
#include "toolkit/system/Directory.h"
#include "toolkit/data/FFile.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/system/PathManager.h"

#include <wx/stdpaths.h>

namespace Toolkit {

namespace {

TString<wchar_t> ExecutableName()
{
    smart_ptr<PathManager, smart_ptr_policy> paths = Toolkit::Instance<PathManager>();
    return paths ? paths->m_strExecutableName : TString<wchar_t>();
}

} // namespace

TString<wchar_t> SystemStartUp::GetAutoStartFolder()
{
    TString<wchar_t> folder;
    PathManager::AppendPath(folder, TString<wchar_t>(wxStandardPaths::Get().GetUserConfigDir().ToStdWstring()),
                            L".config/autostart");
    return folder;
}

TString<wchar_t> SystemStartUp::GetEntryPath()
{
    TString<wchar_t> path;
    PathManager::AppendPath(path, GetAutoStartFolder(), ExecutableName() + L".desktop");
    return path;
}

bool SystemStartUp::IsAutoStart() const
{
    const TString<wchar_t> path = GetEntryPath();
    const bool result = PathManager::FileExists(path);
    KX_LOG_INFO("SystemStartUp::IsAutoStart( " << path << " )=" << (result ? 1 : 0));
    return result;
}

void SystemStartUp::SetAutoStart(bool enable)
{
    const TString<wchar_t> folder = GetAutoStartFolder();
    if (!Directory::Exist(folder))
        Directory::Create(folder);
    KX_LOG_INFO("SetAutoStart: Directory exists: " << (Directory::Exist(folder) ? 1 : 0));

    const TString<wchar_t> path = GetEntryPath();
    if (PathManager::FileExists(path)) {
        const bool removed = Directory::RemoveFile(path);
        KX_LOG_INFO("File " << path << " removed:" << (removed ? 1 : 0));
    }
    if (!enable)
        return;

    FFile file;
    if (!file.Open(path, L"w")) {
        KX_LOG_INFO("Error when opening " << path);
        return;
    }
    const TString<wchar_t> name = ExecutableName();
    file.Write(L"[Desktop Entry]\nName=" + name + L"\nType=Application\nExec=" + PathManager::GetInstallPrefix() +
               L"/bin/" + name + L"\n");
    file.Flush();
    file.Close();
}

} // namespace Toolkit
