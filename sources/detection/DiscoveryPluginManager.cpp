#include "detection/DiscoveryPluginManager.h"

#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"

namespace Detection {

const TString<wchar_t> DiscoveryPluginManager::c_strFilePattern(L"*Discovery*.plugin");
const TString<wchar_t> DiscoveryPluginManager::c_strEntryPoint(L"GetDiscoveryPlugin");
Toolkit::smart_ptr<DiscoveryPluginManager>* DiscoveryPluginManager::s_pInstance = nullptr;
int DiscoveryPluginLoader::c_nDefaultArg = 0;

DiscoveryPluginLoader::DiscoveryPluginLoader(const TString<wchar_t>& pattern, const TString<wchar_t>& entry,
                                             const TString<wchar_t>& folder)
    : Toolkit::IPluginLoader<DiscoveryPlugin, int>(pattern, entry, c_nDefaultArg, folder)
{
}

DiscoveryPluginManager::DiscoveryPluginManager() {}

DiscoveryPluginManager::~DiscoveryPluginManager()
{
    Unload();
}

void DiscoveryPluginManager::Load()
{
    Unload();
    TString<wchar_t> folder = m_strFolder;
    Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>();
    if (folder.empty() && paths)
        folder = paths->m_strPluginsPath;
    if (folder.empty())
        return;
    DiscoveryPluginLoader loader(c_strFilePattern, c_strEntryPoint, folder);
    loader.Load();
    for (const DiscoveryPluginPtr& plugin : loader.GetResults())
        AddPlugin(plugin);
}

void DiscoveryPluginManager::AddPlugin(DiscoveryPluginPtr plugin)
{
    if (!plugin)
        return;
    m_Plugins.push_back(plugin);
    plugin->GetHostNotificationListeners(m_HostListeners);
    plugin->GetDiscoverers(m_Discoverers);
    plugin->GetCheckers(m_Checkers);
}

void DiscoveryPluginManager::Unload()
{
    m_HostListeners.clear();
    m_Checkers.clear();
    m_Discoverers.clear();
    m_Plugins.clear();
}

} // namespace Detection
