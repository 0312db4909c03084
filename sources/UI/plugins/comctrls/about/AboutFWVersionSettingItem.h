// UICommonCtrls::AboutFWVersionSettingItem: the About entry with the selected modem's firmware version; GUI thread.
#pragma once

#include "UI/plugins/comctrls/about/LabeledAboutSettingItem.h"

namespace UICommonCtrls {

class AboutFWVersionSettingItem : public LabeledAboutSettingItem
{
public:
    AboutFWVersionSettingItem();

    // The value from the selected modem; kept without one. True.
    bool Initialize() override;
};

} // namespace UICommonCtrls
