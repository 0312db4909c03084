// UICommonCtrls::AboutCopyrightSettingItem: the About row with the
// program's notice text as its label (not a string-table key).
#pragma once

#include "UI/toolkit/settings/SettingItem.h"

namespace UICommonCtrls {

class AboutCopyrightSettingItem : public UIKit::SettingItem
{
public:
    AboutCopyrightSettingItem();
};

} // namespace UICommonCtrls
