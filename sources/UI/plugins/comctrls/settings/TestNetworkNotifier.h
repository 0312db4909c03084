// UICommonCtrls::TestNetworkNotifier: hands a shortcut's network test result
// from the pool worker to the GUI thread, where the shortcut acts on it.
// Owned by its shortcut; what it posted and has not run yet goes with it.
#pragma once

#include "UI/toolkit/controls/LinkTestSupport.h"
#include "webclient/INetworkTestEvent.h"

namespace UICommonCtrls {

class ShortcutSettingItem;

class TestNetworkNotifier : public WebClient::INetworkTestEvent
{
public:
    explicit TestNetworkNotifier(ShortcutSettingItem* item);
    ~TestNetworkNotifier() override;

    // Any thread; the shortcut is called on the GUI thread.
    void OnNetworkTestEnded(bool available) override;

private:
    ShortcutSettingItem* m_pItem;
    UIKit::GuiHop m_GuiHop;
};

} // namespace UICommonCtrls
