// UICommonCtrls::FlightModeChangeOperation: one switch of a modem's radio
// for the flight-mode row, run once on a thread-pool worker. It finds the
// modem by id (not the selected one), sets its network mode, drops a
// modem whose SIM cannot be read after entering flight mode (detection
// then finds it anew), and always reports back through the item's link,
// telling a switch the modem left unanswered (the network plug-in has read
// the radio's state back by then).
#pragma once

#include "UI/plugins/comctrls/settings/SettingItemSupport.h"
#include "device/DeviceTypes.h"
#include "toolkit/core/BackgroundOperation.h"

namespace UICommonCtrls {

class FlightModeSettingItem;

class FlightModeChangeOperation : public Toolkit::BackgroundOperation
{
public:
    FlightModeChangeOperation(ItemLinkPtr<FlightModeSettingItem> item, Devices::NetworkMode target,
                              unsigned long long deviceId);
    ~FlightModeChangeOperation() override;

    void DoOperation() override;

private:
    // True when the modem did not answer the switch nor show it done.
    bool ChangeMode();

    ItemLinkPtr<FlightModeSettingItem> m_pItem;
    Devices::NetworkMode m_eTarget;
    unsigned long long m_uDeviceId;
};

} // namespace UICommonCtrls
