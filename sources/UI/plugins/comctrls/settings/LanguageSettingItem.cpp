#include "UI/plugins/comctrls/settings/LanguageSettingItem.h"

#include "UI/plugins/comctrls/settings/LanguagesSettingItem.h"
#include "UI/plugins/comctrls/settings/SettingItemSupport.h"

namespace UICommonCtrls {

LanguageSettingItem::LanguageSettingItem(const TString<wchar_t>& label, const TString<wchar_t>& culture,
                                         const TString<wchar_t>& currentCulture)
    : UIKit::SettingItem(label, L"UIKit::CheckedListItemCtrl_", L"UIKit::SettingPanel"), m_strCulture(culture),
      m_strCurrentCulture(currentCulture)
{
}

void LanguageSettingItem::ConfigureListItem(UIKit::ListItemCtrl& row)
{
    ShowCheckRow(row, m_strLabel, m_strCulture == m_strCurrentCulture);
}

bool LanguageSettingItem::ManageItemSelection(UIKit::ListItemCtrl&)
{
    if (m_strCulture == m_strCurrentCulture)
        return true;
    Toolkit::smart_ptr<UIKit::MainSettingsController> settings = Toolkit::Instance<UIKit::MainSettingsController>();
    UIKit::SettingItemPtr node = settings ? settings->GetSettingItem(L"CommonCtrls::LanguageSelection")
                                          : UIKit::SettingItemPtr();
    if (LanguagesSettingItem* languages = dynamic_cast<LanguagesSettingItem*>(node.get()))
        languages->SetCurrentCulture(m_strCulture);
    return true;
}

} // namespace UICommonCtrls
