// UICommonCtrls::GetMSIDSNOperation: one read of the SIM's own phone
// number, in display form, for the About page.
#pragma once

#include "UI/plugins/comctrls/about/SimQueryOperation.h"

namespace UICommonCtrls {

class GetMSIDSNOperation : public SimQueryOperation
{
public:
    GetMSIDSNOperation(ItemLinkPtr<SimQuerySettingItem> item, unsigned long long deviceId);

protected:
    void Read(Devices::SimAdapter& sim, TString<wchar_t>& value) override;
};

} // namespace UICommonCtrls
