#include "connection/internal/ProgramFolders.h"

#include "toolkit/system/PathManager.h"

namespace Connection {
namespace detail {

namespace {

Toolkit::smart_ptr<Toolkit::PathManager, Toolkit::smart_ptr_policy> Paths()
{
    if (!Toolkit::PathManager::s_pInstance)
        return Toolkit::smart_ptr<Toolkit::PathManager, Toolkit::smart_ptr_policy>();
    return *Toolkit::PathManager::s_pInstance;
}

} // namespace

TString<wchar_t> ApplicationDataFolder()
{
    auto paths = Paths();
    return paths ? paths->m_strApplicationDataPath : TString<wchar_t>();
}

TString<wchar_t> ConfigurationFolder()
{
    auto paths = Paths();
    return paths ? paths->m_strConfigurationPath : TString<wchar_t>();
}

TString<wchar_t> PluginsFolder()
{
    auto paths = Paths();
    return paths ? paths->m_strPluginsPath : TString<wchar_t>();
}

} // namespace detail
} // namespace Connection
