// The screen's commands: Update (size warning, confirmations, the
// acknowledgement of a flash), Pause, Resume, Verify, the re-check guard
// before a download starts or resumes, the check watchdog, the flash's
// start and end, the installation warnings, and the check-period boxes
// with their worker.
#include "UI/plugins/liveupdate/LiveUpdateScreen.h"
#include "UI/plugins/liveupdate/LiveUpdateScreenController.h"
#include "UI/plugins/liveupdate/ScreenSupport.h"
#include "UI/plugins/liveupdate/UILiveUpdateController.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/AppController.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/StatesBoxCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "toolkit/core/ILogger.h"

namespace UILiveUpdate {

namespace {

using namespace LiveUpdateLib;

UILiveUpdateControllerPtr Controller()
{
    return Toolkit::Instance<UILiveUpdateController>();
}

void BringScreenForward()
{
    if (auto sequences = Toolkit::Instance<UIKit::SequenceManager>())
        sequences->DoTransition(L"LiveUpdateRefresh", L"UILiveUpdate::TActivateMainState", UIKit::IStateParameterPtr());
}

void ShowCloseButton(bool show)
{
    if (Toolkit::smart_ptr<UIKit::AppController> app = Toolkit::Instance<UIKit::AppController>())
        app->ShowCloseButton(show);
}

void GoHome()
{
    if (auto sequences = Toolkit::Instance<UIKit::SequenceManager>())
        sequences->DoHome();
}

constexpr int c_nWeekDays = 7;

} // namespace

void LiveUpdateScreen::VerifyNow()
{
    wxCommandEvent none(wxEVT_NULL, 0);
    OnVerify(none);
}

void LiveUpdateScreen::OnStart(wxCommandEvent&)
{
    KX_LOG_INFO("Update button clicked");
    UILiveUpdateControllerPtr controller = Controller();
    switch (m_eOperation) {
    case UpdateWarning:
        ProceedAfterSizeWarning();
        return;
    case FirmwareWarning: {
        m_eOperation = FirmwareUpdate;
        DisplayCurrentOperationScreen(true);
        if (UIKit::PanelCtrl* panel = UIKit::Util::FindControl<UIKit::PanelCtrl>(this, L"FirmwareUpdatePanel", true)) {
            if (auto* state = dynamic_cast<UIKit::StaticTextCtrl*>(wxWindow::FindWindowByName(L"Upgrade state", panel))) {
                state->SetControlLabel(Text("LB_LIVEUPDATE_FIRMWARE_RUNNING"));
                UIKit::Util::EnableWindow(panel, L"Update", false);
            }
        }
        if (m_pOperationThread)
            m_pOperationThread->RemoveListener(this);
        m_pOperationThread = OperationThreadPtr(new OperationThread(OperationThread::OperationStartFirmwareUpdate));
        m_pOperationThread->AddListener(this);
        if (!m_pOperationThread->Start())
            KX_LOG_ERROR("The flash's thread could not be started");
        return;
    }
    case FirmwareUpdate:
        Reset();
        DisplayCurrentOperationScreen(true);
        return;
    case FirmwareUpdateWaitingAck:
        GoHome();
        if (controller)
            controller->FirmwareUpdateCompleted();
        Reset();
        DisplayCurrentOperationScreen(true);
        return;
    case SoftwareWarning:
        if (UIKit::PanelCtrl* panel =
                UIKit::Util::FindControl<UIKit::PanelCtrl>(this, L"SoftwareUpdateWarningPanel", true))
            UIKit::Util::EnableWindow(panel, L"Update", false);
        if (controller && controller->StartSoftwareUpdate())
            return;
        if (controller && !controller->GetInstallError().empty()) {
            // The installer did not run: the program stays and says so.
            SetTitleText(Text("LB_LIVEUPDATE_TITLE"));
            SetMessageText(Text("LB_LIVEUPDATE_INSTALL_ERROR"));
            if (UIKit::App::m_pDashboard)
                UIKit::App::m_pDashboard->SlideToScreen(L"UICommonCtrls::ErrorScreen", 3, this, nullptr);
        }
        m_eOperation = SelectingUpdatesAvailable;
        m_eWaitingOperation = WaitingNone;
        m_u64DownloadedAtStart = 0;
        m_lstSelectedUpdates.clear();
        DisplayCurrentOperationScreen(true);
        return;
    default:
        break;
    }
    unsigned long long total = 0;
    for (const LiveUpdateInfosPtr& u : m_lstSelectedUpdates)
        if (u->m_eUpgradeState != SW_UPGRADE_READY && u->m_eUpgradeState != FW_UPGRADE_READY)
            total += u->m_u64FileSize;
    if (!UIKit::Util::FindControl<UIKit::PanelCtrl>(this, L"UpdateWarningPanel", true) || !m_pInfosUpdateSize ||
        total == 0) {
        ProceedAfterSizeWarning();
        return;
    }
    TString<wchar_t> size;
    UIKit::Util::FormatDataVolume(size, total);
    m_pInfosUpdateSize->SetControlLabel(ReplaceEvery(Text("LB_LIVEUPDATE_UPDATE_WARNING"), L"{updatesize}", size));
    m_eOperation = UpdateWarning;
    DisplayCurrentOperationScreen(true);
}

void LiveUpdateScreen::ProceedAfterSizeWarning()
{
    m_u64DownloadedAtStart = 0;
    m_nDownloadPluginId = 0;
    CheckIfNewUpdateAvailableBeforeStartDownload();
    DisplayCurrentOperationScreen(false);
}

void LiveUpdateScreen::CheckIfNewUpdateAvailableBeforeContinue(LiveUpdateOperation operation)
{
    int software = 0, firmware = 0;
    for (const LiveUpdateInfosPtr& u : m_lstSelectedUpdates) {
        switch (u->m_eUpgradeState) {
        case SW_DOWNLOAD_NEW:
        case SW_DOWNLOAD_PENDING:
        case SW_UPGRADE_READY:
            ++software;
            break;
        case FW_DOWNLOAD_NEW:
        case FW_DOWNLOAD_PENDING:
        case FW_UPGRADE_READY:
            ++firmware;
            break;
        default:
            KX_LOG_INFO("Invalid upgrade state: " << u->m_eUpgradeState << " for plugin " << u->m_uPluginId);
            break;
        }
    }
    if (software == 0 && firmware == 0) {
        VerifyNow();
        return;
    }
    m_eOperation = operation;
    DisplayCurrentOperationScreen(true);
    m_nCheckAnswers = 0;
    m_bNewerUpdateFound = false;
    if (UILiveUpdateControllerPtr controller = Controller())
        controller->StartControlAvailabilityOfUpdates(software > 0 && firmware > 0 ? CHECK_ALL
                                                      : software > 0               ? CHECK_SOFTWARE
                                                                                   : CHECK_FIRMWARE);
}

void LiveUpdateScreen::CheckIfNewUpdateAvailableBeforeStartDownload()
{
    CheckIfNewUpdateAvailableBeforeContinue(CheckNewUpdateBeforeStart);
}

void LiveUpdateScreen::CheckIfNewUpdateAvailableBeforeResume()
{
    CheckIfNewUpdateAvailableBeforeContinue(CheckNewUpdateBeforeResume);
}

void LiveUpdateScreen::StartUpdateInstallation()
{
    if (UILiveUpdateControllerPtr controller = Controller())
        controller->StartUpdateInstallation(SelectedList(m_lstSelectedUpdates));
}

void LiveUpdateScreen::OnPause(wxCommandEvent&)
{
    KX_LOG_INFO("Pause button clicked");
    UIKit::Util::EnableWindow(this, L"Pause", false);
    m_eWaitingOperation = WaitingPause;
    m_eOperation = DownloadPending;
    m_pOperationThread = OperationThreadPtr(new OperationThread(OperationThread::OperationStopDownload));
    if (!m_pOperationThread->Start())
        KX_LOG_ERROR("The download's stop could not be started");
    DisplayCurrentOperationScreen(true);
}

void LiveUpdateScreen::OnResume(wxCommandEvent&)
{
    KX_LOG_INFO("Resume button clicked");
    UIKit::Util::EnableWindow(this, L"Resume", false);
    if (m_eOperation == DownloadFailed || m_eOperation == CrcError)
        VerifyNow();
    else
        CheckIfNewUpdateAvailableBeforeResume();
}

void LiveUpdateScreen::OnVerify(wxCommandEvent&)
{
    KX_LOG_INFO("Verify button clicked");
    m_eOperation = ControlAvailabilityOfUpdate;
    m_bDownloadCut = false;
    DisplayCurrentOperationScreen(false);
    m_u64DownloadedAtStart = 0;
    if (LiveUpdateScreenController* list = ListController()) {
        list->ClearSoftwareUpdatesList();
        list->ClearFirmwareUpdatesList();
        list->MergeUpdates();
        RepopulateList();
    }
    UILiveUpdateControllerPtr controller = Controller();
    if (controller)
        controller->SendUpdatesState();
    m_timerCheck.Stop();
    m_nAwaitedRowCount = 2;
    StartWatchdog();
    if (controller)
        controller->StartControlAvailabilityOfUpdates(CHECK_ALL);
}

void LiveUpdateScreen::OnTimer(wxTimerEvent&)
{
    m_timerCheck.Stop();
    UILiveUpdateControllerPtr controller = Controller();
    if (!controller || !controller->IsCheckCompleted() || !controller->IsFirstAutoCheckCompleted()) {
        StartWatchdog();
        return;
    }
    if (m_eOperation != None && m_eOperation != ControlAvailabilityOfUpdate && m_eOperation != SelectingUpdatesAvailable)
        return;
    UpdateController();
    LiveUpdateScreenController* list = ListController();
    m_eOperation = list && list->getRowCount() != 0 ? SelectingUpdatesAvailable : None;
    DisplayCurrentOperationScreen(controller->IsUpdatesAvailable());
}

void LiveUpdateScreen::OnFirmwareUpdateStarted(wxCommandEvent&)
{
    if (m_pOperationThread)
        m_pOperationThread->RemoveListener(this);
    m_pOperationThread = OperationThreadPtr();
    UILiveUpdateControllerPtr controller = Controller();
    if (controller && controller->GetFirmwareUIMode() != 0)
        BringScreenForward();
    else if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->Show(false);
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->ModalStateEnter();
    ShowCloseButton(false);
}

void LiveUpdateScreen::OnFirmwareUpdateCompleted(wxCommandEvent&)
{
    ShowCloseButton(true);
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->ModalStateLeave();
    UILiveUpdateControllerPtr controller = Controller();
    if (controller && controller->GetFirmwareUIMode() != 0) {
        if (UIKit::PanelCtrl* panel = UIKit::Util::FindControl<UIKit::PanelCtrl>(this, L"FirmwareUpdatePanel", true)) {
            UIKit::Util::ShowWindow(panel, L"Ok", true, true);
            UIKit::Util::ShowWindow(panel, L"AnimatedCtrl2", false, true);
        }
        return;
    }
    Reset();
    DisplayCurrentOperationScreen(true);
    GoHome();
}

void LiveUpdateScreen::OnDisplaySoftwareWarning(wxCommandEvent&)
{
    BringScreenForward();
    m_eOperation = SoftwareWarning;
    DisplayCurrentOperationScreen(true);
}

void LiveUpdateScreen::OnDisplayFirmwareWarning(wxCommandEvent&)
{
    m_eOperation = FirmwareWarning;
    DisplayCurrentOperationScreen(true);
}

bool LiveUpdateScreen::IsPeriodMarked(int id) const
{
    switch (id) {
    case c_nDayId:
        return m_bDayMarked;
    case c_nWeekId:
        return m_bWeekMarked;
    case c_nMonthId:
        return m_bMonthMarked;
    case c_nNeverId:
        return m_bNeverMarked;
    }
    return false;
}

void LiveUpdateScreen::SelectUpdatePeriod(int id)
{
    if (!m_pCheckBoxDay || !m_pCheckBoxWeek || !m_pCheckBoxMonth || !m_pCheckBoxNever)
        return;
    struct Box
    {
        int id;
        UIKit::StatesBoxCtrl* box;
        bool* mark;
    } boxes[] = {{c_nDayId, m_pCheckBoxDay, &m_bDayMarked},
                 {c_nWeekId, m_pCheckBoxWeek, &m_bWeekMarked},
                 {c_nMonthId, m_pCheckBoxMonth, &m_bMonthMarked},
                 {c_nNeverId, m_pCheckBoxNever, &m_bNeverMarked}};
    Box* clicked = nullptr;
    bool others = false;
    for (Box& b : boxes) {
        if (b.id == id)
            clicked = &b;
        else
            others = others || *b.mark;
    }
    if (clicked) {
        *clicked->mark = !*clicked->mark || !others;
        for (Box& b : boxes) {
            if (&b != clicked)
                *b.mark = false;
            b.box->m_state = *b.mark ? UIKit::StatesBoxCtrl::c_nActive : UIKit::StatesBoxCtrl::c_nInactive;
            b.box->RefreshUpdate(true);
        }
    }
    Refresh(true, nullptr);
}

void LiveUpdateScreen::EnableSettings(bool enable)
{
    if (!m_pCheckBoxDay || !m_pCheckBoxWeek || !m_pCheckBoxMonth || !m_pCheckBoxNever)
        return;
    for (UIKit::StatesBoxCtrl* box : {m_pCheckBoxDay, m_pCheckBoxWeek, m_pCheckBoxMonth, m_pCheckBoxNever})
        box->Enable(enable);
}

void LiveUpdateScreen::OnCheckPeriod(wxCommandEvent& event)
{
    const int id = event.GetId();
    SelectUpdatePeriod(id);
    Toolkit::smart_ptr<LiveUpdateSettings, Toolkit::smart_ptr_policy> settings = LiveUpdateSettings::Current();
    StartStopCheckingPtr worker;
    if (id == c_nNeverId) {
        settings->SetUpdateCheckValue(false);
        worker = StartStopCheckingPtr(new StartStopChecking(false));
    } else {
        bool on = false;
        settings->GetUpdateCheckValue(on);
        const int days = id == c_nDayId     ? LiveUpdateSettings::c_nFrequencyMini
                         : id == c_nMonthId ? LiveUpdateSettings::c_nFrequencyMaxi
                                            : c_nWeekDays;
        settings->SetUpdateFrequencyValue(days * LiveUpdateSettings::c_nDefaultFrequency);
        if (on)
            return;
        settings->SetUpdateCheckValue(true);
        worker = StartStopCheckingPtr(new StartStopChecking(true));
    }
    if (m_pStartStopChecking)
        m_pStartStopChecking->RemoveListener(this);
    m_pStartStopChecking = worker;
    m_pStartStopChecking->AddListener(this);
    EnableSettings(false);
    if (!m_pStartStopChecking->Start()) {
        // No completion will come: the boxes must not stay disabled.
        KX_LOG_ERROR("Automatic checking could not be " << (id == c_nNeverId ? "stopped" : "started"));
        m_pStartStopChecking->RemoveListener(this);
        m_pStartStopChecking = StartStopCheckingPtr();
        EnableSettings(true);
    }
}

void LiveUpdateScreen::OnStartStopCompleted(wxCommandEvent&)
{
    if (m_pStartStopChecking)
        m_pStartStopChecking->RemoveListener(this);
    EnableSettings(true);
    m_pStartStopChecking = StartStopCheckingPtr();
}

} // namespace UILiveUpdate
