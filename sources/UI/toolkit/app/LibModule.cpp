/*
 * Creates and drops the UI's shared objects in two hand-written sequences, and connects hot keys
 * to the plug-ins while the module object lives. The constructor sets the hook before Initialize
 * can run, and the destructor clears it. Each type created in Initialize has its drop in Release,
 * so a new singleton needs a line in both, placed by what it uses.
 */
#include "UI/toolkit/app/LibModule.h"

#include "UI/toolkit/app/SingleAppInstance.h"
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/ConfDataFile.h"
#include "UI/toolkit/controls/AppController.h"
#include "UI/toolkit/controls/HotkeysManager.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "UI/toolkit/navigation/EventManager.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "UI/toolkit/navigation/ShortcutManager.h"
#include "UI/toolkit/navigation/TransitionManager.h"
#include "UI/toolkit/plugins/PluginManager.h"
#include "UI/toolkit/popups/NotifPopupManager.h"
#include "UI/toolkit/settings/MainSettingsController.h"
#include "toolkit/core/Instance.h"

namespace UIKit {

LibModule::LibModule()
{
    // Taking the address needs no PluginManager object; Initialize makes that one later.
    HotkeysManager::SetDispatchHook(&PluginManager::DispatchHotkey);
}

LibModule::~LibModule()
{
    HotkeysManager::SetDispatchHook(nullptr);
}

void LibModule::Initialize()
{
    // In this namespace the name means UIKit's own class, not the Toolkit class of the same name,
    // which is neither created nor dropped here.
    Toolkit::CreateInstance<SingleApplicationInstance>();
    Toolkit::CreateInstance<AppController>();
    Toolkit::CreateInstance<Appearance>();
    Toolkit::CreateInstance<ConfDataFile>();
    Toolkit::CreateInstance<DCControler>();
    Toolkit::CreateInstance<CtrlFactory>();
    Toolkit::CreateInstance<TemplateManager>();
    Toolkit::CreateInstance<EventManager>();
    Toolkit::CreateInstance<HotkeysManager>();
    Toolkit::CreateInstance<TransitionManager>();
    Toolkit::CreateInstance<SequenceManager>();
    Toolkit::CreateInstance<ScreenManager>();
    Toolkit::CreateInstance<ShortcutManager>();
    Toolkit::CreateInstance<PluginManager>();
    Toolkit::CreateInstance<MainSettingsController>();
    Toolkit::CreateInstance<NotifPopupManager>();
}

void LibModule::Release()
{
    // Not the reverse of Initialize: DCControler, made fifth, goes first, and ConfDataFile stays
    // until MainSettingsController has been dropped.
    Toolkit::DropInstance<DCControler>();
    Toolkit::DropInstance<CtrlFactory>();
    Toolkit::DropInstance<TemplateManager>();
    Toolkit::DropInstance<HotkeysManager>();
    Toolkit::DropInstance<EventManager>();
    Toolkit::DropInstance<TransitionManager>();
    Toolkit::DropInstance<SequenceManager>();
    Toolkit::DropInstance<ScreenManager>();
    Toolkit::DropInstance<ShortcutManager>();
    Toolkit::DropInstance<PluginManager>();
    Toolkit::DropInstance<MainSettingsController>();
    Toolkit::DropInstance<ConfDataFile>();
    Toolkit::DropInstance<NotifPopupManager>();
    Toolkit::DropInstance<Appearance>();
    Toolkit::DropInstance<AppController>();
    Toolkit::DropInstance<SingleApplicationInstance>();
}

} // namespace UIKit
