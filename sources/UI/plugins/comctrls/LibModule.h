// The common UI plug-in's module object: it has no module-wide singletons,
// so initialising and releasing it do nothing.
#pragma once

#include "toolkit/core/LibModule.h"

namespace UICommonCtrls {

class LibModule : public Toolkit::LibModule
{
public:
    void Initialize() override;
    void Release() override;
};

} // namespace UICommonCtrls

// The library's module object; null while the library is unloaded.
UICommonCtrls::LibModule* CommonCtrlsModule();
