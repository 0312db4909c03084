#include "UI/plugins/firmwareupgrade/LibModule.h"

#include "UI/plugins/firmwareupgrade/FirmwareControler.h"
#include "toolkit/core/Instance.h"

namespace UIFirmwareUpgrade {

void LibModule::Initialize()
{
    Toolkit::CreateInstance<FirmwareControler>();
}

void LibModule::Release()
{
    Toolkit::DropInstance<FirmwareControler>();
}

} // namespace UIFirmwareUpgrade
