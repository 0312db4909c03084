// UICommonCtrls::LanguageSettingItem: one culture's check row under the
// languages node; checked for the culture in use when the rows were made
// (names compared exactly). Choosing another culture hands it to the node
// ("CommonCtrls::LanguageSelection"). GUI thread.
#pragma once

#include "UI/toolkit/settings/SettingItem.h"
#include "toolkit/core/TString.h"

namespace UICommonCtrls {

class LanguageSettingItem : public UIKit::SettingItem
{
public:
    LanguageSettingItem(const TString<wchar_t>& label, const TString<wchar_t>& culture,
                        const TString<wchar_t>& currentCulture);

    void ConfigureListItem(UIKit::ListItemCtrl& row) override;
    // True in every case: no page opens.
    bool ManageItemSelection(UIKit::ListItemCtrl& row) override;

    const TString<wchar_t>& GetCultureName() const { return m_strCulture; }

private:
    TString<wchar_t> m_strCulture;
    TString<wchar_t> m_strCurrentCulture;
};

} // namespace UICommonCtrls
