// UICommonCtrls::AboutSettingItem: the About node; its page lists the
// About entries the settings description places under it.
#pragma once

#include "UI/toolkit/settings/SettingItem.h"

namespace UICommonCtrls {

class AboutSettingItem : public UIKit::SettingItem
{
public:
    AboutSettingItem();
};

} // namespace UICommonCtrls
