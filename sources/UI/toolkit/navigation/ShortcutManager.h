// UIKit::ShortcutManager: the shortcuts the UI plug-ins declare in the
// "Shortcuts" elements of their descriptions, by sequence and state, in
// load order; every shortcut is kept, whatever its id. A shortcut with a
// hot key (a key code of at least 1, a sequence and a transition) is also
// handed to the hot-keys manager with the key of the plug-in that declared
// it.
//
// Filled by the plug-in manager while it loads the plug-ins' items, read by
// key handlers afterwards: GUI thread only, no lock. The singleton is made
// by the UI toolkit's module.
#pragma once

#include "UI/toolkit/navigation/EventTable.h"
#include "UI/toolkit/xml/XMLNode.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace UIKit {

class KX_EXPORT ShortcutManager
{
public:
    // The shortcuts of one state, in load order.
    typedef EventTable::Descriptors ShortcutDescriptors;
    // State name -> its shortcuts.
    typedef EventTable::StateDescriptors SequenceStateShortcuts;

    ShortcutManager();
    ~ShortcutManager();

    // Adds the "Shortcut" children of one "Shortcuts" element declared by
    // the plug-in registered under `key`.
    void Load(Toolkit::smart_ptr<XMLNode> node, const TString<wchar_t>& key);

    // The shortcuts of that state in that sequence; empty when none.
    Toolkit::smart_ptr<ShortcutDescriptors, Toolkit::smart_ptr_policy> Get(const TString<wchar_t>& sequence,
                                                                         const TString<wchar_t>& state) const;
    // The first of them whose id is `id`; empty when there is none.
    EventDescriptorPtr Get(const TString<wchar_t>& sequence, const TString<wchar_t>& state, int id) const;

    // The key code a hot key text gives: a decimal read that skips leading
    // blanks and stops at the first character that cannot continue the
    // number; 0 when the text does not begin with one.
    static int ReadKeyCode(const TString<wchar_t>& text);

    static Toolkit::smart_ptr<ShortcutManager, Toolkit::smart_ptr_policy>* s_pInstance;

    ShortcutManager(const ShortcutManager&) = delete;
    ShortcutManager& operator=(const ShortcutManager&) = delete;

private:
    EventTable m_Table;
};

} // namespace UIKit
