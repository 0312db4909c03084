// The standard control generators the program registers at start, under
// the class names descriptions use. A name already registered keeps its
// first generator. GUI thread.
#pragma once

#include "UI/toolkit/factory/CtrlFactory.h"

namespace UITandle {

void RegisterControlGenerators(UIKit::CtrlFactory& factory);

} // namespace UITandle
