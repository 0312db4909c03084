// UICommonCtrls::AboutModelSettingItem: the About entry with the selected modem's model; GUI thread.
#pragma once

#include "UI/plugins/comctrls/about/LabeledAboutSettingItem.h"

namespace UICommonCtrls {

class AboutModelSettingItem : public LabeledAboutSettingItem
{
public:
    AboutModelSettingItem();

    // The value from the selected modem; kept without one. True.
    bool Initialize() override;
};

} // namespace UICommonCtrls
