/*
 * Passes the device controller's found and lost events straight on to the row, through a borrowed
 * pointer that must outlive the listener's registration.
 */
#include "UI/plugins/comctrls/security/PINCodeDeviceEventListener.h"

#include "UI/plugins/comctrls/security/PINCodeRequestSettingItem.h"

namespace UICommonCtrls {

PINCodeDeviceEventListener::PINCodeDeviceEventListener(PINCodeRequestSettingItem* row) : m_pRow(row) {}

void PINCodeDeviceEventListener::OnDeviceFound(Devices::Device& device)
{
    m_pRow->OnDeviceFound(device);
}

void PINCodeDeviceEventListener::OnDeviceLost(Devices::Device& device)
{
    m_pRow->OnDeviceLost(device);
}

} // namespace UICommonCtrls
