// LiveUpdateSettings: live update's configuration in the preferences
// dictionary "LiveUpdate" (automatic checking and its period, the next and
// the last check, resuming, the server mode, the server's base URLs, the
// descriptor names) with the built-in defaults, and the local download
// folders. Nothing is cached: each getter reads the store, so a value set
// on one thread is seen by the next read on any other. Any thread.
//
// The built-in server URLs are https URLs whose host is a build setting
// (KX_UPDATE_HOST), by default under the reserved ".invalid" domain: a
// build made without one asks nobody.
//
// One object, held in s_pInstance from the library module's Initialize to
// its Release.
#pragma once

#include "liveupdate/LiveUpdatePlugin.h"

#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/DateTime.h"

namespace LiveUpdateLib {

class KX_EXPORT LiveUpdateSettings
{
public:
    enum DownloadDir
    {
        SOFTWARE = 0,
        FIRMWARE = 1
    };

    static constexpr bool c_bDefaultUpdateChecking = true;
    static constexpr bool c_bResumeDownload = true;
    static constexpr int c_nDefaultFrequency = 24;
    static constexpr int c_nFrequencyMini = 1;
    static constexpr int c_nFrequencyMaxi = 31;

    LiveUpdateSettings();

    void GetUpdateCheckValue(bool& on);
    void SetUpdateCheckValue(bool on);
    void GetUpdateFrequencyValue(int& hours);
    void SetUpdateFrequencyValue(int hours);
    void GetUpdateResumeValue(bool& on);
    void SetUpdateResumeValue(bool on);
    void GetDownloadMode(LiveUpdateMode& mode);
    void SetDownloadMode(LiveUpdateMode mode);
    void GetNextDateTime(Toolkit::smart_ptr<Toolkit::DateTime, Toolkit::smart_ptr_policy>& out);
    void SetNextDateTime(Toolkit::smart_ptr<Toolkit::DateTime, Toolkit::smart_ptr_policy> when);
    void GetLastCheckingDateTime(Toolkit::smart_ptr<Toolkit::DateTime, Toolkit::smart_ptr_policy>& out);
    void SetLastCheckingTime(Toolkit::smart_ptr<Toolkit::DateTime, Toolkit::smart_ptr_policy> when);

    // The stored base URL followed by "/linux/" (software) or
    // "/fw/linux/" (firmware); the built-in URL as it stands when none is
    // stored.
    void GetSWUrlProduction(TString<wchar_t>& url);
    void GetSWUrlTest(TString<wchar_t>& url);
    void GetFWUrlProduction(TString<wchar_t>& url);
    void GetFWUrlTest(TString<wchar_t>& url);
    static void GetFullSWUrl(TString<wchar_t>& url);
    static void GetFullFWUrl(TString<wchar_t>& url);
    // Whether the server of the current mode (production or test) is one
    // the download client asks: false for a host under ".invalid" (a build
    // made without one) or a URL that is not https.
    bool IsUpdateServerConfigured();

    void GetSoftwareDescriptorName(TString<wchar_t>& name);
    void GetFirmwareDescriptorName(TString<wchar_t>& name);
    void GetServerScriptName(TString<wchar_t>& name);

    // <application data folder>/swdownload or fwdownload, then "-" and
    // `sub` when given. Neither created nor checked here.
    TString<wchar_t> GetDownloadDir(DownloadDir kind, TString<wchar_t> sub) const;

    // The built-in base URLs.
    static TString<wchar_t> DefaultProductionUrl();
    static TString<wchar_t> DefaultTestUrl();

    // The singleton, or a fresh object over the same store when there is
    // none (the settings keep nothing of their own).
    static Toolkit::smart_ptr<LiveUpdateSettings, Toolkit::smart_ptr_policy> Current();

    static Toolkit::smart_ptr<LiveUpdateSettings, Toolkit::smart_ptr_policy>* s_pInstance;

private:
    void GetUrl(const TString<char>& key, bool firmware, bool production, TString<wchar_t>& url);
    void GetName(const TString<char>& key, const wchar_t* fallback, TString<wchar_t>& name);

    mutable Toolkit::Mutex m_Mutex;
    TString<char> m_strDictionary;
    TString<char> m_strUpdateChecking;
    TString<char> m_strFrequency;
    TString<char> m_strResume;
    TString<char> m_strDateTimeCheck;
    TString<char> m_strDownloadMode;
    TString<char> m_strSWUrlProduction;
    TString<char> m_strSWUrlTest;
    TString<char> m_strFWUrlProduction;
    TString<char> m_strFWUrlTest;
    TString<char> m_strServerScript;
    TString<char> m_strLastCheckingDateTime;
    TString<char> m_strFWDescriptor;
    TString<char> m_strSWDescriptor;
};

} // namespace LiveUpdateLib
