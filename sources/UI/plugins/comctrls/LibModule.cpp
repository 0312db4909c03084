#include "UI/plugins/comctrls/LibModule.h"

namespace UICommonCtrls {

void LibModule::Initialize() {}

void LibModule::Release() {}

} // namespace UICommonCtrls
