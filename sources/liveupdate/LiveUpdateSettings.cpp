#include "liveupdate/LiveUpdateSettings.h"

#include "preferences/AppPreferences.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/PathManager.h"
#include "webclient/ServerNames.h"

#ifndef KX_UPDATE_HOST
#define KX_UPDATE_HOST "updates.ardentonequorrel.invalid"
#endif

namespace LiveUpdateLib {

Toolkit::smart_ptr<LiveUpdateSettings, Toolkit::smart_ptr_policy>* LiveUpdateSettings::s_pInstance = nullptr;

namespace {

typedef Toolkit::smart_ptr<Toolkit::DateTime, Toolkit::smart_ptr_policy> DateTimePtr;

Preferences::AppPreferencesPtr OpenDictionary(const TString<char>& name)
{
    return Preferences::AppPreferences::Open(name);
}

} // namespace

Toolkit::smart_ptr<LiveUpdateSettings, Toolkit::smart_ptr_policy> LiveUpdateSettings::Current()
{
    auto settings = Toolkit::Instance<LiveUpdateSettings>();
    return settings ? settings : Toolkit::smart_ptr<LiveUpdateSettings, Toolkit::smart_ptr_policy>(new LiveUpdateSettings());
}

LiveUpdateSettings::LiveUpdateSettings()
    : m_strDictionary("LiveUpdate"), m_strUpdateChecking("UpdateChecking"), m_strFrequency("Frequency"),
      m_strResume("Resume"), m_strDateTimeCheck("DateTimeCheck"), m_strDownloadMode("DownloadMode"),
      m_strSWUrlProduction("UrlProduction"), m_strSWUrlTest("UrlTest"), m_strFWUrlProduction("UrlProduction"),
      m_strFWUrlTest("UrlTest"), m_strServerScript("ServerScript"), m_strLastCheckingDateTime("LastCheckingDateTime"),
      m_strFWDescriptor("FWDescriptor"), m_strSWDescriptor("SWDescriptor")
{
}

TString<wchar_t> LiveUpdateSettings::DefaultProductionUrl()
{
    return Toolkit::UTF8::ToUNICODE(TString<char>("https://" KX_UPDATE_HOST "/quorrel/prod/vardo/win/"));
}

TString<wchar_t> LiveUpdateSettings::DefaultTestUrl()
{
    return Toolkit::UTF8::ToUNICODE(TString<char>("https://" KX_UPDATE_HOST "/quorrel/test/vardo/win/"));
}

void LiveUpdateSettings::GetUpdateCheckValue(bool& on)
{
    Preferences::AppPreferencesPtr p = OpenDictionary(m_strDictionary);
    if (!p || !p->Get(m_strUpdateChecking, on))
        on = c_bDefaultUpdateChecking;
}

void LiveUpdateSettings::SetUpdateCheckValue(bool on)
{
    if (Preferences::AppPreferencesPtr p = OpenDictionary(m_strDictionary))
        p->Set(m_strUpdateChecking, on);
}

void LiveUpdateSettings::GetUpdateFrequencyValue(int& hours)
{
    Preferences::AppPreferencesPtr p = OpenDictionary(m_strDictionary);
    if (!p || !p->Get(m_strFrequency, hours))
        hours = c_nDefaultFrequency;
}

void LiveUpdateSettings::SetUpdateFrequencyValue(int hours)
{
    if (Preferences::AppPreferencesPtr p = OpenDictionary(m_strDictionary))
        p->Set(m_strFrequency, hours);
}

void LiveUpdateSettings::GetUpdateResumeValue(bool& on)
{
    Preferences::AppPreferencesPtr p = OpenDictionary(m_strDictionary);
    if (!p || !p->Get(m_strResume, on))
        on = c_bResumeDownload;
}

void LiveUpdateSettings::SetUpdateResumeValue(bool on)
{
    if (Preferences::AppPreferencesPtr p = OpenDictionary(m_strDictionary))
        p->Set(m_strResume, on);
}

void LiveUpdateSettings::GetDownloadMode(LiveUpdateMode& mode)
{
    int value = 0;
    Preferences::AppPreferencesPtr p = OpenDictionary(m_strDictionary);
    if (!p || !p->Get(m_strDownloadMode, value))
        value = 0;
    mode = static_cast<LiveUpdateMode>(value);
}

void LiveUpdateSettings::SetDownloadMode(LiveUpdateMode mode)
{
    if (Preferences::AppPreferencesPtr p = OpenDictionary(m_strDictionary))
        p->Set(m_strDownloadMode, static_cast<int>(mode));
}

void LiveUpdateSettings::GetNextDateTime(DateTimePtr& out)
{
    out = DateTimePtr(new Toolkit::DateTime());
    TString<char> text;
    Preferences::AppPreferencesPtr p = OpenDictionary(m_strDictionary);
    if (p && p->Get(m_strDateTimeCheck, text))
        out->ParseIsoString(text);
}

void LiveUpdateSettings::SetNextDateTime(DateTimePtr when)
{
    if (!when)
        return;
    TString<char> text;
    when->GetIsoString(text, false);
    if (Preferences::AppPreferencesPtr p = OpenDictionary(m_strDictionary))
        p->Set(m_strDateTimeCheck, text);
}

void LiveUpdateSettings::GetLastCheckingDateTime(DateTimePtr& out)
{
    out = DateTimePtr(new Toolkit::DateTime());
    TString<char> text;
    Preferences::AppPreferencesPtr p = OpenDictionary(m_strDictionary);
    if (p && p->Get(m_strLastCheckingDateTime, text))
        out->ParseIsoString(text);
}

void LiveUpdateSettings::SetLastCheckingTime(DateTimePtr when)
{
    if (!when)
        return;
    TString<char> text;
    when->GetIsoString(text, false);
    if (Preferences::AppPreferencesPtr p = OpenDictionary(m_strDictionary))
        p->Set(m_strLastCheckingDateTime, text);
}

void LiveUpdateSettings::GetUrl(const TString<char>& key, bool firmware, bool production, TString<wchar_t>& url)
{
    Preferences::AppPreferencesPtr p = OpenDictionary(m_strDictionary);
    TString<wchar_t> stored;
    if (p && p->Get(key, stored)) {
        url = stored;
        if (firmware)
            GetFullFWUrl(url);
        else
            GetFullSWUrl(url);
        return;
    }
    url = production ? DefaultProductionUrl() : DefaultTestUrl();
}

void LiveUpdateSettings::GetSWUrlProduction(TString<wchar_t>& url)
{
    GetUrl(m_strSWUrlProduction, false, true, url);
}

void LiveUpdateSettings::GetSWUrlTest(TString<wchar_t>& url)
{
    GetUrl(m_strSWUrlTest, false, false, url);
}

void LiveUpdateSettings::GetFWUrlProduction(TString<wchar_t>& url)
{
    GetUrl(m_strFWUrlProduction, true, true, url);
}

void LiveUpdateSettings::GetFWUrlTest(TString<wchar_t>& url)
{
    GetUrl(m_strFWUrlTest, true, false, url);
}

bool LiveUpdateSettings::IsUpdateServerConfigured()
{
    LiveUpdateMode mode = ProductionMode;
    GetDownloadMode(mode);
    TString<wchar_t> url;
    if (mode == ProductionMode)
        GetSWUrlProduction(url);
    else
        GetSWUrlTest(url);
    return WebClient::IsUsableUpdateUrl(url);
}

void LiveUpdateSettings::GetFullSWUrl(TString<wchar_t>& url)
{
    url += L"/linux/";
}

void LiveUpdateSettings::GetFullFWUrl(TString<wchar_t>& url)
{
    url += L"/fw/linux/";
}

void LiveUpdateSettings::GetName(const TString<char>& key, const wchar_t* fallback, TString<wchar_t>& name)
{
    Preferences::AppPreferencesPtr p = OpenDictionary(m_strDictionary);
    if (!p || !p->Get(key, name))
        name = fallback;
}

void LiveUpdateSettings::GetSoftwareDescriptorName(TString<wchar_t>& name)
{
    GetName(m_strSWDescriptor, L"swdescriptor.xml", name);
}

void LiveUpdateSettings::GetFirmwareDescriptorName(TString<wchar_t>& name)
{
    GetName(m_strFWDescriptor, L"fwdescriptors.xml", name);
}

void LiveUpdateSettings::GetServerScriptName(TString<wchar_t>& name)
{
    GetName(m_strServerScript, L"update.txt", name);
}

TString<wchar_t> LiveUpdateSettings::GetDownloadDir(DownloadDir kind, TString<wchar_t> sub) const
{
    Toolkit::MutexLocker lock(m_Mutex);
    TString<wchar_t> path;
    Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>();
    Toolkit::PathManager::AppendPath(path, paths ? paths->m_strApplicationDataPath : TString<wchar_t>(),
                                     kind == FIRMWARE ? L"fw" : L"sw");
    path += L"download";
    if (!sub.empty())
        path += L"-" + sub;
    KX_LOG_INFO("GetDownloadDir(" << static_cast<int>(kind) << ")=[" << path << "]");
    return path;
}

} // namespace LiveUpdateLib
