// UICommonCtrls::AboutManufacturerSettingItem: the About entry with the selected modem's manufacturer; GUI thread.
#pragma once

#include "UI/plugins/comctrls/about/LabeledAboutSettingItem.h"

namespace UICommonCtrls {

class AboutManufacturerSettingItem : public LabeledAboutSettingItem
{
public:
    AboutManufacturerSettingItem();

    // The value from the selected modem; kept without one. True.
    bool Initialize() override;
};

} // namespace UICommonCtrls
