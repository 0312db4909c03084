// The software-only live update plug-in's module object: it makes the
// settings object and then the controller when the modules are
// initialised, and drops them in the reverse order at release. Thread
// that initialises and releases the modules.
#pragma once

#include "toolkit/core/LibModule.h"

namespace UILiveUpdate {

class LiteModule : public Toolkit::LibModule
{
public:
    void Initialize() override;
    void Release() override;
};

} // namespace UILiveUpdate

// The library's module object; null while the library is unloaded.
UILiveUpdate::LiteModule* UILiveUpdateLiteModule();
