#include "app/UserInterfaceRelease.h"

#include "UI/toolkit/PluginManager.h"
#include "toolkit/core/Instance.h"

namespace UITandle {

void ReleaseUserInterfacePlugins()
{
    static bool released = false;
    if (released)
        return;
    released = true;
    // The settings tree and the pop-ups are dropped here too once their
    // managers exist.
    if (Toolkit::smart_ptr<UIKit::PluginManager> plugins = Toolkit::Instance<UIKit::PluginManager>())
        plugins->Unload();
}

} // namespace UITandle
