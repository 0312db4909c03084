// HttpGet: the update engine of the software-only live update: one
// application package described by a text descriptor ("update.txt", see
// KeyValueText.h) at a base address. A step asks for something (a check, a
// start, a resume, the download) and its result comes back to the
// listeners as (step, status). Every transfer runs on the download
// client's transfer thread (HttpGetFile: https only, private folder, name
// rule, bounds, size, CRC-32 and SHA-256); a descriptor without a
// "sha256", or announcing a package over the process's package bound
// (Toolkit::UpdatePackageBound, the upgraders' too), is refused. A part
// file is continued only for the very package it was started for (name,
// size, CRC-32, SHA-256 and version, recorded in the folder), by a start
// as by a resume (the user's retry after a cut is a start); a check or a
// start that finds another one removes it.
//
// Threads: operations from any thread (the live update plug-in calls them
// on the GUI thread). Listeners are called on the transfer thread for the
// results of transfers, and on the calling thread for the progress
// reports of OnDownload; never while the engine's own lock is held. A
// listener that must act on the GUI thread posts there.
//
// One object per process, held in s_pInstance (the plug-in's controller
// makes and drops it); Release ends its transfers and thread.
#pragma once

#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "webclient/FileTransfer.h"
#include "webclient/KeyValueText.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace WebClient {

class HttpGetFile;

enum LiveUpdateStep : int
{
    StepNone = 0,
    StepInit = 1,
    StepCheck = 2,      // a version check asked by the user
    StepStart = 3,      // start downloading the found update
    StepResume = 4,     // resume a paused download
    StepAutoCheck = 5,  // a version check asked by the automatic check
    StepDownload = 6    // the download runs
};

enum LiveUpdateStatus : int
{
    StatusOk = 0,            // an update found; a start or resume may go on; a download complete
    StatusUnreadable = 1,    // the descriptor could not be read
    StatusConfigError = 2,   // the engine is not usable (no https address)
    StatusUpToDate = 3,      // the server's version is not newer
    StatusNoServer = 4,      // the server could not be reached, or the transfer broke off
    StatusStopped = 5,       // the download was paused or cancelled
    StatusRefused = 6,       // the descriptor or its package was refused (name, digest missing)
    StatusProgress = 7,      // bytes arrived
    StatusFailed = 8,        // the package failed its checks (it is deleted)
    StatusBusy = 9           // a download runs already: nothing started
};

// How the last package transfer ended, as far as the screen tells it.
enum DownloadEnd : int
{
    EndNone = 0,      // none ended yet, or it completed or was stopped
    EndCut = 1,       // the server answered, then the transfer broke off or stalled: its part is kept
    EndUnreached = 2, // the server never answered
    EndMismatch = 3,  // the file is not what the descriptor announced: deleted
    EndFailed = 4     // refused or not written for another reason
};

class LiveUpdateEvent
{
public:
    virtual ~LiveUpdateEvent() {}
    virtual void OnDownloadProgress(LiveUpdateStep, LiveUpdateStatus, bool& /*cancel*/) {}
};

typedef Toolkit::smart_ptr<LiveUpdateEvent, Toolkit::smart_ptr_policy> LiveUpdateEventPtr;

class KX_EXPORT HttpGet : public Toolkit::EventNotifier<LiveUpdateEvent>
{
public:
    HttpGet();
    ~HttpGet() override;

    // `baseUrl` the folder of the descriptor `script` on the server,
    // `folder` the private folder of the downloads, `lastVersion` the
    // version whose download was last started (not needed: the folder
    // keeps a record of the whole package, which decides what a part
    // continues). False (logged) when the address is not a usable https
    // one or the folder cannot be made.
    bool Init(const TString<wchar_t>& baseUrl, const TString<wchar_t>& script, const TString<wchar_t>& folder,
              const TString<wchar_t>& lastVersion, bool resume);
    // With false any version on the server is offered.
    void CheckVersion(bool compare);
    void ChangeUrl(const TString<wchar_t>& baseUrl);
    void SetStep(LiveUpdateStep step);
    // Reports the bytes here (step 6, 7) at each call while the download
    // runs, also when none arrived since the last one: a stall shows.
    void OnDownload();
    bool IsDownloadRunning();
    // Ends the running download; with `abandon` its part file goes too.
    void StopDownload(bool abandon, bool byUser);
    void ResetDownload();
    void ResetVersionNumber();
    // The package's size, the bytes of it here (a part file included), 0.
    void GetStats(unsigned long long& size, unsigned long long& downloaded, unsigned long long& spare);
    void GetUpdateFileName(TString<wchar_t>& name);
    void GetFullPathUpdateFile(TString<wchar_t>& path);
    // The package's SHA-256 as the descriptor gave it.
    TString<wchar_t> GetUpdateSha256();
    TString<wchar_t> GetVersion();
    LiveUpdateStep GetCurrentStep() const { return m_eStep; }
    bool IsUpdateAvailable() const { return m_bUpdateAvailable; }
    bool IsDownloadAborted() const { return m_bDownloadAborted; }
    // Read once the end (step 6, status 4 or 8) was reported.
    DownloadEnd GetDownloadEnd() const { return m_eDownloadEnd; }
    void SetRemovalFailed(bool failed) { m_bRemovalFailed = failed; }
    bool IsRemovalFailed() const { return m_bRemovalFailed; }
    void Release();

    // The lock the controller takes while it adds or removes itself.
    Toolkit::Mutex& ListenerLock() { return m_ListenerLock; }

    static Toolkit::smart_ptr<HttpGet, Toolkit::smart_ptr_policy>* s_pInstance;

    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

private:
    class Relay;
    struct Found
    {
        TString<wchar_t> version;
        TString<wchar_t> name;
        PackageCheck check;
    };

    void Report(LiveUpdateStep step, LiveUpdateStatus status);
    void StartCheck(LiveUpdateStep step);
    void StartTransfer();
    void OnTransfer(const DownloadInfos& infos);
    void ReportTransferEnd(const DownloadInfos& infos, bool discard, const TString<wchar_t>& local,
                           const TString<wchar_t>& record);
    void OnDescriptor(LiveUpdateStep step, const DownloadInfos& infos, const TString<wchar_t>& path);
    LiveUpdateStatus ReadDescriptor(const TString<wchar_t>& path, Found& found);
    // A descriptor's version, name, size, CRC and SHA-256; false when the
    // version or a count is missing or unusable.
    static bool ReadFound(const KeyValueMap& pairs, Found& found);
    static bool IsSamePackage(const Found& started, const Found& found);
    // The package a part file was started for, recorded in the folder
    // beside it (so a resume after a restart knows it too) and removed with
    // it; ReadStarted is empty without a record. Under m_Mutex.
    TString<wchar_t> StartedRecordPath() const;
    Found ReadStarted() const;
    void WriteStarted(const Found& found) const;
    // The part of the package at `local` and the record; any thread.
    static void RemovePart(const TString<wchar_t>& local, const TString<wchar_t>& record);
    static void RemoveRecord(const TString<wchar_t>& record);
    // `name` in the downloads' folder; under m_Mutex.
    TString<wchar_t> InFolder(const TString<wchar_t>& name) const;
    TString<wchar_t> PackagePath(const Found& found) const;

    Toolkit::Mutex m_ListenerLock;
    std::mutex m_Mutex; // guards everything below but the atomics
    TString<wchar_t> m_strBaseUrl;
    TString<wchar_t> m_strScript;
    TString<wchar_t> m_strFolder;
    TString<wchar_t> m_strRunningPackage; // the running download's file
    bool m_bResume;
    bool m_bCompareVersion;
    bool m_bInitialised;
    bool m_bDiscardOnStop;
    // A stop was asked of the running download; a check asked meanwhile
    // waits for its end (StepNone: none waits).
    bool m_bStopping;
    LiveUpdateStep m_eCheckAfterStop;
    Found m_Found;
    unsigned int m_uDescriptorId;
    LiveUpdateStep m_eDescriptorStep;
    unsigned int m_uPackageId;
    std::atomic<LiveUpdateStep> m_eStep;
    std::atomic<bool> m_bUpdateAvailable;
    std::atomic<bool> m_bDownloadAborted;
    std::atomic<bool> m_bRemovalFailed;
    std::atomic<bool> m_bRunning;
    std::atomic<DownloadEnd> m_eDownloadEnd;
    std::atomic<unsigned long long> m_u64Downloaded;
    std::unique_ptr<HttpGetFile> m_pClient;
    Toolkit::smart_ptr<Relay, Toolkit::smart_ptr_policy> m_pRelay;
};

} // namespace WebClient
