// The browser plug-in's module object: the plug-in makes no singleton, so
// Initialize and Release do nothing. One per loaded library.
#pragma once

#include "toolkit/core/LibModule.h"

namespace UIBrowser {

class LibModule : public Toolkit::LibModule
{
public:
    void Initialize() override;
    void Release() override;
};

} // namespace UIBrowser

// The library's module object; null while the library is unloaded.
UIBrowser::LibModule* BrowserModule();
