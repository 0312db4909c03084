#include "UI/toolkit/plugins/PluginManager.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/ConfDataFile.h"
#include "UI/toolkit/plugins/PluginLoader.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

namespace UIKit {

Toolkit::smart_ptr<PluginManager, Toolkit::smart_ptr_policy>* PluginManager::s_pInstance = nullptr;

namespace {

// The first registration of a load is numbered 101: up to 999 plug-ins,
// the keys sort in registration order.
const int c_nFirstKeyNumber = 101;

// Activation and deactivation are the plug-in's code: an exception counts
// as a refusal and goes no further.
bool ActivatePlugin(const PluginPtr& plugin)
{
    bool accepted = false;
    Toolkit::Guarded("a UI plug-in's activation", [&] { accepted = plugin->Activate(); });
    return accepted;
}

void DeactivatePlugin(const PluginPtr& plugin)
{
    Toolkit::Guarded("a UI plug-in's deactivation", [&] { plugin->Deactivate(); });
}

} // namespace

PluginManager::PluginManager() {}

PluginManager::~PluginManager() {}

void PluginManager::Load()
{
    std::vector<TString<wchar_t>> names;
    if (Toolkit::smart_ptr<ConfDataFile> configuration = Toolkit::Instance<ConfDataFile>())
        names = configuration->GetGipFilterList();
    if (names.empty()) {
        KX_LOG_ERROR("Graphical Interface Plugin filter list is empty! => plugins loading will abort...");
        return;
    }
    PluginParameters parameters(Toolkit::Instance<Appearance>());
    PluginLoader loader(parameters, names);
    if (loader.Load() == 0)
        return;
    Register(loader.GetResults());
}

void PluginManager::Register(const std::vector<PluginPtr>& loaded)
{
    m_bUnloaded = false;
    int number = c_nFirstKeyNumber;
    for (const PluginPtr& plugin : loaded) {
        if (!ActivatePlugin(plugin)) {
            KX_LOG_AS(Toolkit::LogWarning, "Load", "The library '" << plugin->GetPublicName() << "' is not a GraphicalInterfacePlugin!");
            DeactivatePlugin(plugin);
            continue;
        }
        if (!plugin->GetDescriptor()) {
            KX_LOG_AS(Toolkit::LogWarning, "Load", "This library is a GraphicalInterfacePlugin but have'nt a valid interface descriptor!");
            DeactivatePlugin(plugin);
            continue;
        }
        const TString<wchar_t>& name = plugin->GetDescriptor()->m_name;
        KX_LOG_AS(Toolkit::LogInfo, "Load", "Register 'Graphical Interface Plugin' named '" << name << "'.");
        m_plugins[TString<wchar_t>(number++) + name] = plugin;
    }
    for (Plugins::const_iterator it = m_plugins.begin(); it != m_plugins.end(); ++it) {
        if (PluginPtr plugin = it->second)
            Toolkit::Guarded("a UI plug-in's items", [&] { plugin->LoadItems(it->first); });
    }
}

void PluginManager::Unload()
{
    if (m_bUnloaded)
        return;
    m_bUnloaded = true;
    for (Plugins::const_iterator it = m_plugins.begin(); it != m_plugins.end(); ++it) {
        if (it->second)
            DeactivatePlugin(it->second);
    }
}

bool PluginManager::IsPluginLoaded(const TString<wchar_t>& name) const
{
    for (Plugins::const_iterator it = m_plugins.begin(); it != m_plugins.end(); ++it) {
        if (it->second && it->second->GetPublicName() == name)
            return true;
    }
    return false;
}

bool PluginManager::DispatchHotkey(const TString<wchar_t>& plugin, const TString<wchar_t>& name)
{
    Toolkit::smart_ptr<PluginManager> manager = Toolkit::Instance<PluginManager>();
    if (!manager)
        return false;
    Plugins::const_iterator it = manager->m_plugins.find(plugin);
    if (it == manager->m_plugins.end())
        return false;
    // Held for the call: the plug-in's code stays loaded while it runs.
    Toolkit::smart_ptr<Plugin, Toolkit::smart_ptr_policy> target = it->second;
    // A key handler is the edge of the GUI thread's event: a plug-in's
    // exception stops here.
    if (target)
        Toolkit::Guarded("a plug-in's hot key", [&] { target->Hotkey(name); });
    return true;
}

} // namespace UIKit
