// UICommonCtrls::SimQueryOperation: one read from the SIM of a modem for an
// About entry, on a pool worker. The answer goes back through the entry's
// link with the modem's id and the IMSI it had, so a changed SIM drops it;
// a read that throws is logged and answers an empty text.
#pragma once

#include "UI/plugins/comctrls/about/SimQuerySettingItem.h"
#include "device/DevicePlugins.h"
#include "toolkit/core/BackgroundOperation.h"

namespace UICommonCtrls {

class SimQueryOperation : public Toolkit::BackgroundOperation
{
public:
    void DoOperation() override;

protected:
    SimQueryOperation(ItemLinkPtr<SimQuerySettingItem> item, unsigned long long deviceId, const char* what);

    // The value read from the SIM, in the form the entry shows.
    virtual void Read(Devices::SimAdapter& sim, TString<wchar_t>& value) = 0;

private:
    ItemLinkPtr<SimQuerySettingItem> m_pItem;
    unsigned long long m_uDeviceId;
    // What is done, for the log ("reading the ICCID").
    const char* m_szWhat;
};

} // namespace UICommonCtrls
