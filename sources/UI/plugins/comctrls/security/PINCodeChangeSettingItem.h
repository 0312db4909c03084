// UICommonCtrls::PINCodeChangeSettingItem ("CommonCtrls::PINCodeChange"):
// the row that opens the PIN change screen. Hidden while the SIM does not
// ask for its PIN (as its group row knows), and while the selected modem
// is in flight mode or detached. GUI thread.
#pragma once

#include "UI/toolkit/lists/Delegate.h"
#include "UI/toolkit/settings/SettingItem.h"

namespace UICommonCtrls {

class PINCodeChangeSettingItem : public UIKit::SettingItem, public UIKit::IDelegate
{
public:
    PINCodeChangeSettingItem();
    bool IsVisible() override;
    // Slides to the change screen; true.
    bool ManageItemSelection(UIKit::ListItemCtrl& row) override;

    static const wchar_t* const c_szScreen;
};

} // namespace UICommonCtrls
