#include "toolkit/system/ProgramFolders.h"

#include "toolkit/system/PathManager.h"

namespace Toolkit {
namespace ProgramFolders {

namespace {

smart_ptr<PathManager, smart_ptr_policy> Paths()
{
    if (!PathManager::s_pInstance)
        return smart_ptr<PathManager, smart_ptr_policy>();
    return *PathManager::s_pInstance;
}

} // namespace

TString<wchar_t> ApplicationData()
{
    auto paths = Paths();
    return paths ? paths->m_strApplicationDataPath : TString<wchar_t>();
}

TString<wchar_t> Configuration()
{
    auto paths = Paths();
    return paths ? paths->m_strConfigurationPath : TString<wchar_t>();
}

TString<wchar_t> Plugins()
{
    auto paths = Paths();
    return paths ? paths->m_strPluginsPath : TString<wchar_t>();
}

TString<wchar_t> FileIn(const TString<wchar_t>& folder, const TString<wchar_t>& name)
{
    TString<wchar_t> path;
    if (!folder.empty())
        PathManager::AppendPath(path, folder, name);
    return path;
}

} // namespace ProgramFolders
} // namespace Toolkit
