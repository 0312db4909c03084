// UICommonCtrls::FlightModeDelegate: the flight-mode question of one modem:
// slides the question screen in and hands the answer to the device
// controller (OK: leave flight mode, Cancel: stay), then leaves the
// "FlightMode" sequence. Owned by its FlightModeState; GUI thread.
#pragma once

#include "UI/toolkit/lists/Delegate.h"
#include "device/DeviceTypes.h"
#include "toolkit/core/TString.h"

namespace UICommonCtrls {

class FlightModeDelegate : public UIKit::IDelegate
{
public:
    FlightModeDelegate(unsigned long long deviceId, const TString<wchar_t>& deviceName);
    ~FlightModeDelegate() override;

    void doFlush() override;
    void doRollback() override;
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;

    unsigned long long GetDeviceId() const { return m_uDeviceId; }
    const TString<wchar_t>& GetDeviceName() const { return m_strDeviceName; }

    static const wchar_t* const c_szScreenName;

private:
    void Answer(Devices::FlightMode answer);

    unsigned long long m_uDeviceId;
    TString<wchar_t> m_strDeviceName;
};

} // namespace UICommonCtrls
