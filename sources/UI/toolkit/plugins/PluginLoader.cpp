#include "UI/toolkit/plugins/PluginLoader.h"

#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"

namespace UIKit {

const TString<wchar_t> PluginLoader::c_strEntry(L"GetPlugin");

namespace {

TString<wchar_t> PluginsFolder()
{
    Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>();
    return paths ? paths->m_strPluginsPath : TString<wchar_t>();
}

} // namespace

PluginLoader::PluginLoader(PluginParameters& parameters, const std::vector<TString<wchar_t>>& names)
    : PluginLoader(parameters, names, PluginsFolder())
{
}

PluginLoader::PluginLoader(PluginParameters& parameters, const std::vector<TString<wchar_t>>& names,
                           const TString<wchar_t>& folder)
    : Toolkit::IPluginLoader<Plugin, PluginParameters>(names, c_strEntry, parameters, folder)
{
}

} // namespace UIKit
