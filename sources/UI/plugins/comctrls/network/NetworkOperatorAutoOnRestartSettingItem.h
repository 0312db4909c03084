// UICommonCtrls::NetworkOperatorAutoOnRestartSettingItem: the check row
// that makes the modem go back to automatic operator selection at each
// start (the preference the operator screen's check box switches too).
//
// GUI thread. Owned by the settings tree.
#pragma once

#include "UI/toolkit/settings/SettingItem.h"

namespace UICommonCtrls {

class NetworkOperatorAutoOnRestartSettingItem : public UIKit::SettingItem
{
public:
    NetworkOperatorAutoOnRestartSettingItem();

    // Reads the stored preference. True.
    bool Initialize() override;
    void ConfigureListItem(UIKit::ListItemCtrl& row) override;
    // Stores the inverted preference and refreshes the row. True.
    bool ManageItemSelection(UIKit::ListItemCtrl& row) override;

    bool IsChecked() const { return m_bChecked; }

private:
    bool m_bChecked;
};

} // namespace UICommonCtrls
