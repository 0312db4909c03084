// UICommonCtrls::AboutIMSIVersionSettingItem: the About entry with the selected modem's IMSI in plain decimal; GUI thread.
#pragma once

#include "UI/plugins/comctrls/about/LabeledAboutSettingItem.h"

namespace UICommonCtrls {

class AboutIMSIVersionSettingItem : public LabeledAboutSettingItem
{
public:
    AboutIMSIVersionSettingItem();

    // The value from the selected modem; kept without one. True.
    bool Initialize() override;
};

} // namespace UICommonCtrls
