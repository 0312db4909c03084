#include "UI/toolkit/LibModule.h"

#include "UI/toolkit/AppController.h"
#include "UI/toolkit/Appearance.h"
#include "UI/toolkit/ConfDataFile.h"
#include "UI/toolkit/EventManager.h"
#include "UI/toolkit/HotkeysManager.h"
#include "UI/toolkit/PluginManager.h"
#include "UI/toolkit/ScreenManager.h"
#include "UI/toolkit/SequenceManager.h"
#include "UI/toolkit/ShortcutManager.h"
#include "UI/toolkit/TransitionManager.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/TemplateManager.h"
#include "toolkit/core/Instance.h"

namespace UIKit {

// Classes that join the module when they are built take their place here
// and in Release, at the rank given.
void LibModule::Initialize()
{
    // 1: the single-instance object (activation of a running instance).
    Toolkit::CreateInstance<AppController>();
    Toolkit::CreateInstance<Appearance>();
    Toolkit::CreateInstance<ConfDataFile>();
    // 5: the device controller.
    Toolkit::CreateInstance<CtrlFactory>();
    Toolkit::CreateInstance<TemplateManager>();
    Toolkit::CreateInstance<EventManager>();
    Toolkit::CreateInstance<HotkeysManager>();
    Toolkit::CreateInstance<TransitionManager>();
    Toolkit::CreateInstance<SequenceManager>();
    Toolkit::CreateInstance<ScreenManager>();
    Toolkit::CreateInstance<ShortcutManager>();
    Toolkit::CreateInstance<PluginManager>();
    // 15: the settings controller.
    // 16: the notification pop-up manager.
}

void LibModule::Release()
{
    // The device controller first.
    Toolkit::DropInstance<CtrlFactory>();
    Toolkit::DropInstance<TemplateManager>();
    Toolkit::DropInstance<HotkeysManager>();
    Toolkit::DropInstance<EventManager>();
    Toolkit::DropInstance<TransitionManager>();
    Toolkit::DropInstance<SequenceManager>();
    Toolkit::DropInstance<ScreenManager>();
    Toolkit::DropInstance<ShortcutManager>();
    Toolkit::DropInstance<PluginManager>();
    // The settings controller.
    Toolkit::DropInstance<ConfDataFile>();
    // The notification pop-up manager.
    Toolkit::DropInstance<Appearance>();
    Toolkit::DropInstance<AppController>();
    // The single-instance object.
}

} // namespace UIKit
