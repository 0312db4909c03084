#include "UI/plugins/browser/LibModule.h"

namespace UIBrowser {

void LibModule::Initialize() {}

void LibModule::Release() {}

} // namespace UIBrowser
