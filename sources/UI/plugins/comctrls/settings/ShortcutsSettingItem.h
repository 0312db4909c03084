// UICommonCtrls::ShortcutsSettingItem: a group of web shortcuts that the
// installation defines in the preferences store (sections "Tool1",
// "Tool2"... or "Link1"...), one ShortcutSettingItem child each, read once
// at construction. Hidden when it holds none. GUI thread.
#pragma once

#include "UI/toolkit/settings/SettingItem.h"
#include "toolkit/core/TString.h"

namespace UICommonCtrls {

class ShortcutsSettingItem : public UIKit::SettingItem
{
public:
    // `prefix`: "Tool" or "Link".
    explicit ShortcutsSettingItem(const TString<char>& prefix);
    ~ShortcutsSettingItem() override;

    bool IsVisible() override;

    // The two groups of the catalogue: "Tool" and "Link" sections.
    static UIKit::SettingItem* MakeTools();
    static UIKit::SettingItem* MakeLinks();

private:
    // Reads the numbered sections until one has no title or cannot be
    // opened at all (logged: a store that cannot be opened would never
    // show an end).
    void ReadShortcuts(const TString<char>& prefix);
};

} // namespace UICommonCtrls
