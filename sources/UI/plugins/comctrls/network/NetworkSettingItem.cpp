// The network group of the settings tree. GUI thread.
#include "UI/plugins/comctrls/network/NetworkSettingItem.h"

#include "UI/plugins/comctrls/indicators/SelectedDevice.h"
#include "UI/plugins/comctrls/network/NetworkTexts.h"

#include "UI/toolkit/device/DCControler.h"
#include "device/DeviceEvent.h"
#include "device/DeviceManager.h"
#include "toolkit/core/Instance.h"

namespace UICommonCtrls {

NetworkSettingItem::NetworkSettingItem()
    : UIKit::SettingItem(detail::Text("LB_ICONNECT_PROFILE_EDIT_ADVANCED"), L"UIKit::ListItemCtrl_",
                         L"UIKit::SettingPanel")
{
}

void NetworkSettingItem::AddItem(UIKit::SettingItemPtr item)
{
    UIKit::SettingItem::AddItem(item);
    if (Devices::DeviceEventPtr listener = item.DynamicCast<Devices::DeviceEvent>())
        if (Toolkit::smart_ptr<Devices::DeviceManager> manager = Toolkit::Instance<Devices::DeviceManager>())
            manager->AddListener(listener);
}

void NetworkSettingItem::RemoveAllItems()
{
    if (Toolkit::smart_ptr<Devices::DeviceManager> manager = Toolkit::Instance<Devices::DeviceManager>())
        for (const UIKit::SettingItemPtr& item : m_vecItems)
            if (Devices::DeviceEventPtr listener = item.DynamicCast<Devices::DeviceEvent>())
                manager->RemoveListener(listener);
    UIKit::SettingItem::RemoveAllItems();
}

bool NetworkSettingItem::IsVisible()
{
    UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
    if (!device)
        return false;
    // A data connection on the modem: its network is not to be changed.
    const bool connected = (device->GetFeatures() & Detection::FeatureConnection) &&
                           (device->GetUsedFeatures() & Detection::FeatureConnection);
    return !connected;
}

} // namespace UICommonCtrls
