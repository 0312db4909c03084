// UILiveUpdate::DownloadScreen: the one screen of the software-only live
// update ("UILiveUpdate::DownloadScreen"). It shows a check's result, the
// found update with its version and size, the download with its bar and
// time left, and offers check (8045), start (8020), pause (8046), resume
// (8047) and cancel (8021). It learns everything from the controller: its
// status events (the engine's step and status), its update notices, its
// flags and the engine's counts.
//
// GUI thread only; it listens to the controller for its whole life. Its
// ten named children are required.
#pragma once

#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "webclient/HttpGet.h"

namespace UIKit {
class ProgressBarCtrl;
class StaticTextCtrl;
}

namespace UILiveUpdate {

class DownloadScreen : public UIKit::ScreenCtrl
{
public:
    static constexpr int c_nStartId = 8020;
    static constexpr int c_nCancelId = 8021;
    static constexpr int c_nVerifyId = 8045;
    static constexpr int c_nPauseId = 8046;
    static constexpr int c_nResumeId = 8047;

    DownloadScreen(wxWindow* parent, int id, const wxRect& rect);
    ~DownloadScreen() override;

    bool Show(bool show = true) override;
    void ScreenSlideLeave() override;
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void ScreenSlideEnter() override;
    void OnCancel(wxCommandEvent& event) override;
    virtual void OnPause(wxCommandEvent& event);
    virtual void OnResume(wxCommandEvent& event);
    virtual void OnVerify(wxCommandEvent& event);
    virtual void OnStart(wxCommandEvent& event);
    virtual void OnLiveUpdateStatus(wxCommandEvent& event);
    virtual void OnNewUpdateDetected(wxCommandEvent& event);

    void SetStep(WebClient::LiveUpdateStep step);
    // Remaining at the run's start, bytes of this run, the resume offset.
    void GetStats(unsigned long long& remaining, unsigned long long& run, unsigned long long& offset);
    WebClient::LiveUpdateStep GetCurrentStep() const { return m_eCurrentStep; }

    void DisplayNewUpdateAvailable();
    void DisplayNoUpdateAvailable(bool useLastCheckTime);
    void DisplayNoServerFound();
    // The server answered, then the download broke off or stalled: its
    // part is kept and Resume continues it.
    void DisplayDownloadCut();
    // The build's update server was never set: Check now stays.
    void DisplayNoServerSet();
    void CheckingStatus(bool force);
    void StartDownloadOfNewUpdate();
    void UpdateDownloadProgress();
    void ResetValues();
    void ShowDownloadInfos(bool show);
    void HideButtons();
    void EnableResumeButton();

    // The time-left estimate of a run, in milliseconds (0 when none): the
    // average speed of the run (averaged with the last one when they
    // differ more than twice), never below 0.
    static long long TimeLeftMs(unsigned long long remainingAtStart, unsigned long long runBytes,
                                long long elapsedSeconds, double& lastSpeed, double& speed, double& total);

private:
    // The multi-line label alone with the text `key`, and one button.
    void DisplayMessage(const char* key, int button);
    void Button(int id, bool on);
    void ShowNamed(const wchar_t* name, bool show);
    void SetText(UIKit::StaticTextCtrl* text, const TString<wchar_t>& value);
    void OnStartEvent(wxCommandEvent& event) { OnStart(event); }
    void OnPauseEvent(wxCommandEvent& event) { OnPause(event); }
    void OnResumeEvent(wxCommandEvent& event) { OnResume(event); }
    void OnVerifyEvent(wxCommandEvent& event) { OnVerify(event); }
    void OnStatusEvent(wxCommandEvent& event) { OnLiveUpdateStatus(event); }
    void OnNewUpdateEvent(wxCommandEvent& event) { OnNewUpdateDetected(event); }

    UIKit::StaticTextCtrl* m_pUpdateSize;
    UIKit::StaticTextCtrl* m_pTimeLeft;
    UIKit::StaticTextCtrl* m_pUpdateState;
    UIKit::StaticTextCtrl* m_pUpdateLabel;
    UIKit::StaticTextCtrl* m_pLabelState;
    UIKit::StaticTextCtrl* m_pLabelVersion;
    UIKit::StaticTextCtrl* m_pLabelSize;
    UIKit::StaticTextCtrl* m_pLabelTimeLeft;
    UIKit::ProgressBarCtrl* m_pDownloadBar;
    UIKit::StaticTextCtrl* m_pUpdateVersion;
    long long m_llRunStart;
    WebClient::LiveUpdateStatus m_eLastStatus;
    WebClient::LiveUpdateStep m_eCurrentStep;
    unsigned long long m_u64RemainingAtStart;
    unsigned long long m_u64RunBytes;
    unsigned long long m_u64ResumeOffset;
    double m_dLastSpeed;
    int m_nTimeLeftCountdown;
    // The bytes here at the last change, and when it was seen (-1: none
    // yet): a report long after it says the download waits for the server.
    unsigned long long m_u64LastBytes;
    long long m_llLastBytesMs;
    TString<wchar_t> m_strTimeLeft;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UILiveUpdate
