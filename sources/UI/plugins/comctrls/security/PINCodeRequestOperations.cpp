#include "UI/plugins/comctrls/security/PINCodeRequestOperations.h"

#include "UI/plugins/comctrls/security/CodeScreenParts.h"
#include "UI/plugins/comctrls/security/PINCodeRequestSettingItem.h"
#include "UI/plugins/comctrls/security/SecurityTexts.h"
#include "UI/plugins/comctrls/security/SettingsPinCodeDelegate.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/device/DCControler.h"
#include "device/PinCodeAdapter.h"
#include "toolkit/core/Instance.h"

namespace UICommonCtrls {

namespace {

// After a switch the modem did not answer: what it says once back in step.
// 0 when the request is as asked, 3 when it is not, 7 when the modem
// cannot tell.
Devices::PinCodeResult SwitchReadBack(Devices::PinCodeAdapter& adapter, bool value)
{
    bool enabled = !value;
    if (adapter.IsPinRequestEnabled(enabled) != Devices::PinCodeOk)
        return Devices::PinCodeUnanswered;
    return enabled == value ? Devices::PinCodeOk : Devices::PinCodeNotDone;
}

} // namespace

PINCodeRequestBridge::PINCodeRequestBridge(PINCodeRequestSettingItem* row)
    : ItemLink<PINCodeRequestSettingItem>(row), m_bDone(false)
{
}

bool PINCodeRequestBridge::Report(const std::function<void(PINCodeRequestSettingItem&)>& report)
{
    m_bDone = true;
    return With(report);
}

void PINCodeRequestBridge::Clear()
{
    ItemLink<PINCodeRequestSettingItem>::Clear();
    m_bDone = true;
}

PINCodeRequestGetOperation::PINCodeRequestGetOperation(PINCodeRequestBridgePtr bridge, unsigned long long device)
    : Toolkit::BackgroundOperation(0), m_pBridge(bridge), m_uDevice(device)
{
}

void PINCodeRequestGetOperation::DoOperation()
{
    bool enabled = false;
    bool read = true;
    Devices::SecurityCode status = Devices::SimReady;
    if (UIKit::DCControler::DevicePtr device = DeviceWithId(m_uDevice)) {
        Devices::PinCodeAdapter adapter(*device);
        // A modem that does not answer tells nothing: the row is not
        // shown off for it (it may be on since a switch it did late).
        read = adapter.IsPinRequestEnabled(enabled) != Devices::PinCodeFailed;
        adapter.GetStatus(status);
    }
    const unsigned long long id = m_uDevice;
    m_pBridge->Report([&](PINCodeRequestSettingItem& row) {
        row.GetOperationEnded(id, enabled, read && status == Devices::SimReady);
    });
}

PINCodeRequestSetOperation::PINCodeRequestSetOperation(PINCodeRequestBridgePtr bridge, bool value,
                                                       unsigned long long device)
    : Toolkit::BackgroundOperation(0), m_pBridge(bridge), m_bValue(value), m_uDevice(device)
{
}

bool PINCodeRequestSetOperation::AskPin(const TString<wchar_t>& name, unsigned int attempts, bool refused,
                                        const char* note)
{
    // Lives for this prompt only; its screen sees it end.
    SettingsPinCodeDelegate delegate(m_uDevice, name, Devices::SimPin, attempts, refused);
    delegate.SetNote(note);
    delegate.doMakeScreenAndDisplay(nullptr);
    UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard;
    const bool closing = dashboard ? dashboard->WaitAndDispatch() : true;
    return !closing && !delegate.IsCancelled();
}

void PINCodeRequestSetOperation::DoOperation()
{
    UIKit::DCControler::DevicePtr device = DeviceWithId(m_uDevice);
    bool succeeded = false;
    bool pukRequired = false;
    bool unknown = false;
    if (device) {
        Devices::PinCodeAdapter adapter(*device);
        Devices::PinRetryCount attempts;
        attempts.m_uPin = attempts.m_uPin2 = attempts.m_uPuk = attempts.m_uPuk2 = c_uNoAttemptsCount;
        const TString<wchar_t> name = DeviceDisplayName(*device);
        bool refused = false;
        const char* note = nullptr;
        for (;;) {
            Devices::SecurityCode status = Devices::SimReady;
            adapter.GetRetryCount(attempts);
            adapter.GetStatus(status);
            if (attempts.m_uPin == 0) {
                pukRequired = status == Devices::SimPuk;
                break;
            }
            if (!AskPin(name, attempts.m_uPin, refused, note)) {
                // Cancelled: the row shows its old state again.
                m_bValue = !m_bValue;
                succeeded = true;
                break;
            }
            Toolkit::smart_ptr<UIKit::DCControler> controller = Toolkit::Instance<UIKit::DCControler>();
            const TString<char> pin = controller ? controller->GetPINCode(m_uDevice) : TString<char>();
            Devices::PinCodeResult result = adapter.EnablePinRequest(pin, m_bValue);
            // No answer is no refusal: the modem may have done it late.
            const bool silent = result == Devices::PinCodeUnanswered;
            if (silent)
                result = SwitchReadBack(adapter, m_bValue);
            if (result == Devices::PinCodeOk) {
                succeeded = true;
                break;
            }
            if (result == Devices::PinCodeUnanswered) {
                unknown = true;
                break;
            }
            // Not sent: nothing changed and no attempt spent; asked again.
            const bool notSent = result == Devices::PinCodeNotSent;
            // Without a count from the modem one refusal ends the loop,
            // unless the next read fills one in. After the silence the
            // count read anew tells whether the PIN cost an attempt.
            if (!silent && !notSent && attempts.m_uPin == c_uNoAttemptsCount)
                attempts.m_uPin = 0;
            refused = !silent && IsRefusal(result);
            note = silent || notSent ? "LB_PIN_REQUEST_UNCHANGED" : nullptr;
        }
    }
    const unsigned long long id = m_uDevice;
    const bool value = m_bValue;
    m_pBridge->Report(
        [&](PINCodeRequestSettingItem& row) { row.SetOperationEnded(id, value, succeeded, pukRequired, unknown); });
}

} // namespace UICommonCtrls
