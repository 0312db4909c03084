// UIKit::HotkeysManager: the hot keys the UI plug-ins declared, each with
// the key code, the key of the declaring plug-in in the plug-in manager and
// the shortcut's sequence and transition names, in the order they were
// added (equal entries are kept twice; nothing is ever removed).
//
// A key code is the key handler's composition: the key code plus 308 when
// Ctrl was held and 306 when Shift was. Key handlers ask whether a code is a
// given hot key (IsHotkey) or hand it over so that every plug-in that
// declared it receives the hot key's transition name (Find).
//
// Filled while the plug-in manager loads the plug-ins' items, queried by
// key handlers: GUI thread only, no lock. The singleton is made by the UI
// toolkit's module.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <list>

namespace UIKit {

class KX_EXPORT HotKeyEntry
{
public:
    HotKeyEntry(const TString<wchar_t>& plugin, const TString<wchar_t>& sequence, const TString<wchar_t>& transition,
                int code);

    const TString<wchar_t> m_strPlugin;
    const TString<wchar_t> m_strSequence;
    const TString<wchar_t> m_strTransition;
    const int m_nCode;
};

class KX_EXPORT HotkeysManager
{
public:
    HotkeysManager();
    ~HotkeysManager();

    // Appends an entry when the plug-in key, the sequence and the
    // transition are not empty and the code is at least 1.
    void Add(const TString<wchar_t>& plugin, const TString<wchar_t>& sequence, const TString<wchar_t>& transition,
             const int& code);

    // True when an entry has this code, sequence and transition (whichever
    // plug-in declared it).
    bool IsHotkey(const int& code, const TString<wchar_t>& sequence, const TString<wchar_t>& transition);

    // Hands each entry with this code, in order, to its plug-in (Dispatch);
    // `name` ends as the last such entry's transition (empty when none).
    // False when no entry has the code, else the last dispatch's result.
    bool Find(const int& code, TString<wchar_t>& name);

    // Calls Hotkey(name) on the plug-in stored under the key `plugin`
    // through the dispatch hook; false when the hook finds none under it,
    // or when no hook is set.
    bool Dispatch(const TString<wchar_t>& plugin, const TString<wchar_t>& name);

    // Hands a hot key to the plug-in stored under a key; false when there is
    // none. The plug-ins are a layer above this table, so the module sets
    // the hook that reaches them (null: none).
    typedef bool (*DispatchHook)(const TString<wchar_t>& plugin, const TString<wchar_t>& name);
    static void SetDispatchHook(DispatchHook hook);

    static Toolkit::smart_ptr<HotkeysManager, Toolkit::smart_ptr_policy>* s_pInstance;

    HotkeysManager(const HotkeysManager&) = delete;
    HotkeysManager& operator=(const HotkeysManager&) = delete;

private:
    std::list<Toolkit::smart_ptr<HotKeyEntry, Toolkit::smart_ptr_policy>> m_listHotkeys;
    static DispatchHook s_pDispatchHook;
};

} // namespace UIKit
