// The program folders of a test: a fresh system test environment (HOME and
// TMPDIR in temporary folders) with a configuration folder, a private user
// data folder (0700) and a plug-in folder, installed as the path service's
// singleton for the life of the scope.
#pragma once

#include "support/SingletonScope.h"
#include "support/SystemTestEnvironment.h"

#include "toolkit/system/PathManager.h"

#include <string>

namespace kxtest {

class ProgramFoldersScope
{
public:
    // `plugins`: the plug-in folder; a fresh empty one when empty.
    explicit ProgramFoldersScope(const std::string& plugins = std::string());

    std::string Config() const { return m_Env.Tmp().File("config"); }
    std::string User() const { return m_Env.Tmp().File("user"); }
    std::string Plugins() const { return m_strPlugins; }
    std::string ConfigFile(const std::string& name) const { return Config() + "/" + name; }
    std::string UserFile(const std::string& name) const { return User() + "/" + name; }
    SystemTestEnvironment& Environment() { return m_Env; }
    Toolkit::PathManager& Paths() { return *m_Paths; }

    ProgramFoldersScope(const ProgramFoldersScope&) = delete;
    ProgramFoldersScope& operator=(const ProgramFoldersScope&) = delete;

private:
    SystemTestEnvironment m_Env;
    std::string m_strPlugins;
    SingletonScope<Toolkit::PathManager> m_Paths;
};

} // namespace kxtest
