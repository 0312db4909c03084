#include "UI/toolkit/navigation/ShortcutManager.h"

#include "UI/toolkit/controls/HotkeysManager.h"
#include "toolkit/core/Instance.h"

#include <climits>
#include <cwctype>

namespace UIKit {

Toolkit::smart_ptr<ShortcutManager, Toolkit::smart_ptr_policy>* ShortcutManager::s_pInstance = nullptr;

ShortcutManager::ShortcutManager() {}

ShortcutManager::~ShortcutManager() {}

void ShortcutManager::Load(Toolkit::smart_ptr<XMLNode> node, const TString<wchar_t>& key)
{
    Toolkit::smart_ptr<HotkeysManager> hotkeys = Toolkit::Instance<HotkeysManager>();
    m_Table.Load(node, "Shortcut", [&](const EventDescriptorPtr& shortcut) {
        if (hotkeys && !shortcut->m_hotkey.empty() && !shortcut->m_sequence.empty() &&
            !shortcut->m_transition.empty()) {
            const int code = ReadKeyCode(shortcut->m_hotkey);
            hotkeys->Add(key, shortcut->m_sequence, shortcut->m_transition, code);
        }
        return true;
    });
}

Toolkit::smart_ptr<ShortcutManager::ShortcutDescriptors, Toolkit::smart_ptr_policy>
ShortcutManager::Get(const TString<wchar_t>& sequence, const TString<wchar_t>& state) const
{
    return m_Table.Get(sequence, state);
}

EventDescriptorPtr ShortcutManager::Get(const TString<wchar_t>& sequence, const TString<wchar_t>& state, int id) const
{
    return m_Table.Get(sequence, state, id);
}

int ShortcutManager::ReadKeyCode(const TString<wchar_t>& text)
{
    size_t at = 0;
    while (at < text.size() && std::iswspace(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) {
        negative = text[at] == L'-';
        ++at;
    }
    long long value = 0;
    bool digits = false;
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
        digits = true;
        // A code out of range is no key: it reads as 0, like a failed read.
        value = value * 10 + (text[at] - L'0');
        if (value > INT_MAX)
            return 0;
    }
    if (!digits)
        return 0;
    return static_cast<int>(negative ? -value : value);
}

} // namespace UIKit
