/*
 * Creates the folders on disk, then points the path service at them.
 */
#include "support/ProgramFoldersScope.h"

#include "toolkit/core/UTF8.h"

#include <sys/stat.h>

namespace kxtest {

// Relies on m_Env being declared before m_strPlugins, whose default lies in its temporary folder.
ProgramFoldersScope::ProgramFoldersScope(const std::string& plugins)
    : m_strPlugins(plugins.empty() ? m_Env.Tmp().File("plugins") : plugins), m_Paths(new Toolkit::PathManager)
{
    ::mkdir(Config().c_str(), 0755);
    ::mkdir(User().c_str(), 0700);
    // A folder named by the caller is not created here.
    if (plugins.empty())
        ::mkdir(m_strPlugins.c_str(), 0755);
    m_Paths->m_strConfigurationPath = Toolkit::UTF8::ToUNICODE(Config());
    m_Paths->m_strApplicationDataPath = Toolkit::UTF8::ToUNICODE(User());
    m_Paths->m_strPluginsPath = Toolkit::UTF8::ToUNICODE(m_strPlugins);
}

} // namespace kxtest
