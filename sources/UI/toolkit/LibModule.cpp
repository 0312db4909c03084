#include "UI/toolkit/LibModule.h"

#include "UI/toolkit/AppController.h"
#include "UI/toolkit/Appearance.h"
#include "UI/toolkit/ConfDataFile.h"
#include "UI/toolkit/DCControler.h"
#include "UI/toolkit/EventManager.h"
#include "UI/toolkit/HotkeysManager.h"
#include "UI/toolkit/MainSettingsController.h"
#include "UI/toolkit/NotifPopupManager.h"
#include "UI/toolkit/PluginManager.h"
#include "UI/toolkit/ScreenManager.h"
#include "UI/toolkit/SequenceManager.h"
#include "UI/toolkit/ShortcutManager.h"
#include "UI/toolkit/SingleAppInstance.h"
#include "UI/toolkit/TransitionManager.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "toolkit/core/Instance.h"

namespace UIKit {

void LibModule::Initialize()
{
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
