#include "liveupdate/LiveUpdatePluginManager.h"

#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"

namespace LiveUpdateLib {

Toolkit::smart_ptr<LiveUpdatePluginManager, Toolkit::smart_ptr_policy>* LiveUpdatePluginManager::s_pInstance = nullptr;

int LiveUpdatePluginLoader::c_nDefaultArg = 0;

const TString<wchar_t> LiveUpdatePluginManager::c_strswFilePattern(L"*SW*Upgrader*.plugin");
const TString<wchar_t> LiveUpdatePluginManager::c_strswEntryPoint(L"GetUpgrader");
const TString<wchar_t> LiveUpdatePluginManager::c_strfwFilePattern(L"*FW*Upgrader*.plugin");
const TString<wchar_t> LiveUpdatePluginManager::c_strfwEntryPoint(L"GetUpgrader");

namespace {

// Each loader gets its own copy: the loader writes nothing into it, but it
// takes a reference.
int s_nLoaderArgument = 0;

TString<wchar_t> PluginFolder()
{
    Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>();
    return paths ? paths->m_strPluginsPath : TString<wchar_t>();
}

} // namespace

LiveUpdatePluginLoader::LiveUpdatePluginLoader(const TString<wchar_t>& pattern, const TString<wchar_t>& entry,
                                               const TString<wchar_t>& folder)
    : Toolkit::IPluginLoader<LiveUpdatePlugin, int>(pattern, entry, s_nLoaderArgument, folder)
{
    s_nLoaderArgument = c_nDefaultArg;
}

LiveUpdatePluginManager::LiveUpdatePluginManager() : m_uNextSWId(1), m_uNextFWId(1000) {}

LiveUpdatePluginManager::~LiveUpdatePluginManager()
{
    UnloadSWUpgrader();
    PluginList remaining;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        remaining.swap(m_FWPlugins);
    }
    // The upgraders go here, outside the lock (their destructors may log
    // and leave the download client's list).
}

bool LiveUpdatePluginManager::LoadSWUpgrader()
{
    PluginList old;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        old.swap(m_SWPlugins);
    }
    old.clear();
    LiveUpdatePluginLoader loader(c_strswFilePattern, c_strswEntryPoint, PluginFolder());
    loader.Load();
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const LiveUpdatePluginPtr& plugin : loader.GetResults()) {
        Toolkit::Guarded("LiveUpdatePlugin::SetId", [&] { plugin->SetId(m_uNextSWId); });
        ++m_uNextSWId;
        m_SWPlugins.push_back(plugin);
    }
    return !m_SWPlugins.empty();
}

void LiveUpdatePluginManager::UnloadSWUpgrader()
{
    PluginList old;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        old.swap(m_SWPlugins);
    }
}

LiveUpdatePluginPtr LiveUpdatePluginManager::GetSWFirstPlugin()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SWPlugins.empty() ? LiveUpdatePluginPtr() : m_SWPlugins.front();
}

bool LiveUpdatePluginManager::LoadFWUpgrader(const TString<wchar_t>& manufacturer, unsigned long long imei)
{
    LiveUpdatePluginLoader loader(c_strfwFilePattern, c_strfwEntryPoint, PluginFolder());
    loader.Load();
    if (FindFWUpgrader(manufacturer, imei) != 0)
        return false;
    bool added = false;
    for (const LiveUpdatePluginPtr& plugin : loader.GetResults()) {
        if (manufacturer.empty() || plugin->GetManufacturer() != manufacturer)
            continue;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            plugin->SetId(m_uNextFWId++);
        }
        plugin->AddImei(imei);
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_FWPlugins.push_back(plugin);
        }
        KX_LOG_INFO("Plugin <" << manufacturer << "> loaded successfully.");
        added = true;
    }
    return added;
}

unsigned int LiveUpdatePluginManager::FindFWUpgrader(const TString<wchar_t>& manufacturer, unsigned long long imei)
{
    for (const LiveUpdatePluginPtr& plugin : GetFWPlugins()) {
        if (plugin && plugin->GetManufacturer() == manufacturer && plugin->GetImei() == imei)
            return plugin->GetId();
    }
    return 0;
}

unsigned int LiveUpdatePluginManager::UnloadFWUpgrader(const TString<wchar_t>& manufacturer, unsigned long long imei)
{
    if (manufacturer.empty())
        return 0;
    LiveUpdatePluginPtr removed;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (auto it = m_FWPlugins.begin(); it != m_FWPlugins.end(); ++it) {
            if (*it && (*it)->GetManufacturer() == manufacturer && (*it)->GetImei() == imei) {
                removed = *it;
                m_FWPlugins.erase(it);
                break;
            }
        }
    }
    return removed ? removed->GetId() : 0;
}

LiveUpdatePluginPtr LiveUpdatePluginManager::FindFW(unsigned int id)
{
    for (const LiveUpdatePluginPtr& plugin : GetFWPlugins())
        if (plugin && plugin->GetId() == id)
            return plugin;
    return LiveUpdatePluginPtr();
}

int LiveUpdatePluginManager::FindUIMode(unsigned int id)
{
    LiveUpdatePluginPtr plugin = FindFW(id);
    return plugin ? plugin->GetUIMode() : 0;
}

int LiveUpdatePluginManager::FindManagmentPortsMode(unsigned int id)
{
    LiveUpdatePluginPtr plugin = FindFW(id);
    return plugin ? plugin->GetManagmentPortsMode() : 0;
}

LiveUpdatePluginManager::PluginList LiveUpdatePluginManager::GetSWPlugins()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SWPlugins;
}

LiveUpdatePluginManager::PluginList LiveUpdatePluginManager::GetFWPlugins()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_FWPlugins;
}

LiveUpdatePluginPtr LiveUpdatePluginManager::Find(unsigned int id)
{
    for (const LiveUpdatePluginPtr& plugin : GetSWPlugins())
        if (plugin && plugin->GetId() == id)
            return plugin;
    return FindFW(id);
}

} // namespace LiveUpdateLib
