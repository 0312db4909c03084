#include "UI/toolkit/controls/HotkeysManager.h"

namespace UIKit {

Toolkit::smart_ptr<HotkeysManager, Toolkit::smart_ptr_policy>* HotkeysManager::s_pInstance = nullptr;
HotkeysManager::DispatchHook HotkeysManager::s_pDispatchHook = nullptr;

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
    return s_pDispatchHook != nullptr && s_pDispatchHook(plugin, name);
}

void HotkeysManager::SetDispatchHook(DispatchHook hook)
{
    s_pDispatchHook = hook;
}

} // namespace UIKit
