// UICommonCtrls::AboutMSISDNSettingItem: the About entry with the SIM's own phone number, in display form, read by a GetMSIDSNOperation.
#pragma once

#include "UI/plugins/comctrls/about/SimQuerySettingItem.h"

namespace UICommonCtrls {

class AboutMSISDNSettingItem : public SimQuerySettingItem
{
public:
    AboutMSISDNSettingItem();

protected:
    Toolkit::BackgroundOperationPtr MakeQuery(ItemLinkPtr<SimQuerySettingItem> link,
                                              unsigned long long deviceId) override;
};

} // namespace UICommonCtrls
