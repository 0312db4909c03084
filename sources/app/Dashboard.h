// UITandle::Dashboard: the program's single top-level window, the skinned
// and shaped main frame in which every screen is shown. It implements the
// main-frame contract (UIKit::IDashboard) that the UI runtime and the UI
// plug-ins reach through UIKit::App::m_pDashboard.
//
// Threads: the contract's operations SlideToScreen, DismissToScreen,
// ExecuteMainThread, CloseApplication, RequestUserAttention,
// ModalStateEnter and ModalStateLeave may be called from any thread: off
// the GUI thread they only post an event to the dashboard's own queue (and
// set or clear the modal flag, an event object). Everything else runs on
// the GUI thread. Windows made from the descriptor belong to the frame.
//
// Closing: a close request (the close button, the window manager,
// CloseApplication, SIGTERM) is carried out once the handler that asked
// for it has returned, and only once: the close deletes the windows that
// may hold the button that was clicked.
#pragma once

#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/factory/BaseCtrlDescriptor.h"
#include "UI/toolkit/lists/Delegate.h"

#include <wx/timer.h>

#include <utility>

namespace UITandle {

class Dashboard : public UIKit::IDashboard
{
public:
    explicit Dashboard(const wxRect& rect);
    virtual ~Dashboard();

    // The contract.
    bool SlideToScreen(const TString<wchar_t>& name, UIKit::Animation animation, UIKit::IDelegate* delegate,
                       UIKit::IDataSource* dataSource) override;
    bool DismissToScreen(const TString<wchar_t>& name, UIKit::Animation animation) override;
    void ExecuteMainThread(const std::vector<TString<wchar_t>>& arguments) override;
    void CloseApplication() override;
    void RequestUserAttention() override;
    void ShowOnTop() override;
    bool RequestEulaIfNeed() override;
    void ModalStateEnter() override;
    void ModalStateLeave() override;
    void MinimizeAtStartup() override;

    virtual void InitScreenTransition();
    virtual void FinishScreenTransition();
    // True, without effect.
    virtual bool AdjustSizeToFitSize(wxSize size);
    // The device control (8000) and the toolbar (8001) enabled unless a
    // modal state is active.
    virtual void UpdateToolbarStatus();
    virtual void OnHome(wxCommandEvent& event);
    virtual void OnSettings(wxCommandEvent& event);
    virtual void OnLiveUpdate(wxCommandEvent& event);
    // Hands the id to the sequences; skipped when none handles it, so the
    // frame's own close and minimise buttons still work.
    virtual void OnButtonClick(wxCommandEvent& event);
    virtual void OnChangeModalState(wxCommandEvent& event);
    virtual void OnSlideToScreen(wxCommandEvent& event);
    virtual void OnDismissToScreen(wxCommandEvent& event);
    virtual void OnExecuteMainThread(wxCommandEvent& event);
    virtual void OnCloseApplication(wxCommandEvent& event);
    virtual void OnRequestUserAttention(wxCommandEvent& event);
    virtual void OnHelp(wxCommandEvent& event);

    void OnClose(wxCloseEvent& event) override;
    // The frame, the toolbar's plug-in buttons, the minimise button's
    // preference. True.
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;

    // Preference "App" / "HideReductButtonLinux"; false when missing.
    bool IsHideWindowReductButton() const;
    void OnMouseWheel(wxMouseEvent& event);
    void OnTimer(wxTimerEvent& event);
    // The device controller's found and lost events for the selected modem.
    void OnDeviceFound(wxCommandEvent& event);
    void OnDeviceLost(wxCommandEvent& event);
    // The selected modem's information changed.
    void OnDeviceInformation(wxCommandEvent& event);

    // The help file for a culture among a folder's file names: the first
    // holding "_<culture>.", else the first holding "_en."; empty when none.
    static TString<wchar_t> ChooseHelpFile(const std::vector<TString<wchar_t>>& names,
                                           const TString<wchar_t>& culture);
    // Logs that the program started for `arguments` (an opener and what it
    // opens) did not do its work, `missing` from PATH or ended with
    // `status`, and tells the user on the common error screen.
    void ReportProgramFailure(const std::vector<TString<wchar_t>>& arguments, bool missing, int status);
    // True once a close has been asked for and not refused.
    bool IsCloseUnderWay() const { return m_bCloseUnderWay; }

    static const char* const c_strAppConfig;
    static const char* const c_strHideReductButton;

    static const wxEventType EVT_CHANGE_MODAL_STATE;
    static const wxEventType EVT_SLIDE_TO_SCREEN;
    static const wxEventType EVT_DISMISS_TO_SCREEN;
    static const wxEventType EVT_EXECUTE_ASYNC_MAINTHREAD;
    static const wxEventType EVT_CLOSE_APP;
    static const wxEventType EVT_REQUEST_USER_ATTENTION;

    // Window ids the descriptor gives the dashboard's controls.
    static constexpr int c_nDeviceCtrlId = 8000;
    static constexpr int c_nToolBarId = 8001;
    static constexpr int c_nPlaceholderId = 8002;
    static constexpr int c_nHomeId = 8003;
    static constexpr int c_nSettingsId = 8004;
    static constexpr int c_nLiveUpdateId = 8005;
    static constexpr int c_nSpacerId = 8032;
    static constexpr int c_nHelpId = 8034;
    // Plug-ins with a descriptor id up to this one put their toolbar
    // buttons before the spacer.
    static constexpr int c_nLastLeadingPluginId = 9;
    static constexpr int c_nCellBroadcastTimerId = 1;
    static constexpr int c_nMinimizeTimerId = 2;
    static constexpr int c_nCellBroadcastPeriodMs = 5000;
    static constexpr int c_nMinimizePeriodMs = 1000;

protected:
    UIKit::ToolBar* m_pToolBar;
    bool m_bInTransition;
    wxTimer m_timerCellBroadcast;
    wxTimer m_timerMinimize;

private:
    void AddPluginToolbarButtons();
    // A screen change begun towards the screen registered under `name`:
    // the target, or null (the change ended, nothing changed) when there is
    // none or it is the current one.
    UIKit::ScreenCtrl* BeginScreenChange(const TString<wchar_t>& name);
    // The target shown in place of the screen left (when there is one);
    // `currentFirst`: the target is the current screen while it enters.
    void FinishScreenChange(UIKit::ScreenCtrl* leaving, UIKit::ScreenCtrl* target, const TString<wchar_t>& name,
                            bool currentFirst);
    void SwapCellBroadcastDisplay();
    // The close itself, after the request's handler has returned.
    void CarryOutClose();
    void StopAndEmpty();
    // No device event reaches the dashboard any more.
    void StopDeviceEvents();
    // Starts a program from its argument vector and watches its end;
    // false, told, when it cannot be started.
    bool StartProgram(const std::vector<TString<wchar_t>>& arguments);
    // Logs what the dashboard shows of the event's modem (name, signal,
    // network type): always when `found`, else only when it changed.
    void LogDevice(wxCommandEvent& event, bool found);

    bool m_bCloseUnderWay;
    // The name the current screen was asked for by (its caller name for
    // the next one).
    TString<wchar_t> m_strCurrentScreen;
    // The signal and network type last logged.
    std::pair<unsigned int, unsigned int> m_LoggedDevice;
    // What the error screen shows of a program that failed; OK goes back.
    UIKit::IDelegate m_OpenFailure;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UITandle
