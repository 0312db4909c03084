#include "UI/toolkit/HotkeysManager.h"

#include "UI/toolkit/PluginManager.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/Instance.h"

#include <vector>

namespace UIKit {

Toolkit::smart_ptr<HotkeysManager, Toolkit::smart_ptr_policy>* HotkeysManager::s_pInstance = nullptr;

HotKeyEntry::HotKeyEntry(const TString<wchar_t>& plugin, const TString<wchar_t>& sequence,
                         const TString<wchar_t>& transition, int code)
    : m_strPlugin(plugin), m_strSequence(sequence), m_strTransition(transition), m_nCode(code)
{
}

HotkeysManager::HotkeysManager() {}

HotkeysManager::~HotkeysManager() {}

void HotkeysManager::Add(const TString<wchar_t>& plugin, const TString<wchar_t>& sequence,
                         const TString<wchar_t>& transition, const int& code)
{
    if (plugin.empty() || sequence.empty() || transition.empty() || code < 1)
        return;
    m_listHotkeys.push_back(
        Toolkit::smart_ptr<HotKeyEntry, Toolkit::smart_ptr_policy>(new HotKeyEntry(plugin, sequence, transition, code)));
}

bool HotkeysManager::IsHotkey(const int& code, const TString<wchar_t>& sequence, const TString<wchar_t>& transition)
{
    for (const Toolkit::smart_ptr<HotKeyEntry, Toolkit::smart_ptr_policy>& entry : m_listHotkeys) {
        if (entry->m_nCode == code && entry->m_strSequence == sequence && entry->m_strTransition == transition)
            return true;
    }
    return false;
}

bool HotkeysManager::Find(const int& code, TString<wchar_t>& name)
{
    name.clear();
    bool result = false;
    // A copy: a plug-in's Hotkey may reach this manager again.
    const std::list<Toolkit::smart_ptr<HotKeyEntry, Toolkit::smart_ptr_policy>> entries = m_listHotkeys;
    for (const Toolkit::smart_ptr<HotKeyEntry, Toolkit::smart_ptr_policy>& entry : entries) {
        if (entry->m_nCode != code)
            continue;
        result = Dispatch(entry->m_strPlugin, entry->m_strTransition);
        name = entry->m_strTransition;
    }
    return result;
}

bool HotkeysManager::Dispatch(const TString<wchar_t>& plugin, const TString<wchar_t>& name)
{
    Toolkit::smart_ptr<PluginManager> manager = Toolkit::Instance<PluginManager>();
    if (!manager)
        return false;
    PluginManager::Plugins::const_iterator it = manager->m_plugins.find(plugin);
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
