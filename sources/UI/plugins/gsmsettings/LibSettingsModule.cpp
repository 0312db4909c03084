/*
 * Creates the profile controller with the module, and on release stops it before dropping it.
 */
#include "UI/plugins/gsmsettings/LibSettingsModule.h"

#include "UI/plugins/gsmsettings/CPSettingsControler.h"
#include "toolkit/core/Instance.h"

namespace UIGsmSettings {

void LibSettingsModule::Initialize()
{
    Toolkit::CreateInstance<CPSettingsControler>();
}

void LibSettingsModule::Release()
{
    // May be a second Stop, after the plug-in's Deactivate.
    if (CPSettingsControlerPtr controller = Toolkit::Instance<CPSettingsControler>())
        controller->Stop();
    Toolkit::DropInstance<CPSettingsControler>();
}

} // namespace UIGsmSettings
