// LibModule: the one module object of a library. Its Initialize creates the
// library's singletons and its Release destroys them. The registry
// (LibModuleManager) calls both with its own lock held, on the thread that
// drives it; the library that registered a module deletes it after
// unregistering it.
#pragma once

#include "toolkit/core/Export.h"

namespace Toolkit {

class KX_EXPORT LibModule
{
public:
    virtual ~LibModule() {}
    virtual void Initialize() = 0;
    virtual void Release() = 0;
};

} // namespace Toolkit
