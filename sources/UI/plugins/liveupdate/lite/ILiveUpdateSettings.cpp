#include "UI/plugins/liveupdate/lite/ILiveUpdateSettings.h"

#include "preferences/AppPreferences.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"

namespace UILiveUpdate {

Toolkit::smart_ptr<ILiveUpdateSettings, Toolkit::smart_ptr_policy>* ILiveUpdateSettings::s_pInstance = nullptr;

ILiveUpdateSettingsPtr LiteSettings()
{
    if (ILiveUpdateSettingsPtr settings = Toolkit::Instance<ILiveUpdateSettings>())
        return settings;
    return ILiveUpdateSettingsPtr(new ILiveUpdateSettings);
}

ILiveUpdateSettings::ILiveUpdateSettings()
    : m_strGroup("LiveUpdate"), m_strUpdateChecking("UpdateChecking"), m_strFrequency("Frequency"),
      m_strResume("Resume"), m_strDateTimeCheck("DateTimeCheck"), m_strDownloadMode("DownloadMode"),
      m_strLastVersion("LastVersion"), m_strPendingDownload("PendingDownload"), m_strUrlProduction("UrlProduction"),
      m_strUrlTest("UrlTest"), m_strServerScript("ServerScript"), m_strLastCheckingDateTime("LastCheckingDateTime")
{
}

namespace {

template <class T>
void Read(const TString<char>& group, const TString<char>& key, T& value, const T& fallback)
{
    value = fallback;
    if (Preferences::AppPreferencesPtr prefs = Preferences::AppPreferences::Open(group)) {
        T stored = fallback;
        if (prefs->Get(key, stored))
            value = stored;
    }
}

template <class T>
void Write(const TString<char>& group, const TString<char>& key, const T& value)
{
    if (Preferences::AppPreferencesPtr prefs = Preferences::AppPreferences::Open(group))
        prefs->Set(key, value);
}

} // namespace

void ILiveUpdateSettings::GetUpdateCheckValue(bool& on)
{
    Read(m_strGroup, m_strUpdateChecking, on, true);
}

void ILiveUpdateSettings::SetUpdateCheckValue(bool on)
{
    Write(m_strGroup, m_strUpdateChecking, on);
}

void ILiveUpdateSettings::GetUpdateFrequencyValue(int& hours)
{
    Read(m_strGroup, m_strFrequency, hours, static_cast<int>(c_nDefaultFrequency));
}

void ILiveUpdateSettings::SetUpdateFrequencyValue(int hours)
{
    Write(m_strGroup, m_strFrequency, hours);
}

void ILiveUpdateSettings::GetUpdateValues(int& frequency, bool& resume)
{
    GetUpdateFrequencyValue(frequency);
    Read(m_strGroup, m_strResume, resume, true);
}

void ILiveUpdateSettings::SetUpdateValues(int frequency, bool resume)
{
    SetUpdateFrequencyValue(frequency);
    Write(m_strGroup, m_strResume, resume);
}

void ILiveUpdateSettings::GetDownloadMode(LiveUpdateMode& mode)
{
    int value = 0;
    Read(m_strGroup, m_strDownloadMode, value, 0);
    mode = value == 1 ? TestWithChecking : value == 2 ? TestWithoutChecking : Production;
}

void ILiveUpdateSettings::SetDownloadMode(LiveUpdateMode mode)
{
    Write(m_strGroup, m_strDownloadMode, static_cast<int>(mode));
}

void ILiveUpdateSettings::GetLastVersion(TString<wchar_t>& version)
{
    Read(m_strGroup, m_strLastVersion, version, TString<wchar_t>());
}

void ILiveUpdateSettings::SetLastVersion(const TString<wchar_t>& version)
{
    Write(m_strGroup, m_strLastVersion, version);
}

void ILiveUpdateSettings::GetDownloadPending(bool& pending)
{
    Read(m_strGroup, m_strPendingDownload, pending, false);
}

void ILiveUpdateSettings::SetDownloadPending(bool pending)
{
    Write(m_strGroup, m_strPendingDownload, pending);
}

void ILiveUpdateSettings::GetFullUrl(TString<wchar_t>& url)
{
    url += L"/";
    url += L"linux";
    url += L"/";
}

void ILiveUpdateSettings::GetUrl(const TString<char>& key, const char* builtIn, TString<wchar_t>& url)
{
    Preferences::AppPreferencesPtr prefs = Preferences::AppPreferences::Open(m_strGroup);
    TString<wchar_t> stored;
    if (prefs && prefs->Get(key, stored)) {
        url = stored;
        GetFullUrl(url);
        return;
    }
    url = Toolkit::UTF8::ToUNICODE(TString<char>(builtIn));
}

void ILiveUpdateSettings::GetUrlProduction(TString<wchar_t>& url)
{
    GetUrl(m_strUrlProduction, "https://" KX_UPDATE_HOST "/quorrel/prod/vardo/win/", url);
}

void ILiveUpdateSettings::GetUrlTest(TString<wchar_t>& url)
{
    GetUrl(m_strUrlTest, "https://" KX_UPDATE_HOST "/quorrel/test/vardo/win/", url);
}

void ILiveUpdateSettings::GetServerScriptName(TString<wchar_t>& name)
{
    Read(m_strGroup, m_strServerScript, name, TString<wchar_t>(L"update.txt"));
}

void ILiveUpdateSettings::GetTime(const TString<char>& key, DateTimePtr& time)
{
    time = DateTimePtr(new Toolkit::DateTime);
    Preferences::AppPreferencesPtr prefs = Preferences::AppPreferences::Open(m_strGroup);
    TString<char> text;
    if (prefs && prefs->Get(key, text))
        time->ParseIsoString(text);
}

void ILiveUpdateSettings::SetTime(const TString<char>& key, DateTimePtr time)
{
    if (!time)
        return;
    TString<char> text;
    time->GetIsoString(text, false);
    Write(m_strGroup, key, text);
}

void ILiveUpdateSettings::GetNextDateTime(DateTimePtr& time)
{
    GetTime(m_strDateTimeCheck, time);
}

void ILiveUpdateSettings::SetNextDateTime(DateTimePtr time)
{
    SetTime(m_strDateTimeCheck, time);
}

void ILiveUpdateSettings::GetLastCheckingDateTime(DateTimePtr& time)
{
    GetTime(m_strLastCheckingDateTime, time);
}

void ILiveUpdateSettings::SetLastCheckingTime(DateTimePtr time)
{
    SetTime(m_strLastCheckingDateTime, time);
}

} // namespace UILiveUpdate
