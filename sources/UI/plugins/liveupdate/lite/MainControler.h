// UILiveUpdate::MainControler: the controller of the software-only live
// update plug-in. It owns the update engine (WebClient::HttpGet), starts
// its steps, relays each of its reports to the GUI as an event, decides
// whether a found update is offered, drives the download's progress
// reports with a timer, starts and stops the automatic check thread,
// shows the error screen and, once a download is complete and checked,
// hands the package to the installer "UpdateInstaller" and closes the
// program.
//
// Threads: everything on the GUI thread but the engine's callback (any
// thread: it only posts the report to the GUI thread, where the rest of
// its work runs) and StartChecking/StopChecking, which the check-box
// setting item calls on a pool worker. One instance, made by the module.
#pragma once

#include "UI/plugins/liveupdate/lite/BackgroundProcess.h"
#include "UI/plugins/liveupdate/lite/ErrorDelegate.h"
#include "UI/plugins/liveupdate/lite/ILiveUpdateSettings.h"
#include "UI/toolkit/controls/EventDispatcher.h"
#include "webclient/HttpGet.h"

#include <wx/timer.h>

#include <atomic>
#include <mutex>

namespace UILiveUpdate {

class MainControler : public wxEvtHandler, public UIKit::EventDispatcher, public WebClient::LiveUpdateEvent
{
public:
    MainControler();
    ~MainControler() override;

    void Start();
    void Stop();
    void SetStep(WebClient::LiveUpdateStep step);
    void StartChecking();
    // With `force` a running download is stopped too (paused: its part
    // stays for a resume).
    void StopChecking(bool force);
    bool IsCheckUpdateEnable();
    void StartDownloadTimer();
    void StopDownloadTimer();
    // Pause and cancel.
    void StopDownload();
    void AbortDownload();
    bool SwitchUrl(ILiveUpdateSettings::LiveUpdateMode mode);
    void OnKeyPressed(const TString<wchar_t>& name);
    bool IsNewVersionAvailable();
    bool DeleteUpdateFile();
    void ShowError(WebClient::LiveUpdateStatus status, const char* messageKey = nullptr);
    void GetStats(unsigned long long& size, unsigned long long& downloaded, unsigned long long& spare);
    unsigned long long GetFileSize();
    TString<wchar_t> GetVersion();
    bool IsDownloadAborted();
    // How the last download ended (EndNone without an engine).
    WebClient::DownloadEnd GetDownloadEnd();
    bool IsDownloadRunning();
    bool OnCheckConnection();
    void ShowDownLoadScreen();
    void SetUpdate(bool known);
    void SetUpdateAvailable(bool available);
    void Reset() { SetUpdate(false); }

    // False when the build's update server was never set (an https address
    // under the reserved ".invalid" domain): nobody is asked, and that is
    // no error. Any other address counts as set, usable or not.
    bool IsUpdateServerSet();
    bool IsInitialised() const { return m_bInitialised; }
    bool IsResultKnown() const { return m_bUpdate; }
    bool IsUpdateAvailable() const { return m_bUpdateAvailable; }
    bool IsChecking() const { return m_bChecking; }
    bool HasCheckThread();
    // The private folder of the downloads ("-tmppath" of the installer).
    const TString<wchar_t>& GetDownloadFolder() const { return m_strTempFolder; }

    virtual void OnDownloadTimer(wxTimerEvent& event);
    void OnDownloadProgress(WebClient::LiveUpdateStep step, WebClient::LiveUpdateStatus status,
                            bool& cancel) override;
    void OnAutoCheck(wxCommandEvent& event);
    void OnNewUpdateAvailable(wxCommandEvent& event);

    static const wchar_t* const c_strInstallerAppName;
    static constexpr int c_nTimerDelay = 2000;
    static const wxEventType EVT_LIVEUPDATE_STATUS;
    static const wxEventType EVT_NEWUPDATE_STATUS;
    static const wxEventType EVT_AUTO_CHECK;
    static const wxEventType EVT_NEWUPDATE_DETECTED;

    static Toolkit::smart_ptr<MainControler, Toolkit::smart_ptr_policy>* s_pInstance;

private:
    typedef Toolkit::smart_ptr<WebClient::HttpGet, Toolkit::smart_ptr_policy> EnginePtr;
    EnginePtr Engine();
    void HandleProgress(WebClient::LiveUpdateStep step, WebClient::LiveUpdateStatus status);
    void DispatchNewUpdate(bool available);
    void StartInstaller();
    void DropCheckThread();

    TString<wchar_t> m_strTempFolder;
    std::atomic<bool> m_bInitialised;
    std::atomic<bool> m_bChecking;
    std::atomic<bool> m_bUpdateAvailable;
    std::atomic<bool> m_bUpdate;
    bool m_bResume;
    int m_nCheckPeriod;
    ErrorDelegatePtr m_pErrorDelegate;
    bool m_bConnectionTested;
    std::mutex m_ThreadMutex; // guards m_pCheckThread (GUI thread and a pool worker)
    BackgroundProcessPtr m_pCheckThread;
    wxTimer m_DownloadTimer;

    wxDECLARE_EVENT_TABLE();
};

typedef Toolkit::smart_ptr<MainControler, Toolkit::smart_ptr_policy> MainControlerPtr;

} // namespace UILiveUpdate
