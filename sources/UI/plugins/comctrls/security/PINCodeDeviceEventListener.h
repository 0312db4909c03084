// UICommonCtrls::PINCodeDeviceEventListener: the PIN request row's link to
// the device controller's selection changes. Called on the controller's
// event thread under its listener lock; the row unregisters it before it
// goes, which waits for a call under way.
#pragma once

#include "device/DeviceEvent.h"

namespace UICommonCtrls {

class PINCodeRequestSettingItem;

class PINCodeDeviceEventListener : public Devices::DeviceEvent
{
public:
    explicit PINCodeDeviceEventListener(PINCodeRequestSettingItem* row);
    void OnDeviceFound(Devices::Device& device) override;
    void OnDeviceLost(Devices::Device& device) override;

private:
    PINCodeRequestSettingItem* m_pRow;
};

} // namespace UICommonCtrls
