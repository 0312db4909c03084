#include "UI/plugins/comctrls/about/GetMSIDSNOperation.h"

#include "UI/toolkit/controls/UIUtil.h"

namespace UICommonCtrls {

GetMSIDSNOperation::GetMSIDSNOperation(ItemLinkPtr<SimQuerySettingItem> item, unsigned long long deviceId)
    : SimQueryOperation(item, deviceId, "reading the phone number")
{
}

void GetMSIDSNOperation::Read(Devices::SimAdapter& sim, TString<wchar_t>& value)
{
    if (sim.GetMSISDN(value) != 0)
        return;
    TString<wchar_t> shown;
    UIKit::Util::FormatMsisdn(shown, value);
    value = shown;
}

} // namespace UICommonCtrls
