// The base of a model's loadable settings groups. The model reader calls
// LoadFromDataBag exactly once per group of a new bundle (also with an
// empty bag); a group reads the keys it knows and ignores the others.
#pragma once

#include "toolkit/core/Export.h"

namespace Devices {

class DeviceSettingsDataBag;

class KX_EXPORT ISettings
{
public:
    virtual ~ISettings() {}
    // Throws DeviceConfigException::Ptr when a key the group cannot do
    // without is missing.
    virtual void LoadFromDataBag(const DeviceSettingsDataBag& bag) = 0;
};

} // namespace Devices
