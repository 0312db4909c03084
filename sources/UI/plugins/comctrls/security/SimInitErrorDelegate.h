// UICommonCtrls::SimInitErrorDelegate: what stands behind the SIM
// initialisation error screen: the device and the step that failed. OK and
// Cancel both go back to the previous sequence; no modal state. Owned by
// the SIM error state; the screen follows its life.
#pragma once

#include "UI/plugins/comctrls/security/DelegateLife.h"

#include "UI/toolkit/lists/Delegate.h"
#include "device/DeviceTypes.h"
#include "toolkit/core/TString.h"

namespace UICommonCtrls {

class SimInitErrorDelegate : public UIKit::IDelegate, public EndingDelegate
{
public:
    SimInitErrorDelegate(unsigned long long id, const TString<wchar_t>& name, Devices::InitializationStep step);

    void doFlush() override;
    void doRollback() override;
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;

    unsigned long long GetDeviceId() const { return m_uDeviceId; }
    const TString<wchar_t>& GetDeviceName() const { return m_strDeviceName; }
    Devices::InitializationStep GetStep() const { return m_eStep; }

    static const wchar_t* const c_szScreen;

private:
    unsigned long long m_uDeviceId;
    TString<wchar_t> m_strDeviceName;
    Devices::InitializationStep m_eStep;
};

} // namespace UICommonCtrls
