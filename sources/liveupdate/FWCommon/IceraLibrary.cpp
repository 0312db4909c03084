#include "liveupdate/FWCommon/IceraLibrary.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/Directory.h"
#include "toolkit/system/PathManager.h"

#include <vector>

namespace FWCommon {

namespace {

typedef void (*CheckFirmwareVersionFunction)(const char*, char*);
typedef int (*UpdaterFunction)(const char*, const char*, int, int, int, int, int, int, int);
typedef void (*ProgressFunction)(int*, int*);
typedef void (*VerboseLevelFunction)(int);
typedef void (*LogToFileFunction)(const char*);

template <class F>
F Entry(const Toolkit::DynamicLibrary& library, const wchar_t* name)
{
    return reinterpret_cast<F>(library.GetSymbol(name));
}

} // namespace

TString<char> IceraCandidates(const TString<wchar_t>& folder)
{
    std::vector<TString<wchar_t>> names;
    TString<wchar_t> listed = folder;
    if (listed.empty() || listed.back() != L'/')
        listed += L"/";
    Toolkit::Directory::EnumFilePaths(names, listed, L"*.*");
    TString<char> files;
    for (const TString<wchar_t>& name : names) {
        TString<wchar_t> path;
        Toolkit::PathManager::AppendPath(path, folder, name);
        if (!files.empty())
            files += ";";
        files += Toolkit::UTF8::ToUTF8(path);
    }
    return files;
}

bool IceraChooseFirmware(const Toolkit::DynamicLibrary& library, const TString<char>& identity,
                         const TString<char>& candidates, TString<char>& chosen)
{
    chosen.clear();
    auto check = Entry<CheckFirmwareVersionFunction>(library, L"CheckFirmwareVersion");
    if (!check)
        return false;
    // The library writes its answer in place, never past the list's length.
    std::vector<char> buffer(candidates.begin(), candidates.end());
    buffer.push_back('\0');
    check(identity.c_str(), buffer.data());
    buffer.back() = '\0';
    chosen = TString<char>(buffer.data());
    return true;
}

bool IceraEnableLog(const Toolkit::DynamicLibrary& library)
{
    auto verbose = Entry<VerboseLevelFunction>(library, L"VerboseLevel");
    auto logToFile = Entry<LogToFileFunction>(library, L"UpdaterLogToFile");
    if (!verbose || !logToFile) {
        KX_LOG_INFO("pSetVerboseLevel or pUpdaterLogToFile not available");
        return false;
    }
    auto paths = Toolkit::Instance<Toolkit::PathManager>();
    const TString<wchar_t> folder = paths ? paths->GetUserTempDir() : TString<wchar_t>();
    if (folder.empty() || folder == paths->GetTempDir()) {
        KX_LOG_WARNING("No private folder for the updater's log: it writes none");
        return false;
    }
    TString<wchar_t> path;
    Toolkit::PathManager::AppendPath(path, folder, L"IceraUpdater.log");
    logToFile(Toolkit::UTF8::ToUTF8(path).c_str());
    verbose(2);
    KX_LOG_INFO("Updater log: " << path);
    return true;
}

bool IceraRunUpdater(const Toolkit::DynamicLibrary& library, const TString<char>& files, const TString<char>& port,
                     int& result)
{
    auto updater = Entry<UpdaterFunction>(library, L"Updater");
    if (!updater)
        updater = Entry<UpdaterFunction>(library, L"IceraUpdater");
    if (!updater) {
        KX_LOG_INFO("Updater or IceraUpdater not found");
        return false;
    }
    result = updater(files.c_str(), port.c_str(), 0, 0, 0, 1, 2, 0, 0);
    return true;
}

bool IceraProgress(const Toolkit::DynamicLibrary& library, int& step, int& percent)
{
    auto progress = Entry<ProgressFunction>(library, L"Progress");
    if (!progress)
        return false;
    progress(&step, &percent);
    return true;
}

} // namespace FWCommon
