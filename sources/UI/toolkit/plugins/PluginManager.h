// UIKit::PluginManager: loads the UI plug-ins the common description file
// lists, activates each and keeps those that activate with a descriptor,
// under a key of their own ("101" and the descriptor's name, "102" and the
// next one's, in load order); once all are kept, each loads the templates,
// events and shortcuts of its description. The key is the plug-in's
// identity for its shortcuts and hot keys. Kept plug-ins live until the
// manager goes (at the module's release); a plug-in that is not kept is
// dropped, and its library unloaded, before Load returns.
//
// GUI thread only: Load and Unload come from the application shell, and
// m_plugins changes only inside Load. The singleton is made by the UI
// toolkit's module.
#pragma once

#include "UI/toolkit/plugins/Plugin.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <map>
#include <vector>

namespace UIKit {

class KX_EXPORT PluginManager
{
public:
    typedef std::map<TString<wchar_t>, PluginPtr> Plugins;

    PluginManager();
    ~PluginManager();

    // Loads and activates the plug-ins of the common description file's
    // list from the plug-ins folder (see above).
    void Load();
    // Deactivates every kept plug-in, in key order; they stay kept. A
    // second call before the next Load does nothing: the dashboard's close
    // and the exit path both ask.
    void Unload();
    // True when a kept plug-in has that public name (the descriptor's, else
    // its plug-in name), compared exactly.
    bool IsPluginLoaded(const TString<wchar_t>& name) const;

    // Calls Hotkey(name) on the plug-in the manager in use keeps under the
    // key `plugin` (its exception logged and stopped here); false when
    // there is no manager or no plug-in under the key. The hot-key table's
    // dispatch hook.
    static bool DispatchHotkey(const TString<wchar_t>& plugin, const TString<wchar_t>& name);

    // Key -> plug-in, in key order.
    Plugins m_plugins;

    static Toolkit::smart_ptr<PluginManager, Toolkit::smart_ptr_policy>* s_pInstance;

    PluginManager(const PluginManager&) = delete;
    PluginManager& operator=(const PluginManager&) = delete;

private:
    // Activates each loaded plug-in and keeps the ones that qualify.
    void Register(const std::vector<PluginPtr>& loaded);

    // The kept plug-ins were deactivated since the last Load.
    bool m_bUnloaded = false;
};

} // namespace UIKit
