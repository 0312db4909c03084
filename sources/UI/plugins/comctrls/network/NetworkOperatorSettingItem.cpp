// The operator row of the settings tree. GUI thread, but device events.
#include "UI/plugins/comctrls/network/NetworkOperatorSettingItem.h"

#include "UI/plugins/comctrls/network/NetworkTexts.h"
#include "UI/plugins/comctrls/settings/SettingItemSupport.h"

#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/lists/LabeledListItemCtrl.h"
#include "UI/toolkit/settings/MainSettingsController.h"
#include "toolkit/core/Instance.h"

namespace UICommonCtrls {

namespace {

const int c_nOperatorModeNoNetwork = 2;

} // namespace

NetworkOperatorSettingItem::NetworkOperatorSettingItem()
    : UIKit::SettingItem(detail::Text("LB_OPERATOR_SELECTION"), L"UIKit::LabeledListItemCtrl_",
                         L"UIKit::SettingPanel")
{
}

bool NetworkOperatorSettingItem::Initialize()
{
    m_strDetail = detail::Text("ID_OPERATOR_AUTO");
    UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
    if (!device) {
        m_strDetail = L"...";
        return true;
    }
    Devices::OperatorPtr op = device->GetOperator();
    if (!op)
        return true;
    if (op->GetMode() == Devices::OperatorModeManual) {
        if (!op->GetLongName().empty())
            m_strDetail = detail::NameWithTechnology(op->GetLongName(), *op);
        else
            m_strDetail = detail::Text("LB_MANUAL_OPERATOR");
    } else if (op->GetMode() == c_nOperatorModeNoNetwork) {
        m_strDetail = detail::Text("LB_NETWORK_TYPE_NONE");
    }
    return true;
}

void NetworkOperatorSettingItem::ConfigureListItem(UIKit::ListItemCtrl& row)
{
    UIKit::LabeledListItemCtrl* labeled = dynamic_cast<UIKit::LabeledListItemCtrl*>(&row);
    row.SetControlLabel(m_strLabel);
    if (labeled)
        labeled->SetDetailLabel(m_strDetail);
}

bool NetworkOperatorSettingItem::IsVisible()
{
    UIKit::DCControler::DevicePtr device = detail::SelectedDevice();
    if (!device || !device->GetNetworkManager())
        return true;
    const Devices::NetworkMode mode = device->GetNetworkMode();
    if (mode == Devices::NetworkModeFlight || mode == Devices::NetworkModeDetach)
        return false;
    return device->GetOperatorSelectionMenu() == 1;
}

bool NetworkOperatorSettingItem::ManageItemSelection(UIKit::ListItemCtrl&)
{
    m_pController = Toolkit::smart_ptr<OperatorSelectController>(new OperatorSelectController());
    m_pController->doMakeScreenAndDisplay(nullptr);
    return true;
}

void NetworkOperatorSettingItem::OnDeviceInformationUpdated(Devices::Device&)
{
    RefreshSettingItem(*this);
}

} // namespace UICommonCtrls
