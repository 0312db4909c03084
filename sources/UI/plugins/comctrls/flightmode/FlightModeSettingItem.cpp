#include "UI/plugins/comctrls/flightmode/FlightModeSettingItem.h"

#include "UI/plugins/comctrls/flightmode/FlightModeChangeOperation.h"
#include "UI/toolkit/lists/CheckedListItemCtrl.h"

namespace UICommonCtrls {

FlightModeSettingItem::FlightModeSettingItem()
    : UIKit::SettingItem(AppearanceText("LB_FLIGHT_MODE"), L"UIKit::CheckedListItemCtrl_", L"UIKit::SettingPanel"),
      m_eNetworkMode(Devices::NetworkModeNone), m_bChangeInProgress(false), m_bUnanswered(false), m_uDeviceId(0),
      m_pLink(new ItemLink<FlightModeSettingItem>(this))
{
}

FlightModeSettingItem::~FlightModeSettingItem()
{
    m_pLink->Clear();
}

bool FlightModeSettingItem::Initialize()
{
    UIKit::DCControler::DevicePtr device = SelectedDevice();
    Devices::NetworkMode mode = Devices::NetworkModeNone;
    unsigned long long id = 0;
    if (device && device->GetNetworkManager()) {
        mode = device->GetNetworkMode();
        id = device->GetUid();
    }
    Toolkit::MutexLocker lock(m_lock);
    m_eNetworkMode = mode;
    if (id != m_uDeviceId) {
        m_uDeviceId = id;
        m_bChangeInProgress = false;
        m_bUnanswered = false;
    }
    return true;
}

void FlightModeSettingItem::ConfigureListItem(UIKit::ListItemCtrl& row)
{
    UIKit::CheckedListItemCtrl& check = dynamic_cast<UIKit::CheckedListItemCtrl&>(row);
    Toolkit::MutexLocker lock(m_lock);
    // A switch can take the modem half a minute: the row says what it
    // waits for, and what came of a switch the modem left unanswered.
    if (m_bChangeInProgress)
        check.SetControlLabel(AppearanceText("LB_FLIGHT_MODE_WAITING"));
    else if (m_bUnanswered)
        check.SetControlLabel(AppearanceText("LB_FLIGHT_MODE_UNANSWERED"));
    else
        check.SetControlLabel(m_strLabel);
    if (m_bChangeInProgress)
        check.SetState(UIKit::CheckedListItemCtrl::Working);
    else if (m_eNetworkMode < Devices::NetworkModeFlight)
        check.SetState(UIKit::CheckedListItemCtrl::Unchecked);
    else
        check.SetState(UIKit::CheckedListItemCtrl::Checked);
}

bool FlightModeSettingItem::IsVisible()
{
    UIKit::DCControler::DevicePtr device = SelectedDevice();
    return device && !IsDataConnectionUp(*device);
}

bool FlightModeSettingItem::ManageItemSelection(UIKit::ListItemCtrl& row)
{
    Toolkit::MutexLocker lock(m_lock);
    if (m_bChangeInProgress)
        return true;
    m_bChangeInProgress = true;
    m_bUnanswered = false;
    if (UIKit::CheckedListItemCtrl* check = dynamic_cast<UIKit::CheckedListItemCtrl*>(&row)) {
        check->SetControlLabel(AppearanceText("LB_FLIGHT_MODE_WAITING"));
        check->SetState(UIKit::CheckedListItemCtrl::Working);
    }
    const Devices::NetworkMode target =
        m_eNetworkMode < Devices::NetworkModeFlight ? Devices::NetworkModeFlight : Devices::NetworkModeFull;
    QueueOnPool(Toolkit::BackgroundOperationPtr(new FlightModeChangeOperation(m_pLink, target, m_uDeviceId)));
    return true;
}

void FlightModeSettingItem::OperationEnded(unsigned long long deviceId, bool unanswered)
{
    {
        Toolkit::MutexLocker lock(m_lock);
        if (deviceId != m_uDeviceId)
            return;
        m_bChangeInProgress = false;
        m_bUnanswered = unanswered;
    }
    RefreshSettingItem(*this);
}

bool FlightModeSettingItem::IsChangeInProgress()
{
    Toolkit::MutexLocker lock(m_lock);
    return m_bChangeInProgress;
}

} // namespace UICommonCtrls
