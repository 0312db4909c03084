// UICommonCtrls::StartMinimizedSettingItem: the check row for a minimised
// start ("App" / "ShowMinimized", read by the shell at its start). GUI
// thread.
#pragma once

#include "UI/toolkit/settings/SettingItem.h"

namespace UICommonCtrls {

class StartMinimizedSettingItem : public UIKit::SettingItem
{
public:
    StartMinimizedSettingItem();
    ~StartMinimizedSettingItem() override;

    // The preference; a missing key or store keeps the flag.
    bool Initialize() override;
    void ConfigureListItem(UIKit::ListItemCtrl& row) override;
    bool ManageItemSelection(UIKit::ListItemCtrl& row) override;

    bool IsChecked() const { return m_bChecked; }

private:
    bool m_bChecked;
};

} // namespace UICommonCtrls
