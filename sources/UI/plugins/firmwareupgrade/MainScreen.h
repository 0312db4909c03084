// UIFirmwareUpgrade::MainScreen: the firmware plug-in's one screen
// ("UIFirmwareUpgrade::MainScreen"). It says whether a modem is selected
// and whether a firmware file suits it (a check on the worker at slide-in),
// flashes on Start while the dashboard is modal, shows the vendor's step
// and percentage every 500 ms, and ends with the finish or error text and
// OK, which goes home. Leaving the screen lets a finished flash give the
// modem's port back to the AT channel.
//
// Three views, each set by one method: loading ("LoadingAnim",
// "LabelInfo"), progress ("progressBar", "LabelInfo", "ProgressInfo") and
// text ("InfoText" with "ButtonStart" and/or "ButtonOk"). A missing child
// skips what uses it.
//
// Threads: the GUI thread, but OnDoWork, which runs on the screen's worker
// and blocks in the controller's check or flash; the file and the Start
// request it reads are set by the GUI thread before it asks for work and
// read under their own lock. Owned by its parent window.
#pragma once

#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/TString.h"

#include <wx/timer.h>

namespace UIFirmwareUpgrade {

class MainScreen : public UIKit::ScreenCtrl
{
public:
    MainScreen(wxWindow* parent, int id, const wxRect& bounds);
    ~MainScreen() override;

    bool Show(bool show = true) override;
    void ScreenSlideEnter() override;
    void ScreenSlideLeave() override;
    void OnDoWork() override;
    // Home.
    void OnOK(wxCommandEvent& event) override;

    virtual void OnStart(wxCommandEvent& event);
    virtual void OnTimer(wxTimerEvent& event);

    void OnDeviceFound(wxCommandEvent& event);
    void OnDeviceLost(wxCommandEvent& event);
    void FirmwareAvailable(wxCommandEvent& event);
    void FirmwareNoAvailable(wxCommandEvent& event);
    void FirmwareEventEnd(wxCommandEvent& event);
    void FirmwareEventError(wxCommandEvent& event);

    void ShowLoading(const TString<wchar_t>& text);
    void SetProgress(int percent);
    void ShowProgress(const TString<wchar_t>& line1, const TString<wchar_t>& line2, int percent);
    void ShowText(const TString<wchar_t>& text, bool showStart, bool showOk);
    // True, with the connection text shown and the file forgotten, while a
    // data connection uses the selected modem.
    bool IsConnectionRunning();
    void CheckDevicePlug();

    TString<char> FirmwareFile();
    bool IsProgressTimerRunning() const { return m_timer.IsRunning(); }

    // The error text key of a job's failure code.
    static const char* ErrorKey(int code);
    // The text key of a vendor step; null outside 1 to 4.
    static const char* StepKey(int step);

    static constexpr int c_nStartId = 8037;
    static constexpr int c_nProgressMs = 500;

private:
    void OnTimerEvent(wxTimerEvent& event) { OnTimer(event); }
    void OnStartEvent(wxCommandEvent& event) { OnStart(event); }
    void Listen(bool listen);
    void Forget();

    wxTimer m_timer;
    // Guards the two fields below against the worker's reads.
    Toolkit::Mutex m_Lock;
    bool m_bStartRequested;
    TString<char> m_strFirmwareFile;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIFirmwareUpgrade
