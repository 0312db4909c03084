// UICommonCtrls::NetworkTypeSettingItem: the settings row that shows the
// modem's network type restriction and opens the network type screen.
//
// GUI thread. Owned by the settings tree; owns the controller of the last
// opening.
#pragma once

#include "UI/plugins/comctrls/network/NetworkTypeSelectController.h"

#include "UI/toolkit/settings/SettingItem.h"

namespace UICommonCtrls {

class NetworkTypeSettingItem : public UIKit::SettingItem
{
public:
    NetworkTypeSettingItem();

    bool Initialize() override;
    void ConfigureListItem(UIKit::ListItemCtrl& row) override;
    bool IsVisible() override;
    // Opens the network type screen with a new controller. True.
    bool ManageItemSelection(UIKit::ListItemCtrl& row) override;

    const TString<wchar_t>& GetDetailText() const { return m_strDetail; }
    const Toolkit::smart_ptr<NetworkTypeSelectController>& GetController() const { return m_pController; }

private:
    TString<wchar_t> m_strDetail;
    Toolkit::smart_ptr<NetworkTypeSelectController> m_pController;
};

} // namespace UICommonCtrls
