/*
 * Ties the life of the MainState singleton to the module's initialisation and release.
 */
#include "UI/plugins/wifi3gconnect/LibModule.h"

#include "UI/plugins/wifi3gconnect/MainState.h"
#include "toolkit/core/Instance.h"

namespace Wifi3GConnect {

void LibModule::Initialize()
{
    Toolkit::CreateInstance<MainState>();
}

void LibModule::Release()
{
    Toolkit::DropInstance<MainState>();
}

} // namespace Wifi3GConnect
