// UICommonCtrls::GetICCIDOperation: one read of the SIM card's identifier
// (ICCID) for the About page.
#pragma once

#include "UI/plugins/comctrls/about/SimQueryOperation.h"

namespace UICommonCtrls {

class GetICCIDOperation : public SimQueryOperation
{
public:
    GetICCIDOperation(ItemLinkPtr<SimQuerySettingItem> item, unsigned long long deviceId);

protected:
    void Read(Devices::SimAdapter& sim, TString<wchar_t>& value) override;
};

} // namespace UICommonCtrls
