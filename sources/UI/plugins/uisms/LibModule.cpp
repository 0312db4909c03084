/*
 * Ties the lifetime of the MainStateController singleton to the module; neither method calls Start
 * or Stop itself.
 */
#include "UI/plugins/uisms/LibModule.h"

#include "UI/plugins/uisms/MainStateController.h"
#include "toolkit/core/Instance.h"

namespace UISMS {

void LibModule::Initialize()
{
    Toolkit::CreateInstance<MainStateController>();
}

void LibModule::Release()
{
    Toolkit::DropInstance<MainStateController>();
}

} // namespace UISMS
