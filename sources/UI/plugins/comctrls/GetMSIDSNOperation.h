// UICommonCtrls::GetMSIDSNOperation: one read of the SIM's own phone number, in display form for the About page, on a
// pool worker; the answer goes back through the entry's link with the
// modem's id and the IMSI it had, so a changed SIM drops it.
#pragma once

#include "SimQuerySettingItem.h"
#include "toolkit/core/BackgroundOperation.h"

namespace UICommonCtrls {

class GetMSIDSNOperation : public Toolkit::BackgroundOperation
{
public:
    GetMSIDSNOperation(ItemLinkPtr<SimQuerySettingItem> item, unsigned long long deviceId);

    void DoOperation() override;

private:
    ItemLinkPtr<SimQuerySettingItem> m_pItem;
    unsigned long long m_uDeviceId;
};

} // namespace UICommonCtrls
