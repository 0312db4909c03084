// UICommonCtrls::NetworkOperatorSettingItem: the settings row that shows
// the modem's operator selection (automatic, or the operator chosen by
// hand with its technology) and opens the operator screen. A device
// information update refreshes it while it shows.
//
// GUI thread, but OnDeviceInformationUpdated (the device manager's event
// thread), which only asks the settings runtime for a refresh. Owned by
// the settings tree (and the device manager while registered); owns the
// controller of the last opening.
#pragma once

#include "UI/plugins/comctrls/network/OperatorSelectController.h"

#include "UI/toolkit/settings/SettingItem.h"
#include "device/DeviceEvent.h"

namespace UICommonCtrls {

class NetworkOperatorSettingItem : public UIKit::SettingItem, public Devices::DeviceEvent
{
public:
    NetworkOperatorSettingItem();

    bool Initialize() override;
    void ConfigureListItem(UIKit::ListItemCtrl& row) override;
    bool IsVisible() override;
    // Opens the operator screen with a new controller. True.
    bool ManageItemSelection(UIKit::ListItemCtrl& row) override;
    void OnDeviceInformationUpdated(Devices::Device& device) override;

    const TString<wchar_t>& GetDetailText() const { return m_strDetail; }
    const Toolkit::smart_ptr<OperatorSelectController>& GetController() const { return m_pController; }

private:
    TString<wchar_t> m_strDetail;
    Toolkit::smart_ptr<OperatorSelectController> m_pController;
};

} // namespace UICommonCtrls
