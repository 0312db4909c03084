#include "UI/plugins/liveupdate/lite/DownloadScreen.h"

#include "UI/plugins/liveupdate/common/Placeholders.h"
#include "UI/plugins/liveupdate/common/ScreenDelays.h"
#include "UI/plugins/liveupdate/common/Text.h"
#include "UI/plugins/liveupdate/lite/ILiveUpdateSettings.h"
#include "UI/plugins/liveupdate/lite/LiteEvents.h"
#include "UI/plugins/liveupdate/lite/MainControler.h"
#include "UI/toolkit/controls/ProgressBarCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

#include <wx/datetime.h>

namespace UILiveUpdate {

using namespace WebClient;

wxBEGIN_EVENT_TABLE(DownloadScreen, UIKit::ScreenCtrl)
    wx__DECLARE_EVT1(MainControler::EVT_LIVEUPDATE_STATUS, wxID_ANY,
                     wxCommandEventHandler(DownloadScreen::OnStatusEvent))
    wx__DECLARE_EVT1(MainControler::EVT_NEWUPDATE_STATUS, wxID_ANY,
                     wxCommandEventHandler(DownloadScreen::OnNewUpdateEvent))
    EVT_BUTTON(DownloadScreen::c_nStartId, DownloadScreen::OnStartEvent)
    EVT_BUTTON(DownloadScreen::c_nPauseId, DownloadScreen::OnPauseEvent)
    EVT_BUTTON(DownloadScreen::c_nResumeId, DownloadScreen::OnResumeEvent)
    EVT_BUTTON(DownloadScreen::c_nVerifyId, DownloadScreen::OnVerifyEvent)
wxEND_EVENT_TABLE()

namespace {

long long NowMs()
{
    return wxDateTime::UNow().GetValue().GetValue();
}

MainControlerPtr Controler()
{
    return Toolkit::Instance<MainControler>();
}

TString<wchar_t> Volume(unsigned long long bytes)
{
    TString<wchar_t> text;
    UIKit::Util::FormatDataVolume(text, bytes);
    return text;
}

} // namespace

DownloadScreen::DownloadScreen(wxWindow* parent, int id, const wxRect& rect)
    : UIKit::ScreenCtrl(parent, id, rect, false), m_pUpdateSize(nullptr), m_pTimeLeft(nullptr),
      m_pUpdateState(nullptr), m_pUpdateLabel(nullptr), m_pLabelState(nullptr), m_pLabelVersion(nullptr),
      m_pLabelSize(nullptr), m_pLabelTimeLeft(nullptr), m_pDownloadBar(nullptr), m_pUpdateVersion(nullptr),
      m_llRunStart(-1), m_eLastStatus(StatusOk), m_eCurrentStep(StepNone), m_u64RemainingAtStart(0),
      m_u64RunBytes(0), m_u64ResumeOffset(0), m_dLastSpeed(0), m_nTimeLeftCountdown(0),
      m_u64LastBytes(0), m_llLastBytesMs(-1)
{
    if (MainControlerPtr controler = Controler())
        controler->AddListener(this);
}

DownloadScreen::~DownloadScreen()
{
    if (MainControlerPtr controler = Controler())
        controler->RemoveListener(this);
}

bool DownloadScreen::Show(bool show)
{
    return UIKit::ScreenCtrl::Show(show);
}

void DownloadScreen::ScreenSlideLeave()
{
    UIKit::ScreenCtrl::ScreenSlideLeave();
}

bool DownloadScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    const bool loaded = UIKit::ScreenCtrl::LoadDescriptor(descriptor);
    using UIKit::Util;
    m_pUpdateSize = Util::FindControl<UIKit::StaticTextCtrl>(this, L"Update size", true);
    m_pTimeLeft = Util::FindControl<UIKit::StaticTextCtrl>(this, L"Time left", true);
    m_pUpdateState = Util::FindControl<UIKit::StaticTextCtrl>(this, L"Update state", true);
    m_pUpdateLabel = Util::FindControl<UIKit::StaticTextCtrl>(this, L"UpdateLabel", true);
    m_pLabelState = Util::FindControl<UIKit::StaticTextCtrl>(this, L"Label State", true);
    m_pLabelVersion = Util::FindControl<UIKit::StaticTextCtrl>(this, L"Label Update version", true);
    m_pLabelSize = Util::FindControl<UIKit::StaticTextCtrl>(this, L"Label Update size", true);
    m_pLabelTimeLeft = Util::FindControl<UIKit::StaticTextCtrl>(this, L"Label Time left", true);
    m_pDownloadBar = Util::FindControl<UIKit::ProgressBarCtrl>(this, L"DownloadBar", true);
    m_pUpdateVersion = Util::FindControl<UIKit::StaticTextCtrl>(this, L"Update version", true);
    if (!m_pUpdateSize || !m_pTimeLeft || !m_pUpdateState || !m_pUpdateLabel || !m_pLabelState || !m_pLabelVersion ||
        !m_pLabelSize || !m_pLabelTimeLeft || !m_pDownloadBar || !m_pUpdateVersion) {
        KX_LOG_ERROR("UILiveUpdate::DownloadScreen: a required child is missing from its description");
        return false;
    }
    m_pDownloadBar->SetValues(0, 0, 100);
    SetText(m_pUpdateSize, TString<wchar_t>());
    SetText(m_pTimeLeft, TString<wchar_t>());
    SetText(m_pUpdateVersion, TString<wchar_t>());
    SetText(m_pUpdateState, TString<wchar_t>());
    HideButtons();
    return loaded;
}

void DownloadScreen::SetText(UIKit::StaticTextCtrl* text, const TString<wchar_t>& value)
{
    if (text)
        text->SetControlLabel(value);
}

void DownloadScreen::Button(int id, bool on)
{
    UIKit::Util::EnableWindow(this, id, on);
    UIKit::Util::ShowWindow(this, id, on, false);
}

void DownloadScreen::ShowNamed(const wchar_t* name, bool show)
{
    UIKit::Util::ShowWindow(this, name, show, true);
}

void DownloadScreen::HideButtons()
{
    for (int id : {c_nVerifyId, c_nResumeId, c_nPauseId, c_nStartId, c_nCancelId})
        Button(id, false);
}

void DownloadScreen::EnableResumeButton()
{
    Button(c_nPauseId, false);
    Button(c_nResumeId, true);
}

void DownloadScreen::ShowDownloadInfos(bool show)
{
    for (const wchar_t* name : {L"Update size", L"Time left", L"Update state", L"Label State", L"Label Update version",
                                L"Label Update size", L"Label Time left", L"DownloadBar", L"Update version"})
        ShowNamed(name, show);
}

void DownloadScreen::SetStep(LiveUpdateStep step)
{
    m_eCurrentStep = step;
    if (MainControlerPtr controler = Controler())
        controler->SetStep(step);
}

void DownloadScreen::ScreenSlideEnter()
{
    UIKit::ScreenCtrl::ScreenSlideEnter();
    if (m_eCurrentStep != StepNone)
        return;
    MainControlerPtr controler = Controler();
    bool on = true;
    LiteSettings()->GetUpdateCheckValue(on);
    if (on)
        CheckingStatus(false);
    else if (controler && controler->IsResultKnown() && controler->IsUpdateAvailable())
        DisplayNewUpdateAvailable();
    else
        DisplayNoUpdateAvailable(true);
}

void DownloadScreen::OnVerify(wxCommandEvent&)
{
    KX_LOG_INFO("Verify button clicked");
    CheckingStatus(true);
}

void DownloadScreen::CheckingStatus(bool force)
{
    m_llRunStart = NowMs();
    ShowNamed(L"UpdateLabel", false);
    ShowDownloadInfos(false);
    HideButtons();
    ShowNamed(L"ProgressPanel", false);
    MainControlerPtr controler = Controler();
    if (controler && !controler->IsUpdateServerSet()) {
        m_eCurrentStep = StepNone;
        DisplayNoServerSet();
        return;
    }
    if (controler && controler->IsInitialised()) {
        ShowNamed(L"ProgressPanel", true);
        if (!force && controler->IsResultKnown()) {
            if (controler->IsUpdateAvailable())
                DisplayNewUpdateAvailable();
            else
                DisplayNoUpdateAvailable(false);
        } else {
            SetStep(StepCheck);
        }
        return;
    }
    m_eCurrentStep = StepNone;
    if (controler)
        controler->ShowError(StatusConfigError);
}

void DownloadScreen::DisplayNewUpdateAvailable()
{
    KX_LOG_INFO("DisplayNewUpdateAvailable()");
    if (m_eCurrentStep == StepDownload)
        return;
    ShowNamed(L"UpdateLabel", false);
    ShowNamed(L"ProgressPanel", false);
    MainControlerPtr controler = Controler();
    unsigned long long size = 0, downloaded = 0, spare = 0;
    if (controler) {
        controler->GetStats(size, downloaded, spare);
        SetText(m_pUpdateVersion, controler->GetVersion());
    }
    const TString<wchar_t> sizeText = Volume(size);
    bool pendingFlag = false;
    LiteSettings()->GetDownloadPending(pendingFlag);
    const bool pending = downloaded != 0 && pendingFlag;
    SetText(m_pUpdateSize, pending ? Volume(downloaded) + L" / " + sizeText : sizeText);
    m_pDownloadBar->SetValues(0, static_cast<long long>(downloaded), static_cast<long long>(size));
    for (const wchar_t* name : {L"Label Update version", L"Update version", L"Label Update size", L"Update size",
                                L"Label State", L"Update state", L"DownloadBar"})
        ShowNamed(name, true);
    ShowNamed(L"Label Time left", false);
    ShowNamed(L"Time left", false);
    HideButtons();
    if (pending) {
        SetText(m_pUpdateState, Text(downloaded == size ? "LB_LIVEUPDATE_DOWNLOAD_COMPLETED"
                                                        : "LB_LIVEUPDATE_DOWNLOAD_PAUSED"));
        Button(c_nResumeId, true);
    } else {
        SetText(m_pUpdateState, Text("LB_LIVEUPDATE_NEW_UPDATE_AVAILABLE"));
        Button(c_nStartId, true);
    }
}

void DownloadScreen::DisplayNoUpdateAvailable(bool useLastCheckTime)
{
    KX_LOG_INFO("DisplayNoUpdateAvailable()");
    MainControlerPtr controler = Controler();
    // "No update found" only where a server could have answered.
    if (controler && !controler->IsUpdateServerSet()) {
        DisplayNoServerSet();
        return;
    }
    if (controler)
        controler->DeleteUpdateFile();
    ShowDownloadInfos(false);
    ShowNamed(L"ProgressPanel", false);
    HideButtons();
    Button(c_nVerifyId, true);
    ILiveUpdateSettings::DateTimePtr when(new Toolkit::DateTime);
    if (useLastCheckTime)
        LiteSettings()->GetLastCheckingDateTime(when);
    TString<wchar_t> shown;
    UIKit::Util::FormatDateTime(shown, *when);
    SetText(m_pUpdateLabel, ReplaceEvery(Text("LB_LIVEUPDATE_INFO_NO_UPDATE"), L"{date}", shown));
    ShowNamed(L"UpdateLabel", true);
}

void DownloadScreen::DisplayMessage(const char* key, int button)
{
    ShowDownloadInfos(false);
    ShowNamed(L"ProgressPanel", false);
    HideButtons();
    Button(button, true);
    SetText(m_pUpdateLabel, Text(key));
    ShowNamed(L"UpdateLabel", true);
}

void DownloadScreen::DisplayNoServerSet()
{
    KX_LOG_INFO("DisplayNoServerSet()");
    DisplayMessage("LB_LIVEUPDATE_NO_SERVER", c_nVerifyId);
}

void DownloadScreen::DisplayNoServerFound()
{
    KX_LOG_INFO("DisplayNoServerFound()");
    DisplayMessage("LB_LIVEUPDATE_CHECK_ERROR", c_nVerifyId);
}

void DownloadScreen::DisplayDownloadCut()
{
    KX_LOG_INFO("DisplayDownloadCut()");
    m_eCurrentStep = StepNone;
    // Kept as a paused download is: the screen offers Resume again later.
    LiteSettings()->SetDownloadPending(true);
    DisplayMessage("LB_LIVEUPDATE_DOWNLOAD_CUT", c_nResumeId);
}

void DownloadScreen::OnStart(wxCommandEvent&)
{
    KX_LOG_INFO("Start button clicked");
    Button(c_nStartId, false);
    Button(c_nPauseId, true);
    SetStep(StepStart);
    LiteSettings()->SetDownloadPending(false);
}

void DownloadScreen::OnPause(wxCommandEvent&)
{
    KX_LOG_INFO("Pause button clicked");
    SetText(m_pUpdateState, Text("LB_LIVEUPDATE_DOWNLOAD_PAUSED"));
    UIKit::Util::EnableWindow(this, c_nPauseId, false);
    if (MainControlerPtr controler = Controler())
        controler->StopDownload();
    LiteSettings()->SetDownloadPending(true);
    ShowNamed(L"Label Time left", false);
    ShowNamed(L"Time left", false);
}

void DownloadScreen::OnResume(wxCommandEvent&)
{
    KX_LOG_INFO("Resume button clicked");
    SetText(m_pUpdateState, Text("LB_LIVEUPDATE_DOWNLOAD_INFO"));
    ShowNamed(L"UpdateLabel", false);
    Button(c_nResumeId, false);
    Button(c_nPauseId, true);
    SetStep(StepResume);
    ShowDownloadInfos(true);
    ShowNamed(L"Time left", false);
    LiteSettings()->SetDownloadPending(false);
}

void DownloadScreen::OnCancel(wxCommandEvent&)
{
    MainControlerPtr controler = Controler();
    if (!controler || !controler->IsDownloadRunning())
        return;
    SetText(m_pUpdateState, Text("LB_LIVEUPDATE_DOWNLOAD_ABORTED"));
    controler->AbortDownload();
    UIKit::Util::EnableWindow(this, c_nCancelId, false);
    LiteSettings()->SetDownloadPending(false);
}

void DownloadScreen::StartDownloadOfNewUpdate()
{
    MainControlerPtr controler = Controler();
    if (controler && controler->IsDownloadAborted()) {
        m_eLastStatus = StatusStopped;
        wxCommandEvent none;
        OnPause(none);
        EnableResumeButton();
        return;
    }
    ShowNamed(L"UpdateLabel", false);
    SetText(m_pUpdateState, Text("LB_LIVEUPDATE_DOWNLOAD_INFO"));
    HideButtons();
    Button(c_nPauseId, true);
    ShowDownloadInfos(true);
    if (controler)
        LiteSettings()->SetLastVersion(controler->GetVersion());
    ResetValues();
    SetStep(StepDownload);
}

void DownloadScreen::OnLiveUpdateStatus(wxCommandEvent& event)
{
    UILiveUpdateEvent* report = dynamic_cast<UILiveUpdateEvent*>(&event);
    if (!report)
        return;
    const LiveUpdateStep step = report->m_eStep;
    m_eLastStatus = report->m_eStatus;
    KX_LOG_INFO("OnLiveUpdateStatus( " << static_cast<int>(step) << ", " << static_cast<int>(m_eLastStatus) << " )");
    MainControlerPtr controler = Controler();
    if (!controler)
        return;
    if (controler->IsDownloadAborted()) {
        if (step == StepStart || step == StepResume) {
            if (controler->IsUpdateAvailable())
                DisplayNewUpdateAvailable();
            else
                DisplayNoUpdateAvailable(false);
            return;
        }
        m_eLastStatus = StatusStopped;
        EnableResumeButton();
    }
    const LiveUpdateStatus status = step == StepDownload ? report->m_eStatus : m_eLastStatus;
    switch (step) {
    case StepCheck:
    case StepAutoCheck:
        if (status == StatusOk) {
            m_eCurrentStep = StepCheck;
            DisplayNewUpdateAvailable();
        } else if (status == StatusNoServer) {
            DisplayNoServerFound();
        } else {
            DisplayNoUpdateAvailable(false);
        }
        return;
    case StepStart:
        if (status == StatusOk)
            StartDownloadOfNewUpdate();
        else if (status == StatusNoServer)
            DisplayNoServerFound();
        else
            DisplayNoUpdateAvailable(false);
        return;
    case StepResume:
        if (status == StatusOk) {
            ResetValues();
            if (controler->IsDownloadAborted()) {
                if (controler->IsUpdateAvailable())
                    DisplayNewUpdateAvailable();
                else
                    DisplayNoUpdateAvailable(false);
            }
            SetStep(StepDownload);
        } else if (status == StatusBusy) {
            DisplayNewUpdateAvailable();
        } else if (status == StatusNoServer) {
            DisplayNoServerFound();
        } else {
            controler->AbortDownload();
            DisplayNoUpdateAvailable(false);
        }
        return;
    case StepDownload:
        switch (status) {
        case StatusOk:
            for (int id : {c_nCancelId, c_nPauseId, c_nResumeId})
                Button(id, false);
            ShowNamed(L"DownloadBar", false);
            SetText(m_pUpdateState, Text("LB_LIVEUPDATE_DOWNLOAD_COMPLETED"));
            return;
        case StatusUpToDate:
        case StatusNoServer:
            if (controler->GetDownloadEnd() == EndCut)
                DisplayDownloadCut();
            else
                DisplayNoServerFound();
            return;
        case StatusStopped:
            m_eCurrentStep = StepNone;
            DisplayNewUpdateAvailable();
            return;
        case StatusProgress:
            UpdateDownloadProgress();
            return;
        case StatusFailed:
            for (int id : {c_nCancelId, c_nPauseId, c_nResumeId})
                Button(id, false);
            Button(c_nVerifyId, true);
            ShowNamed(L"DownloadBar", false);
            SetText(m_pUpdateState, Text(controler->GetDownloadEnd() == EndMismatch ? "LB_LIVEUPDATE_DOWNLOAD_MISMATCH"
                                                                                     : "LB_LIVEUPDATE_DOWNLOAD_ERROR"));
            return;
        default:
            return;
        }
    default:
        return;
    }
}

void DownloadScreen::OnNewUpdateDetected(wxCommandEvent& event)
{
    UINewUpdateEvent* notice = dynamic_cast<UINewUpdateEvent*>(&event);
    if (notice && m_eCurrentStep != StepDownload && notice->m_bUpdateAvailable)
        DisplayNewUpdateAvailable();
}

void DownloadScreen::ResetValues()
{
    m_u64RunBytes = m_u64RemainingAtStart = m_u64ResumeOffset = 0;
    m_dLastSpeed = 0;
    unsigned long long size = 0, downloaded = 0, spare = 0;
    if (MainControlerPtr controler = Controler())
        controler->GetStats(size, downloaded, spare);
    if (downloaded != 0) {
        m_u64RemainingAtStart = size > downloaded ? size - downloaded : 0;
        m_u64ResumeOffset = downloaded;
    } else {
        m_u64RemainingAtStart = size;
    }
    m_llRunStart = NowMs();
    m_nTimeLeftCountdown = 0;
    m_u64LastBytes = downloaded;
    m_llLastBytesMs = m_llRunStart;
}

void DownloadScreen::GetStats(unsigned long long& remaining, unsigned long long& run, unsigned long long& offset)
{
    unsigned long long size = 0, downloaded = 0, spare = 0;
    if (MainControlerPtr controler = Controler())
        controler->GetStats(size, downloaded, spare);
    m_u64RunBytes = downloaded > m_u64ResumeOffset ? downloaded - m_u64ResumeOffset : 0;
    remaining = m_u64RemainingAtStart;
    run = m_u64RunBytes;
    offset = m_u64ResumeOffset;
}

long long DownloadScreen::TimeLeftMs(unsigned long long remainingAtStart, unsigned long long runBytes,
                                     long long elapsedSeconds, double& lastSpeed, double& speed, double& total)
{
    speed = total = 0;
    if (elapsedSeconds <= 0)
        return 0;
    speed = static_cast<double>(runBytes) / static_cast<double>(elapsedSeconds);
    if (speed <= 0)
        return 0;
    if (lastSpeed > 0 && (lastSpeed > 2 * speed || speed > 2 * lastSpeed))
        speed = (speed + lastSpeed) / 2;
    total = static_cast<double>(remainingAtStart) / speed;
    lastSpeed = speed;
    const double left = (total - static_cast<double>(elapsedSeconds)) * 1000;
    // An estimate already behind shows no time left rather than a
    // wrapped-around one.
    return left > 0 ? static_cast<long long>(left) : 0;
}

void DownloadScreen::UpdateDownloadProgress()
{
    MainControlerPtr controler = Controler();
    if (!controler)
        return;
    unsigned long long size = 0, downloaded = 0, spare = 0;
    controler->GetStats(size, downloaded, spare);
    if (downloaded > size)
        downloaded = size;
    SetText(m_pUpdateSize, Volume(downloaded) + L" / " + Volume(size));
    SetText(m_pUpdateVersion, controler->GetVersion());
    unsigned long long remaining = 0, run = 0, offset = 0;
    GetStats(remaining, run, offset);
    const long long now = NowMs();
    if (downloaded != m_u64LastBytes || m_llLastBytesMs < 0) {
        m_u64LastBytes = downloaded;
        m_llLastBytesMs = now;
    }
    if (now - m_llLastBytesMs >= static_cast<long long>(ScreenDelays::Get().stalledAfter)) {
        ShowNamed(L"Label Time left", true);
        ShowNamed(L"Time left", true);
        m_strTimeLeft = Text("LB_LIVEUPDATE_WAITING_SERVER");
        SetText(m_pTimeLeft, m_strTimeLeft);
        // Bytes again: the estimate at once.
        m_nTimeLeftCountdown = 0;
    } else if (run != 0) {
        ShowNamed(L"Label Time left", true);
        ShowNamed(L"Time left", true);
        const long long elapsed = (now - m_llRunStart) / 1000;
        double speed = 0, total = 0;
        const long long left = TimeLeftMs(remaining, run, elapsed, m_dLastSpeed, speed, total);
        if (speed > 0) {
            if (m_nTimeLeftCountdown < 1) {
                UIKit::Util::FormatDuration(m_strTimeLeft, static_cast<unsigned long long>(left));
                SetText(m_pTimeLeft, m_strTimeLeft);
                m_nTimeLeftCountdown = 2;
            } else {
                --m_nTimeLeftCountdown;
            }
        }
        KX_LOG_INFO("*** Speed = " << speed << ", TotalTime=" << total << ", TotalSeconds=" << elapsed
                                   << ", Downloaded=" << downloaded << ", Time left=" << m_strTimeLeft);
    }
    m_pDownloadBar->SetValues(0, static_cast<long long>(downloaded), static_cast<long long>(size));
}

} // namespace UILiveUpdate
