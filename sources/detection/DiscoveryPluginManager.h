// DiscoveryPluginManager: loads the discovery plug-ins ("*Discovery*.plugin"
// in the plug-in folder, entry "GetDiscoveryPlugin") and collects their
// host notification listeners, discoverers and checkers, plug-in by plug-in.
// Its vectors change only while detection is not running (Start and Stop),
// so the discovery thread and the checking pool read them without a lock.
#pragma once

#include "detection/DiscoveryPlugin.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/IPluginLoader.h"
#include "toolkit/core/SmartPtr.h"

#include <vector>

namespace Detection {

class KX_EXPORT DiscoveryPluginLoader : public Toolkit::IPluginLoader<DiscoveryPlugin, int>
{
public:
    DiscoveryPluginLoader(const TString<wchar_t>& pattern, const TString<wchar_t>& entry,
                          const TString<wchar_t>& folder);
    static int c_nDefaultArg;
};

class KX_EXPORT DiscoveryPluginManager
{
public:
    DiscoveryPluginManager();
    ~DiscoveryPluginManager();

    // Loads the plug-ins of the plug-in folder (Toolkit::PathManager; the
    // folder given with SetFolder when not empty) and collects their objects.
    void Load();
    // Releases listeners, checkers, discoverers, then the plug-ins.
    void Unload();
    bool IsLoaded() const { return !m_Plugins.empty(); }

    // Adds one plug-in object and collects its objects (an in-process
    // plug-in: the program's own, or a test's).
    void AddPlugin(DiscoveryPluginPtr plugin);
    // Overrides the plug-in folder; empty: the program's plug-in folder.
    void SetFolder(const TString<wchar_t>& folder) { m_strFolder = folder; }

    std::vector<DiscoveryPluginPtr> m_Plugins;
    std::vector<HostOSNotificationListenerPtr> m_HostListeners;
    std::vector<IDiscovererPtr> m_Discoverers;
    std::vector<ICheckerPtr> m_Checkers;

    static const TString<wchar_t> c_strFilePattern;
    static const TString<wchar_t> c_strEntryPoint;
    static Toolkit::smart_ptr<DiscoveryPluginManager>* s_pInstance;

private:
    TString<wchar_t> m_strFolder;
};

} // namespace Detection
