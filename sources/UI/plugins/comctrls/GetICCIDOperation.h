// UICommonCtrls::GetICCIDOperation: one read of the SIM card's identifier (ICCID) for the About page, on a
// pool worker; the answer goes back through the entry's link with the
// modem's id and the IMSI it had, so a changed SIM drops it.
#pragma once

#include "SimQuerySettingItem.h"
#include "toolkit/core/BackgroundOperation.h"

namespace UICommonCtrls {

class GetICCIDOperation : public Toolkit::BackgroundOperation
{
public:
    GetICCIDOperation(ItemLinkPtr<SimQuerySettingItem> item, unsigned long long deviceId);

    void DoOperation() override;

private:
    ItemLinkPtr<SimQuerySettingItem> m_pItem;
    unsigned long long m_uDeviceId;
};

} // namespace UICommonCtrls
