#include "UI/plugins/comctrls/about/AboutICCIDSettingItem.h"

#include "UI/plugins/comctrls/about/GetICCIDOperation.h"

namespace UICommonCtrls {

AboutICCIDSettingItem::AboutICCIDSettingItem() : SimQuerySettingItem(AppearanceText("LB_ICCID"), false) {}

Toolkit::BackgroundOperationPtr AboutICCIDSettingItem::MakeQuery(ItemLinkPtr<SimQuerySettingItem> link, unsigned long long deviceId)
{
    return Toolkit::BackgroundOperationPtr(new GetICCIDOperation(link, deviceId));
}

} // namespace UICommonCtrls
