// UICommonCtrls::AboutICCIDSettingItem: the About entry with the SIM card's identifier (ICCID), read by a GetICCIDOperation.
#pragma once

#include "UI/plugins/comctrls/about/SimQuerySettingItem.h"

namespace UICommonCtrls {

class AboutICCIDSettingItem : public SimQuerySettingItem
{
public:
    AboutICCIDSettingItem();

protected:
    Toolkit::BackgroundOperationPtr MakeQuery(ItemLinkPtr<SimQuerySettingItem> link,
                                              unsigned long long deviceId) override;
};

} // namespace UICommonCtrls
