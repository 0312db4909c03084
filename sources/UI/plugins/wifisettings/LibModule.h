// The Wi-Fi settings plug-in's module object: it makes no singleton (the
// Wi-Fi library and the network choice own theirs), so Initialize and
// Release do nothing. One per loaded library.
#pragma once

#include "toolkit/core/LibModule.h"

namespace WifiSettings {

class LibModule : public Toolkit::LibModule
{
public:
    void Initialize() override;
    void Release() override;
};

} // namespace WifiSettings

// The library's module object; null while the library is unloaded.
WifiSettings::LibModule* WifiSettingsModule();
