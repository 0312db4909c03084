#include "connection/internal/ProgramFolders.h"

#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"

namespace Connection {
namespace detail {

TString<wchar_t> ApplicationDataFolder()
{
    auto paths = Toolkit::Instance<Toolkit::PathManager>();
    return paths ? paths->m_strApplicationDataPath : TString<wchar_t>();
}

TString<wchar_t> ConfigurationFolder()
{
    auto paths = Toolkit::Instance<Toolkit::PathManager>();
    return paths ? paths->m_strConfigurationPath : TString<wchar_t>();
}

TString<wchar_t> PluginsFolder()
{
    auto paths = Toolkit::Instance<Toolkit::PathManager>();
    return paths ? paths->m_strPluginsPath : TString<wchar_t>();
}

} // namespace detail
} // namespace Connection
