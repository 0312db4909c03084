#include "TestNetworkNotifier.h"

#include "ShortcutSettingItem.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"

#include <wx/app.h>
#include <wx/thread.h>

namespace UICommonCtrls {

TestNetworkNotifier::TestNetworkNotifier(ShortcutSettingItem* item) : m_pItem(item) {}

TestNetworkNotifier::~TestNetworkNotifier() {}

void TestNetworkNotifier::OnNetworkTestEnded(bool available)
{
    ShortcutSettingItem* item = m_pItem;
    auto apply = [item, available] {
        Toolkit::Guarded("a shortcut's network test result", [&] { item->OnNetworkTestEnded(available); });
    };
    if (wxThread::IsMain()) {
        apply();
        return;
    }
    if (!wxTheApp) {
        KX_LOG_WARNING("No GUI to act on the network test's result.");
        return;
    }
    m_GuiHop.CallAfter(apply);
}

} // namespace UICommonCtrls
