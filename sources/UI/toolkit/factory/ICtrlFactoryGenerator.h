// UIKit::ICtrlFactoryGenerator: builds the descriptor of one control class
// from its XML element and the control from a descriptor. Implemented by
// the application shell and the UI plug-ins. Identifier -1 passed to
// DoCreateControl means: the descriptor's own identifier.
#pragma once

#include "UI/toolkit/factory/BaseCtrlDescriptor.h"
#include "UI/toolkit/xml/XMLNode.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

class wxWindow;

namespace UIKit {

class Control;

class KX_EXPORT ICtrlFactoryGenerator
{
public:
    virtual ~ICtrlFactoryGenerator() {}
    virtual BaseCtrlDescriptorPtr DoCreateDescriptor(Toolkit::smart_ptr<XMLNode> node) = 0;
    virtual Control* DoCreateControl(BaseCtrlDescriptorPtr descriptor, wxWindow* parent, int id) = 0;
};

typedef Toolkit::smart_ptr<ICtrlFactoryGenerator> CtrlFactoryGeneratorPtr;

} // namespace UIKit
