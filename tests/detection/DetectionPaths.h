// Folders of the build that the detection tests use: the environment's when
// set (ctest), else the ones this build wrote.
#pragma once

#include "toolkit/core/UTF8.h"

#include <cstdlib>
#include <string>

namespace kxtest {

inline std::string EnvOr(const char* name, const char* fallback)
{
    const char* v = std::getenv(name);
    return (v && *v) ? v : fallback;
}

inline std::string PluginDir()
{
    return EnvOr("KX_PLUGIN_DIR", KX_BUILT_PLUGIN_DIR);
}

inline std::string ConfigDir()
{
    return EnvOr("KX_CONFIG_DIR", KX_BUILT_CONFIG_DIR);
}

inline std::wstring SampleDevicesDb()
{
    return Toolkit::UTF8::ToUNICODE(ConfigDir() + "/devicesParameters.db");
}

} // namespace kxtest
