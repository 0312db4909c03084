/*
 * Keeps a check row in step with whether the SIM asks for its PIN. Initialize notes the selected
 * device and its SIM and queues a read; a click queues a switch in the same way, and the two Ended
 * methods bring the results back. The device id travels with each operation, and a report whose id
 * no longer matches the row's is dropped. The flags are shared by several threads, so m_lock
 * guards them, and it is released before work is queued, a panel refreshed or a screen opened.
 */
#include "UI/plugins/comctrls/security/PINCodeRequestSettingItem.h"

#include "UI/plugins/comctrls/security/PINCodeDeviceEventListener.h"
#include "UI/plugins/comctrls/security/PINCodeSettingItem.h"
#include "UI/plugins/comctrls/security/SecurityTexts.h"
#include "UI/plugins/comctrls/settings/SettingItemSupport.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/lists/CheckedListItemCtrl.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "UI/toolkit/navigation/StateParameters.h"
#include "UI/toolkit/settings/MainSettingsController.h"
#include "toolkit/core/Instance.h"

#include <algorithm>

namespace UICommonCtrls {

namespace {

const wchar_t* const c_szRequestErrorScreen = L"UICommonCtrls::ErrorScreen";

} // namespace

PINCodeRequestSettingItem::PINCodeRequestSettingItem()
    : UIKit::SettingItem(Str("LB_PIN_REQUEST"), L"UIKit::CheckedListItemCtrl_", L"UIKit::SettingPanel"),
      m_lock(false), m_bBusy(false), m_bStateRead(false), m_bEnabled(false), m_uDeviceId(0), m_uImsi(0),
      m_pListener(new PINCodeDeviceEventListener(this))
{
    SetTitleText(Str("LB_CODE_TITLE") + L" " + Str("LB_SIMPIN"));
    SetMessageText(Str("LB_PIN_REQUEST_ERROR"));
    // Without a controller the row is still built, but it gets no device events.
    if (Toolkit::smart_ptr<UIKit::DCControler> controller = Toolkit::Instance<UIKit::DCControler>())
        controller->Register(m_pListener);
}

PINCodeRequestSettingItem::~PINCodeRequestSettingItem()
{
    // Waits for a listener call under way; none comes after.
    if (Toolkit::smart_ptr<UIKit::DCControler> controller = Toolkit::Instance<UIKit::DCControler>())
        controller->Unregister(m_pListener);
    // The list is moved out under the lock and cleared after it is released. Clear waits for a
    // running report, and that report needs m_lock itself, so clearing under the lock could
    // deadlock.
    std::vector<PINCodeRequestBridgePtr> bridges;
    {
        Toolkit::MutexLocker lock(m_lock);
        bridges.swap(m_vecBridges);
    }
    // Waits for a report under way; later ones reach nobody.
    for (PINCodeRequestBridgePtr& bridge : bridges)
        bridge->Clear();
}

// Takes m_lock itself, so both callers leave their own locked block before they ask for a bridge.
PINCodeRequestBridgePtr PINCodeRequestSettingItem::NewBridge()
{
    PINCodeRequestBridgePtr bridge(new PINCodeRequestBridge(this));
    Toolkit::MutexLocker lock(m_lock);
    m_vecBridges.erase(std::remove_if(m_vecBridges.begin(), m_vecBridges.end(),
                                      [](const PINCodeRequestBridgePtr& b) { return b->IsDone(); }),
                       m_vecBridges.end());
    m_vecBridges.push_back(bridge);
    return bridge;
}

bool PINCodeRequestSettingItem::Initialize()
{
    // The device first, without the row's lock: the controller's event
    // thread calls here holding its selection lock.
    UIKit::DCControler::DevicePtr device = SelectedDevice();
    const unsigned long long imsi = device ? device->GetImsi() : 0;
    unsigned long long id = 0;
    {
        Toolkit::MutexLocker lock(m_lock);
        // The IMSI is compared as well as the device id: the same modem with another SIM keeps its
        // id, yet its PIN request may differ, so the state is read again.
        if (device && (device->GetUid() != m_uDeviceId || imsi != m_uImsi)) {
            m_bStateRead = false;
            m_uDeviceId = device->GetUid();
            m_uImsi = imsi;
        }
        // Returning here leaves m_bBusy alone, so a switch still running keeps its working mark
        // when the panel is filled again.
        if (m_bStateRead)
            return true;
        m_bBusy = true;
        id = m_uDeviceId;
    }
    QueueOnPool(Toolkit::BackgroundOperationPtr(new PINCodeRequestGetOperation(NewBridge(), id)));
    return false;
}

// Both callers hold m_lock, so the group's copy changes together with m_bEnabled. A missing
// parent, or one of another type, is passed over.
void PINCodeRequestSettingItem::CopyToGroup(bool enabled)
{
    if (PINCodeSettingItem* group = dynamic_cast<PINCodeSettingItem*>(m_pParent.get()))
        group->SetRequestEnabled(enabled);
}

void PINCodeRequestSettingItem::GetOperationEnded(unsigned long long id, bool enabled, bool ready)
{
    {
        Toolkit::MutexLocker lock(m_lock);
        // Another device meanwhile, or a SIM still waiting for a code: the
        // next fill of the panel asks again.
        if (id != m_uDeviceId || !ready)
            return;
        m_bBusy = false;
        m_bStateRead = true;
        m_bEnabled = enabled;
        CopyToGroup(enabled);
    }
    RefreshSettingPanelOf(*this);
}

// Runs the outcomes in order: success refreshes the panel, a needed PUK opens its entry, and the
// rest ends on the error screen. A plain failure leaves m_bEnabled as it was.
void PINCodeRequestSettingItem::SetOperationEnded(unsigned long long id, bool value, bool succeeded,
                                                  bool pukRequired, bool unknown)
{
    {
        Toolkit::MutexLocker lock(m_lock);
        if (id != m_uDeviceId)
            return;
        m_bBusy = false;
        if (succeeded) {
            // A cancelled prompt also arrives as a success, with the value turned back. If the
            // request is on, a click asks for false; after Cancel the report carries true, and the
            // row stays checked.
            m_bEnabled = value;
            CopyToGroup(value);
        } else if (pukRequired || unknown) {
            // The stored state can no longer be relied on, so the next Initialize has to read it
            // again.
            m_bStateRead = false;
        }
    }
    // The modem may have switched it late: what it says once it answers.
    if (unknown)
        Initialize();
    if (succeeded) {
        RefreshSettingPanelOf(*this);
        return;
    }
    // The device is needed only for its display name. If none is selected by now, the PUK case
    // falls through to the error screen.
    UIKit::DCControler::DevicePtr device = pukRequired ? SelectedDevice() : UIKit::DCControler::DevicePtr();
    if (device) {
        UIKit::IStateParameterPtr parameter(new UIKit::SecurityCodeRequiredParameter(
            id, DeviceDisplayName(*device), Devices::SimPuk, c_uNoAttemptsCount, true));
        if (Toolkit::smart_ptr<UIKit::SequenceManager> sequences = Toolkit::Instance<UIKit::SequenceManager>())
            sequences->DoEvent(L"*", L"*", c_nRequestPukEvent, parameter);
        return;
    }
    // Set on each failure, because the row keeps its message and would otherwise show the text of
    // an earlier one.
    SetMessageText(Str(unknown ? "LB_PIN_REQUEST_UNANSWERED" : "LB_PIN_REQUEST_ERROR"));
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        dashboard->SlideToScreen(c_szRequestErrorScreen, 3, static_cast<UIKit::IDelegate*>(this), nullptr);
}

void PINCodeRequestSettingItem::ConfigureListItem(UIKit::ListItemCtrl& row)
{
    UIKit::CheckedListItemCtrl* check = dynamic_cast<UIKit::CheckedListItemCtrl*>(&row);
    if (!check)
        return;
    check->SetControlLabel(m_strLabel);
    Toolkit::MutexLocker lock(m_lock);
    // Busy wins over the stored state: a checked row shows Working until its report arrives.
    check->SetState(m_bBusy      ? UIKit::CheckedListItemCtrl::Working
                    : m_bEnabled ? UIKit::CheckedListItemCtrl::Checked
                                 : UIKit::CheckedListItemCtrl::Unchecked);
}

// Returns true on all paths, also when the click is ignored. m_bEnabled does not change here, only
// when the report comes.
bool PINCodeRequestSettingItem::ManageItemSelection(UIKit::ListItemCtrl& row)
{
    UIKit::CheckedListItemCtrl* check = dynamic_cast<UIKit::CheckedListItemCtrl*>(&row);
    if (!check)
        return true;
    bool value = false;
    unsigned long long id = 0;
    {
        Toolkit::MutexLocker lock(m_lock);
        // The test and the setting of m_bBusy share one lock, so a second click cannot start
        // another switch in between.
        if (m_bBusy)
            return true;
        m_bBusy = true;
        value = !m_bEnabled;
        id = m_uDeviceId;
    }
    // Set on the control directly, so the click shows at once without a panel refresh.
    check->SetState(UIKit::CheckedListItemCtrl::Working);
    QueueOnPool(Toolkit::BackgroundOperationPtr(new PINCodeRequestSetOperation(NewBridge(), value, id)));
    return true;
}

void PINCodeRequestSettingItem::doFlush()
{
    // Set before the base class handles OK, so that the animation is in place by then.
    SetReturnAnimation(4);
    UIKit::IDelegate::doFlush();
}

void PINCodeRequestSettingItem::OnDeviceFound(Devices::Device&)
{
    Initialize();
}

void PINCodeRequestSettingItem::OnDeviceLost(Devices::Device&)
{
    Toolkit::MutexLocker lock(m_lock);
    // With the id at 0, reports still under way for the lost device no longer match. The same
    // device found again then counts as new and is read afresh.
    m_uDeviceId = 0;
}

// The getters lock because pool workers write these fields. Each result is a snapshot that may be
// out of date once the lock is released.
bool PINCodeRequestSettingItem::IsBusy() const
{
    Toolkit::MutexLocker lock(m_lock);
    return m_bBusy;
}

bool PINCodeRequestSettingItem::IsStateRead() const
{
    Toolkit::MutexLocker lock(m_lock);
    return m_bStateRead;
}

bool PINCodeRequestSettingItem::IsEnabled() const
{
    Toolkit::MutexLocker lock(m_lock);
    return m_bEnabled;
}

unsigned long long PINCodeRequestSettingItem::GetDeviceId() const
{
    Toolkit::MutexLocker lock(m_lock);
    return m_uDeviceId;
}

} // namespace UICommonCtrls
