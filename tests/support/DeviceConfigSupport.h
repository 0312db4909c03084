// Shared pieces of the device configuration tests: the program folders
// pointed at a configuration folder, device parameters databases made from
// the shipped schema in a temporary folder, and data bags built in place.
#pragma once

#include "device/configuration/DeviceSettingsDataBag.h"
#include "device/configuration/DriverManager.h"
#include "support/SingletonScope.h"
#include "support/TempDir.h"
#include "support/WxInit.h"
#include "toolkit/system/PathManager.h"

#include <functional>
#include <memory>
#include <string>

namespace kxtest {

// The folder that holds the sample devicesParameters.db of the build.
std::string SampleConfigDir();

// Toolkit::PathManager with its configuration folder set to `folder`, for
// the life of the scope.
class ConfigFolderScope
{
public:
    explicit ConfigFolderScope(const std::string& folder);
    ~ConfigFolderScope();

private:
    WxScope m_Wx;
    std::unique_ptr<SingletonScope<Toolkit::PathManager>> m_Paths;
};

// "devicesParameters.db" in `dir`: the shipped schema, then `sql`.
void MakeDevicesDatabase(const TempDir& dir, const std::string& sql);

// The message of the DeviceConfigException `f` throws; "" when none.
std::string MissingKeyMessage(const std::function<void()>& f);

// One bag entry each.
void PutText(Devices::DeviceSettingsDataBag& bag, const std::string& key, const std::string& text);
void PutNumber(Devices::DeviceSettingsDataBag& bag, const std::string& key, int value);

} // namespace kxtest
