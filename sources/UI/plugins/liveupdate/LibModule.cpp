#include "UI/plugins/liveupdate/LibModule.h"

#include "UI/plugins/liveupdate/UILiveUpdateController.h"
#include "liveupdate/LiveUpdateController.h"
#include "toolkit/core/Instance.h"

namespace UILiveUpdate {

void LibModule::Initialize()
{
    Toolkit::CreateInstance<UILiveUpdateController>();
    Toolkit::CreateInstance<LiveUpdateLib::LiveUpdateController>();
}

void LibModule::Release()
{
    Toolkit::DropInstance<LiveUpdateLib::LiveUpdateController>();
    Toolkit::DropInstance<UILiveUpdateController>();
}

} // namespace UILiveUpdate
