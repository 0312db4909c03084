// UICommonCtrls::AboutWEBSiteSettingItem: the About entry with the maker's web address.
#pragma once

#include "UI/plugins/comctrls/about/LabeledAboutSettingItem.h"

namespace UICommonCtrls {

class AboutWEBSiteSettingItem : public LabeledAboutSettingItem
{
public:
    AboutWEBSiteSettingItem();
};

} // namespace UICommonCtrls
