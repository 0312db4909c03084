// UICommonCtrls::LabeledAboutSettingItem: the base of the About entries: a
// row with a label on the left and one fact (the value text) on the right.
// An entry without a value is not listed; an entry about the selected
// modem is not listed without one. The value is guarded by the item's lock
// because background reads store it from a pool worker; the rest runs on
// the GUI thread.
#pragma once

#include "UI/toolkit/settings/SettingItem.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/TString.h"

namespace UICommonCtrls {

class LabeledAboutSettingItem : public UIKit::SettingItem
{
public:
    LabeledAboutSettingItem(const TString<wchar_t>& label, const TString<wchar_t>& value, bool deviceBound);
    ~LabeledAboutSettingItem() override;

    void ConfigureListItem(UIKit::ListItemCtrl& row) override;
    bool IsVisible() override;

    TString<wchar_t> GetValue();
    void SetValue(const TString<wchar_t>& value);
    bool IsDeviceBound() const { return m_bDeviceBound; }

protected:
    Toolkit::Mutex m_lock;
    TString<wchar_t> m_strValue;
    const bool m_bDeviceBound;
};

} // namespace UICommonCtrls
