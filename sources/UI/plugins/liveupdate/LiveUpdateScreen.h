// UILiveUpdate::LiveUpdateScreen: the one screen of the live update
// plug-in. It keeps one current operation (a check, the list of found
// updates, a download running, paused, failed or done, the warnings before
// an installation, a flash) and always shows exactly that operation's
// panels. Its handlers react to the controller's events (found updates,
// cleared lists, download and flash reports, warnings), to its buttons
// (Update, Cancel, Verify, Pause, Resume, the four check-period boxes), to
// its check watchdog and to its two workers' completion events.
//
// GUI thread only: library threads reach it through the controller's
// posted events, its workers through their own. It listens to the
// controller for its whole life; its delegate and data source is the
// list's LiveUpdateScreenController when the main state slid it in.
#pragma once

#include "UI/plugins/liveupdate/Workers.h"
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "liveupdate/LiveUpdateEvent.h"

#include <wx/datetime.h>
#include <wx/timer.h>

#include <list>

namespace UIKit {
class ListCtrl;
class ProgressBarCtrl;
class StaticTextCtrl;
class StatesBoxCtrl;
}

namespace UILiveUpdate {

class LiveUpdateScreenController;

class LiveUpdateScreen : public UIKit::ScreenCtrl
{
public:
    enum LiveUpdateOperation
    {
        None = 0,
        ControlAvailabilityOfUpdate,
        CheckNewUpdateBeforeStart,
        CheckNewUpdateBeforeResume,
        Downloading,
        SelectingUpdatesAvailable,
        DownloadPending,
        DownloadFailed,
        Downloaded,
        CrcError,
        UpdateWarning,
        FirmwareWarning,
        FirmwareUpdate,
        FirmwareUpdateWaitingAck,
        SoftwareWarning,
        ConnectionOrServerNotFound
    };
    enum WaitingOperation
    {
        WaitingNone = 0,
        WaitingPause,
        WaitingStart
    };
    enum ScreenPanel
    {
        PanelProgress = 0,
        PanelNoUpdate,
        PanelUpdatesList,
        PanelDownload,
        PanelDownloadPending,
        PanelFirmwareWarning,
        PanelUpdateWarning,
        PanelFirmwareUpdate,
        PanelCheckError,
        PanelSoftwareWarning
    };
    typedef std::list<LiveUpdateLib::LiveUpdateInfosPtr> SelectedList;

    LiveUpdateScreen(wxWindow* parent, int id, const wxRect& rect);
    ~LiveUpdateScreen() override;

    bool Show(bool show = true) override;
    // False when a required child is missing.
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void ScreenSlideEnter() override;
    void ScreenSlideLeave() override;
    void doFlush() override;

    virtual void OnPause(wxCommandEvent& event);
    virtual void OnResume(wxCommandEvent& event);
    virtual void OnVerify(wxCommandEvent& event);
    virtual void OnStart(wxCommandEvent& event);
    virtual void OnBack(wxCommandEvent& event);

    void ShowPanel(ScreenPanel panel, bool show);
    void DisplayCurrentOperationScreen(bool useLastCheckTime);
    void UpdateController();
    void Reset();
    void SetTitle(const TString<wchar_t>& text);
    void ManageUpdateButtonState();
    TString<wchar_t> OperationToString() const;
    TString<wchar_t> WaitingOperationToString() const;

    // Found updates (the controller's events).
    void OnUpdateFound(wxCommandEvent& event);
    void OnClearPreviousSoftwareUpdatesFound(wxCommandEvent& event);
    void OnClearPreviousFirmwareUpdatesFound(wxCommandEvent& event);
    void OnCheckBoxChanged(wxCommandEvent& event);
    void OnPluginAction(wxCommandEvent& event);
    void OnUrlSwitched(wxCommandEvent& event);
    void CheckUpdatesList();
    // The no-update panel: "No update found" once a server answered, the
    // check error when the last check reached none, or that no server is
    // configured.
    void NoUpdateFound(bool useLastCheckTime);
    void ShowCheckError();
    void NoServerConfigured();
    void UpdateList(LiveUpdateLib::DownloadInfosPtr infos);
    bool RemoveUpdateFromList(unsigned int pluginId);
    bool IsAllUpdatesReadyForInstall() const;

    // Progress.
    void OnDownloadInfos(wxCommandEvent& event);
    void ShowDownloadInfos(LiveUpdateLib::DownloadInfosPtr infos);
    void OnUpgradeInfos(wxCommandEvent& event);

    // Commands.
    void OnTimer(wxTimerEvent& event);
    void OnFirmwareUpdateStarted(wxCommandEvent& event);
    void OnFirmwareUpdateCompleted(wxCommandEvent& event);
    void OnDisplaySoftwareWarning(wxCommandEvent& event);
    void OnDisplayFirmwareWarning(wxCommandEvent& event);
    void CheckIfNewUpdateAvailableBeforeContinue(LiveUpdateOperation operation);
    void CheckIfNewUpdateAvailableBeforeStartDownload();
    void CheckIfNewUpdateAvailableBeforeResume();
    void StartUpdateInstallation();

    // Check period.
    void OnCheckPeriod(wxCommandEvent& event);
    void SelectUpdatePeriod(int id);
    void EnableSettings(bool enable);
    void OnStartStopCompleted(wxCommandEvent& event);

    LiveUpdateOperation GetOperation() const { return m_eOperation; }
    WaitingOperation GetWaitingOperation() const { return m_eWaitingOperation; }
    const SelectedList& GetSelectedUpdates() const { return m_lstSelectedUpdates; }
    bool IsCheckTimerRunning() const { return m_timerCheck.IsRunning(); }
    unsigned int GetAwaitedRowCount() const { return m_nAwaitedRowCount; }
    bool IsPeriodMarked(int id) const;

    static const int c_nTimeoutCheck = 20000;
    static const wxEventType EVT_CHECKBOX_STATUS_CHANGED;
    static const wxEventType EVT_STARTSTOP_COMPLETED;
    static const wxEventType EVT_FIRMWARE_UPDATE_STARTED;

    static constexpr int c_nUpdateId = 8020;
    static constexpr int c_nCancelId = 8021;
    static constexpr int c_nVerifyId = 8045;
    static constexpr int c_nPauseId = 8046;
    static constexpr int c_nResumeId = 8047;
    static constexpr int c_nDayId = 8053;
    static constexpr int c_nWeekId = 8054;
    static constexpr int c_nMonthId = 8055;
    static constexpr int c_nNeverId = 8056;

private:
    LiveUpdateScreenController* ListController() const;
    void StartWatchdog();
    void RepopulateList();
    void DiscoveryRules(const LiveUpdateLib::LiveUpdateInfosPtr& update);
    void RecheckRules(const LiveUpdateLib::LiveUpdateInfosPtr& update);
    void ProceedAfterSizeWarning();
    void VerifyNow();

    UIKit::StaticTextCtrl* m_pLabelNoUpdate;
    UIKit::ListCtrl* m_pList;
    UIKit::StaticTextCtrl* m_pUpdateState;
    UIKit::StaticTextCtrl* m_pDescription;
    UIKit::StaticTextCtrl* m_pUpdateVersion;
    UIKit::StaticTextCtrl* m_pUpdateFilesize;
    UIKit::StaticTextCtrl* m_pTimeLeft;
    UIKit::StaticTextCtrl* m_pLabelTimeLeft;
    UIKit::StaticTextCtrl* m_pInfosUpdateSize;
    UIKit::ProgressBarCtrl* m_pDownloadBar;
    UIKit::ProgressBarCtrl* m_pProgressBar;
    // Children of the screen's window tree: not owned here.
    UIKit::StatesBoxCtrl* m_pCheckBoxDay;
    UIKit::StatesBoxCtrl* m_pCheckBoxWeek;
    UIKit::StatesBoxCtrl* m_pCheckBoxMonth;
    UIKit::StatesBoxCtrl* m_pCheckBoxNever;
    LiveUpdateOperation m_eOperation;
    SelectedList m_lstSelectedUpdates;
    WaitingOperation m_eWaitingOperation;
    wxDateTime m_dtDownloadStart;
    unsigned long long m_u64DownloadedAtStart;
    OperationThreadPtr m_pOperationThread;
    StartStopCheckingPtr m_pStartStopChecking;
    unsigned int m_nDownloadPluginId;
    unsigned int m_nCheckAnswers;
    bool m_bNewerUpdateFound;
    bool m_bDayMarked;
    bool m_bWeekMarked;
    bool m_bMonthMarked;
    bool m_bNeverMarked;
    unsigned int m_nAwaitedRowCount;
    // The download's connection error came after the server answered: the
    // download was cut, its part kept (not a server never reached).
    bool m_bDownloadCut;
    // The bytes of the last download report that brought new ones, and when
    // it came: "Time left" says that a download with none since waits.
    unsigned long long m_u64LastBytes;
    wxDateTime m_dtLastBytes;
    wxTimer m_timerCheck;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UILiveUpdate
