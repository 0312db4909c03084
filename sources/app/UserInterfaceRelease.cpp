#include "app/UserInterfaceRelease.h"

#include "UI/toolkit/plugins/PluginManager.h"
#include "UI/toolkit/popups/NotifPopupManager.h"
#include "UI/toolkit/settings/MainSettingsController.h"
#include "toolkit/core/Instance.h"

namespace UITandle {

void ReleaseUserInterfacePlugins()
{
    // The settings tree and the pop-ups hold the plug-ins' items and
    // windows: they go first.
    if (Toolkit::smart_ptr<UIKit::MainSettingsController> settings = Toolkit::Instance<UIKit::MainSettingsController>())
        settings->UnloadSettingItemFromPlugins();
    if (Toolkit::smart_ptr<UIKit::NotifPopupManager> popups = Toolkit::Instance<UIKit::NotifPopupManager>())
        popups->Stop();
    if (Toolkit::smart_ptr<UIKit::PluginManager> plugins = Toolkit::Instance<UIKit::PluginManager>())
        plugins->Unload();
}

} // namespace UITandle
