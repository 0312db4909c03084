#include "UI/plugins/wifisettings/LibModule.h"

namespace WifiSettings {

void LibModule::Initialize() {}

void LibModule::Release() {}

} // namespace WifiSettings
