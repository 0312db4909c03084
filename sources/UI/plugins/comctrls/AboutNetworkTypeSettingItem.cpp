#include "AboutNetworkTypeSettingItem.h"

#include "AboutFormat.h"
#include "SettingItemSupport.h"

namespace UICommonCtrls {

AboutNetworkTypeSettingItem::AboutNetworkTypeSettingItem()
    : LabeledAboutSettingItem(AppearanceText("LB_NETWORK_TYPE"), TString<wchar_t>(), true)
{
}

bool AboutNetworkTypeSettingItem::Initialize()
{
    UIKit::DCControler::DevicePtr device = SelectedDevice();
    if (!device)
        return true;
    const unsigned int type = device->GetNetworkType();
    const TString<char> generation = NetworkGenerationKey(type);
    if (generation.empty()) {
        SetValue(TString<wchar_t>());
        return false;
    }
    SetValue(AppearanceText(generation) + NetworkTypeSuffix(type));
    return true;
}

} // namespace UICommonCtrls
