// The network type row of the settings tree. GUI thread.
#include "UI/plugins/comctrls/network/NetworkTypeSettingItem.h"

#include "UI/plugins/comctrls/indicators/SelectedDevice.h"
#include "UI/plugins/comctrls/network/NetworkTexts.h"

#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/lists/LabeledListItemCtrl.h"
#include "device/Device.h"
#include "toolkit/core/Instance.h"

namespace UICommonCtrls {

namespace {

const uint32_t c_uSelection4GOnly = 1;

} // namespace

NetworkTypeSettingItem::NetworkTypeSettingItem()
    : UIKit::SettingItem(detail::Text("LB_NETWORK_TYPE_SELECTION"), L"UIKit::LabeledListItemCtrl_",
                         L"UIKit::SettingPanel")
{
}

bool NetworkTypeSettingItem::Initialize()
{
    m_strDetail = detail::Text("LB_NETWORK_TYPE_AUTO");
    if (UIKit::DCControler::DevicePtr device = detail::SelectedDevice()) {
        const uint32_t mode = device->GetNetworkSelectionMode();
        if (mode == Devices::NetworkSelectionMode3G)
            m_strDetail = detail::Text("LB_NETWORK_TYPE_3G");
        else if (mode == Devices::NetworkSelectionMode2G)
            m_strDetail = detail::Text("LB_NETWORK_TYPE_2G");
        else if (mode == c_uSelection4GOnly)
            m_strDetail = detail::Text("LB_NETWORK_TYPE_4G");
    }
    return true;
}

void NetworkTypeSettingItem::ConfigureListItem(UIKit::ListItemCtrl& row)
{
    row.SetControlLabel(m_strLabel);
    if (UIKit::LabeledListItemCtrl* labeled = dynamic_cast<UIKit::LabeledListItemCtrl*>(&row))
        labeled->SetDetailLabel(m_strDetail);
}

bool NetworkTypeSettingItem::IsVisible()
{
    UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
    if (!device || !device->GetNetworkManager())
        return true;
    const Devices::NetworkMode mode = device->GetNetworkMode();
    return mode != Devices::NetworkModeFlight && mode != Devices::NetworkModeDetach;
}

bool NetworkTypeSettingItem::ManageItemSelection(UIKit::ListItemCtrl&)
{
    m_pController = Toolkit::smart_ptr<NetworkTypeSelectController>(new NetworkTypeSelectController());
    m_pController->doMakeScreenAndDisplay(nullptr);
    return true;
}

} // namespace UICommonCtrls
