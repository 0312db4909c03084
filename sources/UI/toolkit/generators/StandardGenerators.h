// The standard control generators, registered under the control class
// names descriptions use ("UIKit::PanelCtrl", ...). The application calls
// this at start; a name already registered keeps its first generator.
// GUI thread.
#pragma once

#include "UI/toolkit/factory/CtrlFactory.h"
#include "toolkit/core/Export.h"

namespace UIKit {

KX_EXPORT void RegisterStandardGenerators(CtrlFactory& factory);

} // namespace UIKit
