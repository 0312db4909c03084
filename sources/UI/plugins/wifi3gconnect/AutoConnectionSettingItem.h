// Wifi3GConnect::AutoConnectionSettingItem ("WIFI3G::AutoConnect"): the
// check row that switches the network choice's automatic connection (the
// strategy's option 0) on and off. The value lives in the strategy; the
// row shows what was read at the last Initialize, and a click writes the
// opposite and has the row refreshed, which reads it back. Shown only
// while a plug-in named "WIFI3G Connect" is loaded and the strategy has
// the option. GUI thread.
#pragma once

#include "UI/toolkit/settings/SettingItem.h"

namespace Wifi3GConnect {

class AutoConnectionSettingItem : public UIKit::SettingItem
{
public:
    AutoConnectionSettingItem();

    bool Initialize() override;
    void ConfigureListItem(UIKit::ListItemCtrl& row) override;
    bool IsVisible() override;
    // True: no page opens.
    bool ManageItemSelection(UIKit::ListItemCtrl& row) override;

    bool GetValue() const { return m_bValue; }

    // The public name of the plug-in the item belongs to.
    static const wchar_t* const c_szPublicPluginName;

private:
    bool m_bValue;
};

} // namespace Wifi3GConnect
