// UICommonCtrls::AboutIMEIVersionSettingItem: the About entry with the selected modem's IMEI, fifteen digits with leading zeros; GUI thread.
#pragma once

#include "UI/plugins/comctrls/about/LabeledAboutSettingItem.h"

namespace UICommonCtrls {

class AboutIMEIVersionSettingItem : public LabeledAboutSettingItem
{
public:
    AboutIMEIVersionSettingItem();

    // The value from the selected modem; kept without one. True.
    bool Initialize() override;
};

} // namespace UICommonCtrls
