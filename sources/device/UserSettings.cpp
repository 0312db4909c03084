#include "device/UserSettings.h"

#include "preferences/AppPreferences.h"
#include "toolkit/core/Instance.h"

namespace Devices {

Toolkit::smart_ptr<UserSettings, Toolkit::smart_ptr_policy>* UserSettings::s_pInstance = nullptr;
const TString<char> UserSettings::c_strConfigurationHive("Device");
const TString<char> UserSettings::c_strSetOperatorToAutoOnRestart("SetOperatorToAutoOnRestart");
const TString<char> UserSettings::c_strSetNetworkTypeToAutoOnRestart("SetNetworkTypeToAutoOnRestart");

bool UserSettings::SetEntry(const TString<char>& key, bool value) const
{
    Preferences::AppPreferencesPtr preferences = Preferences::AppPreferences::Open(c_strConfigurationHive);
    if (!preferences)
        return false;
    return preferences->Set(key, value);
}

bool UserSettings::GetEntry(const TString<char>& key) const
{
    bool value = false;
    Preferences::AppPreferencesPtr preferences = Preferences::AppPreferences::Open(c_strConfigurationHive);
    if (preferences)
        preferences->Get(key, value);
    return value;
}

} // namespace Devices
