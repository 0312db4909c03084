#include "UI/plugins/comctrls/settings/ShortcutsSettingItem.h"

#include "UI/plugins/comctrls/settings/SettingItemSupport.h"
#include "UI/plugins/comctrls/settings/ShortcutSettingItem.h"
#include "preferences/AppPreferences.h"
#include "toolkit/core/ILogger.h"

#include <sstream>

namespace UICommonCtrls {

ShortcutsSettingItem::ShortcutsSettingItem(const TString<char>& prefix)
    : UIKit::SettingItem(AppearanceText("LB_SETTINGS_SHORTCUTS"), L"UIKit::ListItemCtrl_", L"UIKit::SettingPanel")
{
    ReadShortcuts(prefix);
}

ShortcutsSettingItem::~ShortcutsSettingItem() {}

void ShortcutsSettingItem::ReadShortcuts(const TString<char>& prefix)
{
    Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>();
    for (unsigned int n = 1;; ++n) {
        std::ostringstream name;
        name << prefix << n;
        Preferences::AppPreferencesPtr section = Preferences::AppPreferences::Open(name.str());
        if (!section) {
            KX_LOG_WARNING("The preferences section '" << name.str() << "' cannot be opened: no further "
                                                        << prefix << " shortcuts are read.");
            return;
        }
        TString<wchar_t> title, link;
        if (!section->Get("TITLE", title))
            return;
        if (!section->Get("LINK", link))
            continue;
        // A title that is a string-table key shows its text.
        const TString<wchar_t> label = appearance ? appearance->GetAddStr(title) : title;
        AddItem(UIKit::SettingItemPtr(new ShortcutSettingItem(label, link)));
    }
}

UIKit::SettingItem* ShortcutsSettingItem::MakeTools()
{
    return new ShortcutsSettingItem("Tool");
}

UIKit::SettingItem* ShortcutsSettingItem::MakeLinks()
{
    return new ShortcutsSettingItem("Link");
}

bool ShortcutsSettingItem::IsVisible()
{
    return !m_vecItems.empty();
}

} // namespace UICommonCtrls
