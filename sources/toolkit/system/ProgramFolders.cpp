/*
 * Looks up PathManager on each call and returns one of its folders, or an empty string without it.
 */
#include "toolkit/system/ProgramFolders.h"

#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"

namespace Toolkit {
namespace ProgramFolders {

TString<wchar_t> ApplicationData()
{
    auto paths = Toolkit::Instance<PathManager>();
    return paths ? paths->m_strApplicationDataPath : TString<wchar_t>();
}

TString<wchar_t> Configuration()
{
    auto paths = Toolkit::Instance<PathManager>();
    return paths ? paths->m_strConfigurationPath : TString<wchar_t>();
}

TString<wchar_t> Plugins()
{
    auto paths = Toolkit::Instance<PathManager>();
    return paths ? paths->m_strPluginsPath : TString<wchar_t>();
}

TString<wchar_t> FileIn(const TString<wchar_t>& folder, const TString<wchar_t>& name)
{
    TString<wchar_t> path;
    // An empty folder leaves `path` empty, so a missing service carries through: FileIn(Plugins(),
    // name) is then empty too, not the bare name.
    if (!folder.empty())
        PathManager::AppendPath(path, folder, name);
    return path;
}

} // namespace ProgramFolders
} // namespace Toolkit
