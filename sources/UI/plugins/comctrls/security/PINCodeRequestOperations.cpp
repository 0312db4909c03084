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
    Devices::SecurityCode status = Devices::SimReady;
    if (UIKit::DCControler::DevicePtr device = DeviceWithId(m_uDevice)) {
        Devices::PinCodeAdapter adapter(*device);
        adapter.IsPinRequestEnabled(enabled);
        adapter.GetStatus(status);
    }
    const unsigned long long id = m_uDevice;
    m_pBridge->Report([&](PINCodeRequestSettingItem& row) {
        row.GetOperationEnded(id, enabled, status == Devices::SimReady);
    });
}

PINCodeRequestSetOperation::PINCodeRequestSetOperation(PINCodeRequestBridgePtr bridge, bool value,
                                                       unsigned long long device)
    : Toolkit::BackgroundOperation(0), m_pBridge(bridge), m_bValue(value), m_uDevice(device)
{
}

bool PINCodeRequestSetOperation::AskPin(const TString<wchar_t>& name, unsigned int attempts, bool refused)
{
    // Lives for this prompt only; its screen sees it end.
    SettingsPinCodeDelegate delegate(m_uDevice, name, Devices::SimPin, attempts, refused);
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
    if (device) {
        Devices::PinCodeAdapter adapter(*device);
        Devices::PinRetryCount attempts;
        attempts.m_uPin = attempts.m_uPin2 = attempts.m_uPuk = attempts.m_uPuk2 = c_uNoAttemptsCount;
        const TString<wchar_t> name = DeviceDisplayName(*device);
        bool refused = false;
        for (;;) {
            Devices::SecurityCode status = Devices::SimReady;
            adapter.GetRetryCount(attempts);
            adapter.GetStatus(status);
            if (attempts.m_uPin == 0) {
                pukRequired = status == Devices::SimPuk;
                break;
            }
            if (!AskPin(name, attempts.m_uPin, refused)) {
                // Cancelled: the row shows its old state again.
                m_bValue = !m_bValue;
                succeeded = true;
                break;
            }
            Toolkit::smart_ptr<UIKit::DCControler> controller = Toolkit::Instance<UIKit::DCControler>();
            const TString<char> pin = controller ? controller->GetPINCode(m_uDevice) : TString<char>();
            const Devices::PinCodeResult result = adapter.EnablePinRequest(pin, m_bValue);
            // Without a count from the modem one failure ends the loop,
            // unless the next read fills one in.
            if (attempts.m_uPin == c_uNoAttemptsCount)
                attempts.m_uPin = 0;
            if (result == Devices::PinCodeOk) {
                succeeded = true;
                break;
            }
            refused = IsRefusal(result);
        }
    }
    const unsigned long long id = m_uDevice;
    const bool value = m_bValue;
    m_pBridge->Report([&](PINCodeRequestSettingItem& row) { row.SetOperationEnded(id, value, succeeded, pukRequired); });
}

} // namespace UICommonCtrls
