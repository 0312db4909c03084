#include "UI/plugins/comctrls/about/LabeledAboutSettingItem.h"

#include "UI/plugins/comctrls/settings/SettingItemSupport.h"
#include "UI/toolkit/lists/LabeledListItemCtrl.h"

#include <wx/cursor.h>

namespace UICommonCtrls {

LabeledAboutSettingItem::LabeledAboutSettingItem(const TString<wchar_t>& label, const TString<wchar_t>& value,
                                                 bool deviceBound)
    : UIKit::SettingItem(label, L"UIKit::LabeledListItemCtrl_", L"UIKit::SettingPanel"), m_strValue(value),
      m_bDeviceBound(deviceBound)
{
}

LabeledAboutSettingItem::~LabeledAboutSettingItem() {}

void LabeledAboutSettingItem::ConfigureListItem(UIKit::ListItemCtrl& row)
{
    UIKit::LabeledListItemCtrl& labeled = dynamic_cast<UIKit::LabeledListItemCtrl&>(row);
    labeled.SetControlLabel(m_strLabel);
    labeled.SetDetailLabel(GetValue());
    labeled.SetCursor(wxNullCursor);
}

bool LabeledAboutSettingItem::IsVisible()
{
    if (GetValue().empty())
        return false;
    return !m_bDeviceBound || SelectedDevice();
}

TString<wchar_t> LabeledAboutSettingItem::GetValue()
{
    Toolkit::MutexLocker lock(m_lock);
    return m_strValue;
}

void LabeledAboutSettingItem::SetValue(const TString<wchar_t>& value)
{
    Toolkit::MutexLocker lock(m_lock);
    m_strValue = value;
}

} // namespace UICommonCtrls
