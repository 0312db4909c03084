// UICommonCtrls::AboutSWVersionSettingItem: the About entry with the program's version (four numbers).
#pragma once

#include "UI/plugins/comctrls/about/LabeledAboutSettingItem.h"

namespace UICommonCtrls {

class AboutSWVersionSettingItem : public LabeledAboutSettingItem
{
public:
    AboutSWVersionSettingItem();
};

} // namespace UICommonCtrls
