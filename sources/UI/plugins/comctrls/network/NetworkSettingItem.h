// UICommonCtrls::NetworkSettingItem: the settings group that holds the
// mobile network entries. Hidden without a modem and while a data
// connection runs on it. Its children that listen to device events are
// registered with the device manager while they are in the tree.
//
// GUI thread. Owned by the settings tree.
#pragma once

#include "UI/toolkit/settings/SettingItem.h"

namespace UICommonCtrls {

class NetworkSettingItem : public UIKit::SettingItem
{
public:
    NetworkSettingItem();

    void AddItem(UIKit::SettingItemPtr item) override;
    void RemoveAllItems() override;
    bool IsVisible() override;
};

} // namespace UICommonCtrls
