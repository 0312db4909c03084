// UIKit::EditTextCtrlGenerator: builds "UIKit::EditTextCtrl" controls from their descriptors.
#pragma once

#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"

namespace UIKit {

class EditTextCtrlGenerator : public ControlGenerator<EditTextCtrlDescriptor, EditTextCtrl>
{
};

} // namespace UIKit
