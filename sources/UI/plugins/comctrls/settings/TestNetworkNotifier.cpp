#include "UI/plugins/comctrls/settings/TestNetworkNotifier.h"

#include "UI/plugins/comctrls/settings/ShortcutSettingItem.h"

namespace UICommonCtrls {

TestNetworkNotifier::TestNetworkNotifier(ShortcutSettingItem* item) : m_pItem(item) {}

TestNetworkNotifier::~TestNetworkNotifier() {}

void TestNetworkNotifier::OnNetworkTestEnded(bool available)
{
    ShortcutSettingItem* item = m_pItem;
    m_GuiHop.Run("a shortcut's network test result", [item, available] { item->OnNetworkTestEnded(available); });
}

} // namespace UICommonCtrls
