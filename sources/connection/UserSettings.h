// UserSettings: the user's connection preferences (automatic connection,
// roaming, billing day and period, volume and duration limits with their
// warnings) kept in the preference hive "Connection", and the default
// profile of each SIM of each device kept in the hive "CPControler": one
// nested dictionary per device (its IMEI in decimal) holding, per SIM (its
// IMSI in decimal), the name of the default user profile.
//
// Every preference call opens its hive anew and relies on the store's own
// safety; the object guards only its cache of default profiles found in the
// operator database. Listeners of SetDefaultProfile are called on the
// caller's thread under the listener lock.
#pragma once

#include "connection/ConnectionProfile.h"
#include "toolkit/core/Export.h"
#include "toolkit/data/DateTime.h"
#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <map>

namespace Connection {

class KX_EXPORT UserSettingsEvent
{
public:
    virtual ~UserSettingsEvent() {}
    // `profile` is empty when the default was removed.
    virtual void OnDefaultProfileChanged(unsigned long long imei, unsigned long long imsi, ConnectionProfilePtr profile)
    {
    }
};

// Puts a listener that is not owned by a smart pointer into the list.
class KX_EXPORT UserSettingsEventSink : public UserSettingsEvent
{
public:
    explicit UserSettingsEventSink(UserSettingsEvent& target) : m_Target(target) {}
    void OnDefaultProfileChanged(unsigned long long imei, unsigned long long imsi,
                                 ConnectionProfilePtr profile) override
    {
        m_Target.OnDefaultProfileChanged(imei, imsi, profile);
    }

private:
    UserSettingsEvent& m_Target;
};

class KX_EXPORT UserSettings : public Toolkit::EventNotifier<UserSettingsEvent>
{
public:
    UserSettings();
    virtual ~UserSettings();

    bool IsAutoConnectEnabled() const;
    bool EnableAutoConnect(bool enable);
    bool IsConnectionInRoamingEnabled() const;
    bool EnableConnectionsInRoaming(bool enable);
    bool IsWarnWhenRoamingEnabled() const;
    bool EnableWarnWhenRoaming(bool enable);

    // Day of the month on which a billing period starts, 1 to 31; 1 when
    // none is stored or the stored day is not one of those.
    unsigned int GetBillingDay() const;
    void SetBillingDay(unsigned int day);

    bool GetWarningOnVolumeOverflow() const;
    void SetWarningOnVolumeOverflow(bool warn);
    bool GetWarningOnDurationOverflow() const;
    void SetWarningOnDurationOverflow(bool warn);

    // Volume limit in megabytes (2^20 bytes), duration limit in minutes.
    void GetStatisticsMaximums(unsigned long long& volume, unsigned long long& duration) const;
    // Each stored as an int (its low 32 bits).
    void SetStatisticsMaximums(unsigned long long volume, unsigned long long duration);

    // The billing period that starts in the month of `date`: from the
    // billing day at 00:00:00 to one second before the same day of the next
    // month (days a month lacks move to the 1st of the month after).
    void GetBillingPeriod(const Toolkit::DateTime& date, Toolkit::DateTime& start, Toolkit::DateTime& end,
                          unsigned int billingDay) const;
    void GetBillingPeriod(const Toolkit::DateTime& date, Toolkit::DateTime& start, Toolkit::DateTime& end) const;

    // The user profile whose name is stored for the SIM, else empty.
    ConnectionProfilePtr GetStoredDefaultProfile(unsigned long long imei, unsigned long long imsi) const;
    // The stored default, else the one found earlier for the IMSI, else a
    // copy of the operator's best profile (saved as a user profile and
    // remembered); empty when there is none.
    ConnectionProfilePtr GetDefaultProfile(unsigned long long imei, unsigned long long imsi) const;
    // Stores a copy of `profile` as a user profile and its name as the SIM's
    // default; an empty profile removes the default. Tells the listeners.
    bool SetDefaultProfile(unsigned long long imei, unsigned long long imsi, ConnectionProfilePtr profile);

    static const TString<char> c_strConfigurationHive;
    static const TString<char> c_strAutoConnectKey;
    static const TString<char> c_strRoamingKey;
    static const TString<char> c_strWarnWhenRoaming;
    static const TString<char> c_strBillingDayKey;
    static const TString<char> c_strVolumeMaxKey;
    static const TString<char> c_strDurationMaxKey;
    static const TString<char> c_strWarningOnVolumeKey;
    static const TString<char> c_strWarningOnDurationKey;
    static const TString<char> c_strProfilesHive;
    static const unsigned int c_uDefaultVolumeMax = 500;
    static const unsigned int c_uDefaultDurationMax = 240;

    static Toolkit::smart_ptr<UserSettings, Toolkit::smart_ptr_policy>* s_pInstance;

private:
    bool GetFlag(const TString<char>& key) const;
    bool SetFlag(const TString<char>& key, bool value);

    mutable Toolkit::Mutex m_CacheLock;
    mutable std::map<unsigned long long, ConnectionProfilePtr> m_DefaultProfiles;
};

typedef Toolkit::smart_ptr<UserSettings, Toolkit::smart_ptr_policy> UserSettingsPtr;

} // namespace Connection
