#include "UI/plugins/comctrls/about/AboutMSISDNSettingItem.h"

#include "UI/plugins/comctrls/about/GetMSIDSNOperation.h"

namespace UICommonCtrls {

AboutMSISDNSettingItem::AboutMSISDNSettingItem() : SimQuerySettingItem(AppearanceText("LB_SETTINGS_PHONENUMBER"), true) {}

Toolkit::BackgroundOperationPtr AboutMSISDNSettingItem::MakeQuery(ItemLinkPtr<SimQuerySettingItem> link, unsigned long long deviceId)
{
    return Toolkit::BackgroundOperationPtr(new GetMSIDSNOperation(link, deviceId));
}

} // namespace UICommonCtrls
