#include "connection/UserSettings.h"

#include "connection/ConnectionProfilesManager.h"
#include "preferences/AppPreferences.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

namespace Connection {

const TString<char> UserSettings::c_strConfigurationHive("Connection");
const TString<char> UserSettings::c_strAutoConnectKey("Auto");
const TString<char> UserSettings::c_strRoamingKey("Roam");
const TString<char> UserSettings::c_strWarnWhenRoaming("WarnWhenRoaming");
const TString<char> UserSettings::c_strBillingDayKey("BillingDayKey");
const TString<char> UserSettings::c_strVolumeMaxKey("VolumeMax");
const TString<char> UserSettings::c_strDurationMaxKey("DurationMax");
const TString<char> UserSettings::c_strWarningOnVolumeKey("WarningOnVolumeOverflow");
const TString<char> UserSettings::c_strWarningOnDurationKey("WarningOnDurationOverflow");
const TString<char> UserSettings::c_strProfilesHive("CPControler");

UserSettingsPtr* UserSettings::s_pInstance = nullptr;

namespace {

Preferences::AppPreferencesPtr OpenHive(const TString<char>& hive)
{
    return Preferences::AppPreferences::Open(hive);
}

// Days a month can start a billing period on; anything else counts as 1.
unsigned int ValidBillingDay(long long day)
{
    return day >= 1 && day <= 31 ? static_cast<unsigned int>(day) : 1;
}

unsigned long long ReadMaximum(Preferences::AppPreferences& hive, const TString<char>& key,
                               unsigned long long fallback)
{
    int number = 0;
    if (hive.Get(key, number))
        return static_cast<unsigned long long>(static_cast<long long>(number));
    TString<char> text;
    if (hive.Get(key, text))
        return text.ToUint64();
    return fallback;
}

// The profile saved as a user profile, replacing one of the same name.
void SaveAsUserProfile(ConnectionProfilePtr profile)
{
    ConnectionProfilesManagerPtr profiles = Toolkit::Instance<ConnectionProfilesManager>();
    if (!profiles)
        return;
    profiles->DeleteUserProfile(profile);
    profiles->CreateUserProfile(profile);
}

} // namespace

UserSettings::UserSettings() : m_CacheLock(false) {}

UserSettings::~UserSettings() {}

bool UserSettings::GetFlag(const TString<char>& key) const
{
    Preferences::AppPreferencesPtr hive = OpenHive(c_strConfigurationHive);
    bool value = false;
    if (hive)
        hive->Get(key, value);
    return value;
}

bool UserSettings::SetFlag(const TString<char>& key, bool value)
{
    Preferences::AppPreferencesPtr hive = OpenHive(c_strConfigurationHive);
    return hive && hive->Set(key, value);
}

bool UserSettings::IsAutoConnectEnabled() const { return GetFlag(c_strAutoConnectKey); }
bool UserSettings::EnableAutoConnect(bool enable) { return SetFlag(c_strAutoConnectKey, enable); }
bool UserSettings::IsConnectionInRoamingEnabled() const { return GetFlag(c_strRoamingKey); }
bool UserSettings::EnableConnectionsInRoaming(bool enable) { return SetFlag(c_strRoamingKey, enable); }
bool UserSettings::IsWarnWhenRoamingEnabled() const { return GetFlag(c_strWarnWhenRoaming); }
bool UserSettings::EnableWarnWhenRoaming(bool enable) { return SetFlag(c_strWarnWhenRoaming, enable); }
bool UserSettings::GetWarningOnVolumeOverflow() const { return GetFlag(c_strWarningOnVolumeKey); }
void UserSettings::SetWarningOnVolumeOverflow(bool warn) { SetFlag(c_strWarningOnVolumeKey, warn); }
bool UserSettings::GetWarningOnDurationOverflow() const { return GetFlag(c_strWarningOnDurationKey); }
void UserSettings::SetWarningOnDurationOverflow(bool warn) { SetFlag(c_strWarningOnDurationKey, warn); }

unsigned int UserSettings::GetBillingDay() const
{
    Preferences::AppPreferencesPtr hive = OpenHive(c_strConfigurationHive);
    int day = 1;
    if (hive)
        hive->Get(c_strBillingDayKey, day);
    return ValidBillingDay(day);
}

void UserSettings::SetBillingDay(unsigned int day)
{
    Preferences::AppPreferencesPtr hive = OpenHive(c_strConfigurationHive);
    if (hive)
        hive->Set(c_strBillingDayKey, static_cast<int>(day));
}

void UserSettings::GetStatisticsMaximums(unsigned long long& volume, unsigned long long& duration) const
{
    Preferences::AppPreferencesPtr hive = OpenHive(c_strConfigurationHive);
    if (!hive) {
        volume = c_uDefaultVolumeMax;
        duration = c_uDefaultDurationMax;
        return;
    }
    volume = ReadMaximum(*hive, c_strVolumeMaxKey, c_uDefaultVolumeMax);
    duration = ReadMaximum(*hive, c_strDurationMaxKey, c_uDefaultDurationMax);
}

void UserSettings::SetStatisticsMaximums(unsigned long long volume, unsigned long long duration)
{
    Preferences::AppPreferencesPtr hive = OpenHive(c_strConfigurationHive);
    if (!hive)
        return;
    hive->Set(c_strVolumeMaxKey, static_cast<int>(static_cast<uint32_t>(volume)));
    hive->Set(c_strDurationMaxKey, static_cast<int>(static_cast<uint32_t>(duration)));
}

void UserSettings::GetBillingPeriod(const Toolkit::DateTime& date, Toolkit::DateTime& start, Toolkit::DateTime& end,
                                    unsigned int billingDay) const
{
    const unsigned int day = ValidBillingDay(billingDay);
    start = Toolkit::DateTime::CreateNormalizedDateTime(date.GetYear(), date.GetMonth(), day);
    end = Toolkit::DateTime::CreateNormalizedDateTime(date.GetYear(), date.GetMonth() + 1, day);
    end.Remove(0u, 0u, 1u);
}

void UserSettings::GetBillingPeriod(const Toolkit::DateTime& date, Toolkit::DateTime& start,
                                    Toolkit::DateTime& end) const
{
    GetBillingPeriod(date, start, end, GetBillingDay());
}

ConnectionProfilePtr UserSettings::GetStoredDefaultProfile(unsigned long long imei, unsigned long long imsi) const
{
    Preferences::AppPreferencesPtr hive = OpenHive(c_strProfilesHive);
    if (hive) {
        TString<wchar_t> name;
        Preferences::AppPreferencesPtr device = hive->Set(TString<char>(imei));
        if (device)
            device->Get(TString<char>(imsi), name);
        KX_LOG_INFO("Get stored profile NAME[" << name << "]");

        ConnectionProfilesManagerPtr profiles = Toolkit::Instance<ConnectionProfilesManager>();
        ConnectionProfileList userProfiles;
        if (profiles)
            profiles->GetUserProfiles(userProfiles);
        for (const ConnectionProfilePtr& profile : userProfiles) {
            KX_LOG_INFO("compare with user profile NAME[" << profile->GetName() << "]");
            if (profile->GetName() == name) {
                KX_LOG_INFO("Stored profile found");
                return profile;
            }
        }
    }
    // A new user, or a new SIM: none chosen yet, the operator's is taken.
    KX_LOG_INFO("Stored profile not found");
    return ConnectionProfilePtr();
}

ConnectionProfilePtr UserSettings::GetDefaultProfile(unsigned long long imei, unsigned long long imsi) const
{
    ConnectionProfilePtr stored = GetStoredDefaultProfile(imei, imsi);
    if (stored) {
        KX_LOG_INFO("Default profile found NAME[" << stored->GetName() << "]");
        return stored;
    }

    Toolkit::MutexLocker lock(m_CacheLock);
    auto cached = m_DefaultProfiles.find(imsi);
    if (cached != m_DefaultProfiles.end()) {
        KX_LOG_INFO("Default profile found in MAP NAME[" << cached->second->GetName() << "]");
        return cached->second;
    }

    ConnectionProfilesManagerPtr profiles = Toolkit::Instance<ConnectionProfilesManager>();
    ConnectionProfileList operatorProfiles;
    if (profiles)
        profiles->GetProfiles(imsi, operatorProfiles);
    if (operatorProfiles.empty()) {
        // A SIM of an operator the database has no profile for: the user
        // adds one; nothing failed.
        KX_LOG_INFO("Default profile not found");
        return ConnectionProfilePtr();
    }
    ConnectionProfilePtr copy(new ConnectionProfile(*operatorProfiles.front()));
    KX_LOG_INFO("Default profile found in LIST NAME[" << copy->GetName() << "]");
    SaveAsUserProfile(copy);
    m_DefaultProfiles[imsi] = copy;
    return copy;
}

bool UserSettings::SetDefaultProfile(unsigned long long imei, unsigned long long imsi, ConnectionProfilePtr profile)
{
    Preferences::AppPreferencesPtr hive = OpenHive(c_strProfilesHive);
    if (!hive)
        return false;
    Preferences::AppPreferencesPtr device = hive->Set(TString<char>(imei));
    if (!device)
        return false;

    const TString<char> key(imsi);
    if (profile) {
        KX_LOG_INFO("Set default profile NAME[" << profile->GetName() << "]");
        ConnectionProfilePtr copy(new ConnectionProfile(*profile));
        SaveAsUserProfile(copy);
        if (!device->Set(key, copy->GetName()))
            return false;
    } else if (!device->Delete(key)) {
        return false;
    }

    ForEachListener([&](ListenerPtr& listener) { listener->OnDefaultProfileChanged(imei, imsi, profile); });
    return true;
}

} // namespace Connection
