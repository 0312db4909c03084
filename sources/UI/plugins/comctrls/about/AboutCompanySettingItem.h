// UICommonCtrls::AboutCompanySettingItem: the About entry with the company's name, as the application held it when the items were gathered.
#pragma once

#include "UI/plugins/comctrls/about/LabeledAboutSettingItem.h"

namespace UICommonCtrls {

class AboutCompanySettingItem : public LabeledAboutSettingItem
{
public:
    AboutCompanySettingItem();
};

} // namespace UICommonCtrls
