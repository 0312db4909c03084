#include "UI/plugins/comctrls/about/AboutNetworkTypeSettingItem.h"

#include "UI/plugins/comctrls/about/AboutFormat.h"
#include "UI/plugins/comctrls/settings/SettingItemSupport.h"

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
