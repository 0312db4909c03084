#include "LibModule.h"

namespace UICommonCtrls {

void LibModule::Initialize() {}

void LibModule::Release() {}

} // namespace UICommonCtrls
