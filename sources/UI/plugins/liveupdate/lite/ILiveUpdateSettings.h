// UILiveUpdate::ILiveUpdateSettings: the software-only live update's keys
// in the preference group "LiveUpdate" (the same group and keys as the
// live update library's). Every accessor opens the group afresh; nothing
// is kept, so it is used from any thread (the GUI, the automatic check,
// the engine's reports). A getter gives its default when the store or the
// key is missing.
#pragma once

#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/DateTime.h"

namespace UILiveUpdate {

class ILiveUpdateSettings
{
public:
    enum LiveUpdateMode
    {
        Production = 0,
        TestWithChecking = 1,
        TestWithoutChecking = 2
    };

    static constexpr int c_nDefaultCheckFrequency = 5;
    static constexpr int c_nFrequencyMini = 1;
    static constexpr int c_nFrequencyMaxi = 31;
    static constexpr int c_nDefaultFrequency = 24;

    typedef Toolkit::smart_ptr<Toolkit::DateTime, Toolkit::smart_ptr_policy> DateTimePtr;

    ILiveUpdateSettings();

    void GetUpdateCheckValue(bool& on);
    void SetUpdateCheckValue(bool on);
    void GetUpdateFrequencyValue(int& hours);
    void SetUpdateFrequencyValue(int hours);
    void GetUpdateValues(int& frequency, bool& resume);
    void SetUpdateValues(int frequency, bool resume);
    void GetDownloadMode(LiveUpdateMode& mode);
    void SetDownloadMode(LiveUpdateMode mode);
    void GetLastVersion(TString<wchar_t>& version);
    void SetLastVersion(const TString<wchar_t>& version);
    void GetDownloadPending(bool& pending);
    void SetDownloadPending(bool pending);
    // The stored address with "/linux/" appended, else the built-in one.
    void GetUrlProduction(TString<wchar_t>& url);
    void GetUrlTest(TString<wchar_t>& url);
    void GetServerScriptName(TString<wchar_t>& name);
    // A new time, the stored one when there is one, else now.
    void GetNextDateTime(DateTimePtr& time);
    void SetNextDateTime(DateTimePtr time);
    void GetLastCheckingDateTime(DateTimePtr& time);
    void SetLastCheckingTime(DateTimePtr time);
    // `url` with "/", "linux" and "/" appended.
    void GetFullUrl(TString<wchar_t>& url);

    static Toolkit::smart_ptr<ILiveUpdateSettings, Toolkit::smart_ptr_policy>* s_pInstance;

private:
    void GetUrl(const TString<char>& key, const char* builtIn, TString<wchar_t>& url);
    void GetTime(const TString<char>& key, DateTimePtr& time);
    void SetTime(const TString<char>& key, DateTimePtr time);

    TString<char> m_strGroup;
    TString<char> m_strUpdateChecking;
    TString<char> m_strFrequency;
    TString<char> m_strResume;
    TString<char> m_strDateTimeCheck;
    TString<char> m_strDownloadMode;
    TString<char> m_strLastVersion;
    TString<char> m_strPendingDownload;
    TString<char> m_strUrlProduction;
    TString<char> m_strUrlTest;
    TString<char> m_strServerScript;
    TString<char> m_strLastCheckingDateTime;
};

typedef Toolkit::smart_ptr<ILiveUpdateSettings, Toolkit::smart_ptr_policy> ILiveUpdateSettingsPtr;

// The settings object, or a fresh one when the module has none (its
// accessors keep nothing, so both read the same store).
ILiveUpdateSettingsPtr LiteSettings();

} // namespace UILiveUpdate
