// UICommonCtrls::PINCodeRequestSettingItem ("CommonCtrls::PINCodeRequest"):
// the check row that shows and switches whether the selected modem's SIM
// asks for its PIN at start. It reads the state in the background once per
// device and SIM, and switches it in the background after asking for the
// PIN on the PIN screen; when the attempts run out it sends the user on to
// PUK entry (event 8014). It is the delegate of the shared error screen.
//
// Threads: built, filled and clicked on the GUI thread; the listener calls
// come on the device controller's event thread; the operations end on pool
// workers. The row's lock guards its flags and device; nobody holds it
// while calling the settings controller, the sequence manager, the
// dashboard or the device controller (they take locks of their own that
// the GUI thread holds while it fills panels). Operations reach the row
// only through bridges that the destructor clears. No code is logged.
#pragma once

#include "UI/plugins/comctrls/security/PINCodeRequestOperations.h"

#include "UI/toolkit/lists/Delegate.h"
#include "UI/toolkit/settings/SettingItem.h"
#include "device/DeviceEvent.h"
#include "toolkit/core/Mutex.h"

#include <vector>

namespace UICommonCtrls {

class PINCodeDeviceEventListener;

class PINCodeRequestSettingItem : public UIKit::SettingItem, public UIKit::IDelegate
{
public:
    PINCodeRequestSettingItem();
    ~PINCodeRequestSettingItem() override;

    // Reads the state in the background when the device or SIM is new (or
    // not read yet); returns whether it has been read.
    bool Initialize() override;
    void ConfigureListItem(UIKit::ListItemCtrl& row) override;
    // Switches the request in the background unless busy; true.
    bool ManageItemSelection(UIKit::ListItemCtrl& row) override;
    // OK on the error screen.
    void doFlush() override;

    // The operations' reports (pool worker).
    void GetOperationEnded(unsigned long long id, bool enabled, bool ready);
    // `unknown`: the modem did not answer the switch and could not tell
    // what it did: said so, and the state is read again.
    void SetOperationEnded(unsigned long long id, bool value, bool succeeded, bool pukRequired,
                           bool unknown = false);
    // The listener's calls (device controller's event thread).
    void OnDeviceFound(Devices::Device& device);
    void OnDeviceLost(Devices::Device& device);

    bool IsBusy() const;
    bool IsStateRead() const;
    bool IsEnabled() const;
    unsigned long long GetDeviceId() const;

    // The event that opens the PUK screen of the user's own request.
    static constexpr int c_nRequestPukEvent = 8014;

private:
    // A new bridge to this row, kept to be cleared when the row goes.
    PINCodeRequestBridgePtr NewBridge();
    // The group row's copy of the request state.
    void CopyToGroup(bool enabled);

    mutable Toolkit::Mutex m_lock;
    bool m_bBusy;
    bool m_bStateRead;
    bool m_bEnabled;
    unsigned long long m_uDeviceId;
    unsigned long long m_uImsi;
    Toolkit::smart_ptr<PINCodeDeviceEventListener, Toolkit::smart_ptr_policy> m_pListener;
    std::vector<PINCodeRequestBridgePtr> m_vecBridges;
};

} // namespace UICommonCtrls
