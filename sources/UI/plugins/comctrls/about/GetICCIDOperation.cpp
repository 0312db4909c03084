#include "UI/plugins/comctrls/about/GetICCIDOperation.h"

namespace UICommonCtrls {

GetICCIDOperation::GetICCIDOperation(ItemLinkPtr<SimQuerySettingItem> item, unsigned long long deviceId)
    : SimQueryOperation(item, deviceId, "reading the ICCID")
{
}

void GetICCIDOperation::Read(Devices::SimAdapter& sim, TString<wchar_t>& value)
{
    sim.GetICCID(value);
}

} // namespace UICommonCtrls
