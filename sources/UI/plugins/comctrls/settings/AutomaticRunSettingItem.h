// UICommonCtrls::AutomaticRunSettingItem: the check row that starts the
// program with the desktop session. The row shows whether the autostart
// entry really exists; a click stores the choice ("App" /
// "LaunchAppWhenSystemStartUp", which the shell reads at its next start)
// and writes or removes the entry at once. GUI thread.
#pragma once

#include "UI/toolkit/settings/SettingItem.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/system/SystemStartUp.h"

namespace UICommonCtrls {

class AutomaticRunSettingItem : public UIKit::SettingItem
{
public:
    AutomaticRunSettingItem();
    ~AutomaticRunSettingItem() override;

    bool Initialize() override;
    void ConfigureListItem(UIKit::ListItemCtrl& row) override;
    bool ManageItemSelection(UIKit::ListItemCtrl& row) override;

    bool IsChecked() const { return m_bChecked; }

private:
    Toolkit::smart_ptr<Toolkit::SystemStartUp> m_pStartUp;
    bool m_bChecked;
};

} // namespace UICommonCtrls
