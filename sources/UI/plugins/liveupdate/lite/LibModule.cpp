#include "UI/plugins/liveupdate/lite/LibModule.h"

#include "UI/plugins/liveupdate/lite/ILiveUpdateSettings.h"
#include "UI/plugins/liveupdate/lite/MainControler.h"
#include "toolkit/core/Instance.h"

namespace UILiveUpdate {

void LiteModule::Initialize()
{
    Toolkit::CreateInstance<ILiveUpdateSettings>();
    Toolkit::CreateInstance<MainControler>();
}

void LiteModule::Release()
{
    Toolkit::DropInstance<MainControler>();
    Toolkit::DropInstance<ILiveUpdateSettings>();
}

} // namespace UILiveUpdate
