// UICommonCtrls::FlightModeSettingItem: the check row that shows whether
// the selected modem's radio is off and switches it. The switch waits for
// AT work, so it runs as a FlightModeChangeOperation on the thread pool,
// which reports back through the item's link (cleared when the item goes:
// a late report reaches nobody). While it waits, the row says so; a switch
// the modem did not answer is told on the row until the next one, which
// shows the radio's state as the modem told it once back in step.
//
// Threads: Initialize, ConfigureListItem, IsVisible and ManageItemSelection
// on the GUI thread; OperationEnded on a pool worker. The lock guards the
// mode, the in-progress flag and the device id; it is released before the
// settings controller is asked for a refresh.
#pragma once

#include "UI/plugins/comctrls/settings/SettingItemSupport.h"
#include "UI/toolkit/settings/SettingItem.h"
#include "device/DeviceTypes.h"
#include "toolkit/core/Mutex.h"

namespace UICommonCtrls {

class FlightModeSettingItem : public UIKit::SettingItem
{
public:
    FlightModeSettingItem();
    ~FlightModeSettingItem() override;

    bool Initialize() override;
    void ConfigureListItem(UIKit::ListItemCtrl& row) override;
    // Hidden without a selected modem and while a dial-up connection uses
    // its data port.
    bool IsVisible() override;
    // Queues one change at a time; true (no page opens).
    bool ManageItemSelection(UIKit::ListItemCtrl& row) override;

    // The change for `deviceId` is done (pool worker); `unanswered`: the
    // modem did not answer it and did not show it done afterwards.
    void OperationEnded(unsigned long long deviceId, bool unanswered = false);

    bool IsChangeInProgress();

private:
    Toolkit::Mutex m_lock;
    Devices::NetworkMode m_eNetworkMode;
    bool m_bChangeInProgress;
    bool m_bUnanswered;
    unsigned long long m_uDeviceId;
    ItemLinkPtr<FlightModeSettingItem> m_pLink;
};

} // namespace UICommonCtrls
