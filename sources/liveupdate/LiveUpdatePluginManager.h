// LiveUpdatePluginManager: the upgrader plug-ins of the running program:
// the software upgrader(s) loaded when live update starts, a firmware
// upgrader per modem whose device setting "FirmwarePlugin" names one, ids
// given once and never reused (software from 1, firmware from 1000).
//
// The lists live under the manager's own lock: the controller changes them
// from the GUI thread and the device event thread while the worker threads
// read them, so every reader gets a copy (GetSWPlugins, GetFWPlugins) and
// calls the upgraders outside the lock; an upgrader stays alive as long as
// a copy holds it. Loading (opening plug-in files) runs outside the lock.
//
// One object, held in s_pInstance; the controller makes and drops it.
#pragma once

#include "liveupdate/LiveUpdatePlugin.h"

#include "toolkit/core/Export.h"
#include "toolkit/core/IPluginLoader.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <mutex>
#include <vector>

namespace LiveUpdateLib {

class KX_EXPORT LiveUpdatePluginLoader : public Toolkit::IPluginLoader<LiveUpdatePlugin, int>
{
public:
    LiveUpdatePluginLoader(const TString<wchar_t>& pattern, const TString<wchar_t>& entry,
                           const TString<wchar_t>& folder);
    static int c_nDefaultArg;
};

class KX_EXPORT LiveUpdatePluginManager
{
public:
    typedef std::vector<LiveUpdatePluginPtr> PluginList;

    static const TString<wchar_t> c_strswFilePattern;
    static const TString<wchar_t> c_strswEntryPoint;
    static const TString<wchar_t> c_strfwFilePattern;
    static const TString<wchar_t> c_strfwEntryPoint;

    LiveUpdatePluginManager();
    ~LiveUpdatePluginManager();

    bool LoadSWUpgrader();
    void UnloadSWUpgrader();
    LiveUpdatePluginPtr GetSWFirstPlugin();
    // True only when an upgrader newly takes the device on.
    bool LoadFWUpgrader(const TString<wchar_t>& manufacturer, unsigned long long imei);
    unsigned int FindFWUpgrader(const TString<wchar_t>& manufacturer, unsigned long long imei);
    unsigned int UnloadFWUpgrader(const TString<wchar_t>& manufacturer, unsigned long long imei);
    int FindUIMode(unsigned int id);
    int FindManagmentPortsMode(unsigned int id);

    // Copies of the lists, in load order.
    PluginList GetSWPlugins();
    PluginList GetFWPlugins();
    // The upgrader with this id in either list (software first); empty
    // when none.
    LiveUpdatePluginPtr Find(unsigned int id);

    static Toolkit::smart_ptr<LiveUpdatePluginManager, Toolkit::smart_ptr_policy>* s_pInstance;

    LiveUpdatePluginManager(const LiveUpdatePluginManager&) = delete;
    LiveUpdatePluginManager& operator=(const LiveUpdatePluginManager&) = delete;

private:
    LiveUpdatePluginPtr FindFW(unsigned int id);

    std::mutex m_Mutex;
    PluginList m_SWPlugins;
    PluginList m_FWPlugins;
    unsigned int m_uNextSWId;
    unsigned int m_uNextFWId;
};

} // namespace LiveUpdateLib
