// The screen's reactions to what the library reports: found updates (the
// discovery rules while the list fills, the re-check rules before a
// download starts or resumes), cleared lists, removed upgraders, ticks,
// and the download and flash progress.
#include "UI/plugins/liveupdate/LiveUpdateEvents.h"
#include "UI/plugins/liveupdate/LiveUpdateScreen.h"
#include "UI/plugins/liveupdate/LiveUpdateScreenController.h"
#include "UI/plugins/liveupdate/ScreenSupport.h"
#include "UI/plugins/liveupdate/UILiveUpdateController.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/controls/ProgressBarCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "toolkit/core/ILogger.h"
#include "webclient/HttpGetFile.h"

namespace UILiveUpdate {

namespace {

using namespace LiveUpdateLib;

// Together with IsFirmwareState this decides whether an update is listed at all. A state in
// neither group, such as NONE or UPGRADE_CXN_ERROR, adds no row.
bool IsSoftwareState(UpgradeState s)
{
    return s == SW_DOWNLOAD_NEW || s == SW_DOWNLOAD_PENDING || s == SW_UPGRADE_READY;
}

bool IsFirmwareState(UpgradeState s)
{
    return s == FW_DOWNLOAD_NEW || s == FW_DOWNLOAD_PENDING || s == FW_UPGRADE_READY;
}

void AddTo(LiveUpdateScreenController& list, const LiveUpdateInfos& u, bool firmware)
{
    if (firmware)
        list.AddFirmwareUpdate(u.m_uPluginId, u.m_strDescription, u.m_strName, u.m_strVersion, u.m_u64FileSize,
                               u.m_u64DownloadedSize, u.m_eUpgradeState);
    else
        list.AddSoftwareUpdate(u.m_uPluginId, u.m_strDescription, u.m_strName, u.m_strVersion, u.m_u64FileSize,
                               u.m_u64DownloadedSize, u.m_eUpgradeState);
}

// The table is indexed by the number of the status, so its order must follow the enumeration.
// Numbers without a name give an empty string: 4 gives "UPGRADING", 3 gives "", and 14, just past
// the 14 entries, is caught by the bound check.
const char* StatusName(unsigned int status)
{
    static const char* const names[] = {"PROGRESS_NONE", "DOWNLOADING", "DOWNLOADED", "", "UPGRADING",
                                        "UPGRADED", "", "", "NEED_EXIT", "FAILED", "ABORTED", "CRC_ERROR",
                                        "INSTALL", ""};
    return status < sizeof(names) / sizeof(names[0]) ? names[status] : "";
}

// 24 * 60 * 60 * 1000 milliseconds, the longest time left that is displayed.
constexpr unsigned long long c_u64DayMs = 86400000ULL;

} // namespace

// The same event serves two purposes, told apart by the current operation: filling the list, or
// answering the check made before a download starts or resumes. In other operations, such as a
// running download, the event is dropped so that it can't disturb the screen.
void LiveUpdateScreen::OnUpdateFound(wxCommandEvent& event)
{
    UINewUpdateEvent* found = dynamic_cast<UINewUpdateEvent*>(&event);
    if (!found || !found->m_pUpdateInfos)
        return;
    switch (m_eOperation) {
    case None:
    case ControlAvailabilityOfUpdate:
    case SelectingUpdatesAvailable:
        DiscoveryRules(found->m_pUpdateInfos);
        break;
    case CheckNewUpdateBeforeStart:
    case CheckNewUpdateBeforeResume:
        RecheckRules(found->m_pUpdateInfos);
        break;
    default:
        break;
    }
}

// Handles one answer while the list fills. A listable update is added, merged and drawn before the
// rows are counted. An answer of another kind counts as a change only if rows exist already, so a
// connection error is shown only while the list is empty.
void LiveUpdateScreen::DiscoveryRules(const LiveUpdateInfosPtr& update)
{
    LiveUpdateScreenController* list = ListController();
    UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>();
    bool changed = false;
    unsigned int rows = 0;
    if (list) {
        if (IsSoftwareState(update->m_eUpgradeState) || IsFirmwareState(update->m_eUpgradeState)) {
            KX_LOG_INFO("Update found: plug-in " << update->m_uPluginId << ", state " << update->m_eUpgradeState);
            AddTo(*list, *update, IsFirmwareState(update->m_eUpgradeState));
            list->MergeUpdates();
            RepopulateList();
            changed = true;
        } else {
            changed = list->getRowCount() > 0;
        }
        rows = list->getRowCount();
    }
    bool display = true;
    if (changed) {
        // The check timer runs on until enough rows are back. With 2 awaited, the first update
        // gives 1 row and the wait goes on; the second gives 2, which stops the timer and clears
        // the awaited count. Selection opens only if the controller also reports both checks
        // completed; otherwise the watchdog is started.
        if (rows >= m_nAwaitedRowCount) {
            m_nAwaitedRowCount = 0;
            m_timerCheck.Stop();
            if (controller && controller->IsFirstAutoCheckCompleted() && controller->IsCheckCompleted())
                m_eOperation = SelectingUpdatesAvailable;
            else
                StartWatchdog();
        }
    } else if (update->m_eUpgradeState == UPGRADE_CXN_ERROR) {
        m_bNewerUpdateFound = false;
        m_eOperation = ConnectionOrServerNotFound;
        m_bDownloadCut = false;
    } else if (!m_timerCheck.IsRunning()) {
        m_eOperation = None;
    }
    if (display && m_eOperation == None && rows > 0) {
        VerifyNow();
        return;
    }
    DisplayCurrentOperationScreen(controller && controller->IsUpdatesAvailable());
}

// Handles one answer of the check made before a download starts or resumes. It first looks for a
// newer version than the listed ones, then counts the answer, and decides between selection and
// download only once every selected update has been answered for.
void LiveUpdateScreen::RecheckRules(const LiveUpdateInfosPtr& update)
{
    LiveUpdateScreenController* list = ListController();
    const UpgradeState state = update->m_eUpgradeState;
    if (list) {
        // No download has reported yet, so there is no plug-in id to compare with and the version
        // decides. A version already listed is the known update; an unlisted one replaces the
        // whole list of its kind. Clearing first matters, because adding skips an id that is
        // already present.
        if (m_nDownloadPluginId == 0) {
            if (state == SW_DOWNLOAD_NEW && !list->IsSoftwareVersionAlReadyFound(update->m_strVersion)) {
                m_bNewerUpdateFound = true;
                list->ClearSoftwareUpdatesList();
                AddTo(*list, *update, false);
            } else if (state == FW_DOWNLOAD_NEW && !list->IsFirmwareVersionAlReadyFound(update->m_strVersion)) {
                m_bNewerUpdateFound = true;
                list->ClearFirmwareUpdatesList();
                AddTo(*list, *update, true);
            }
        }
        // With a download under way, only answers for its plug-in count, and SW_DOWNLOAD_NEW or
        // FW_DOWNLOAD_NEW for it means a newer update without comparing versions. An answer with
        // id 0 ends the check with operation None, whatever its state.
        if (update->m_uPluginId == m_nDownloadPluginId || update->m_uPluginId == 0) {
            if (state == SW_DOWNLOAD_NEW && update->m_uPluginId == m_nDownloadPluginId && m_nDownloadPluginId != 0) {
                m_bNewerUpdateFound = true;
                list->ClearSoftwareUpdatesList();
                AddTo(*list, *update, false);
            } else if (state == FW_DOWNLOAD_NEW && update->m_uPluginId == m_nDownloadPluginId &&
                       m_nDownloadPluginId != 0) {
                m_bNewerUpdateFound = true;
                list->ClearFirmwareUpdatesList();
                AddTo(*list, *update, true);
            } else if (state == NONE || update->m_uPluginId == 0) {
                m_bNewerUpdateFound = false;
                m_eOperation = None;
            } else if (state == UPGRADE_CXN_ERROR) {
                m_bNewerUpdateFound = false;
                m_eOperation = ConnectionOrServerNotFound;
                m_bDownloadCut = false;
            }
        }
    }
    // Counted before any merge below, so this is the number of rows on display, not the size of
    // the lists just changed.
    const unsigned int rows = list ? list->getRowCount() : 0;
    ++m_nCheckAnswers;
    if (m_eOperation == CheckNewUpdateBeforeStart || m_eOperation == CheckNewUpdateBeforeResume) {
        // Each answer raises the count by one, including those that matched no rule. With 2
        // updates selected, the first answer returns here and the second goes on. The test is for
        // equality, so the count has to start from zero for each check.
        if (m_nCheckAnswers != m_lstSelectedUpdates.size())
            return;
        // A newer update makes the earlier selection stale, so the user is sent back to choose
        // from the merged rows, and the speed base returns to zero for the new file. Without one,
        // the selected updates go ahead as they are.
        if (m_bNewerUpdateFound) {
            m_u64DownloadedAtStart = 0;
            if (list)
                list->MergeUpdates();
            RepopulateList();
            m_eOperation = SelectingUpdatesAvailable;
            DisplayCurrentOperationScreen(true);
        } else {
            CheckUpdatesList();
        }
        return;
    }
    if (m_eOperation == None) {
        if (rows > 0)
            VerifyNow();
        else
            DisplayCurrentOperationScreen(true);
    } else if (m_eOperation == ConnectionOrServerNotFound) {
        DisplayCurrentOperationScreen(true);
    }
}

// Splits the selection into updates that are ready to install and those still to download. With 3
// selected and 1 ready, the other 2 go to StartDownload; with all 3 ready, installation starts at
// once. An empty selection also takes the installation path, as 0 >= 0.
void LiveUpdateScreen::CheckUpdatesList()
{
    m_nDownloadPluginId = 0;
    size_t ready = 0;
    SelectedList downloads;
    for (const LiveUpdateInfosPtr& u : m_lstSelectedUpdates) {
        if (u->m_eUpgradeState == SW_UPGRADE_READY || u->m_eUpgradeState == FW_UPGRADE_READY)
            ++ready;
        else
            downloads.push_back(u);
    }
    if (ready >= m_lstSelectedUpdates.size()) {
        StartUpdateInstallation();
        return;
    }
    m_eOperation = Downloading;
    // Holds until the first DOWNLOADING report, when OnDownloadInfos shows and enables the Pause
    // button.
    m_eWaitingOperation = WaitingStart;
    m_dtDownloadStart = wxDateTime::Now();
    m_bDownloadCut = false;
    // A default wxDateTime is invalid, which makes the next progress report restart the stall
    // clock instead of measuring from an earlier download.
    m_dtLastBytes = wxDateTime();
    if (UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>())
        controller->StartDownload(downloads);
    DisplayCurrentOperationScreen(true);
    m_pUpdateState->SetControlLabel(Text("LB_LIVEUPDATE_DOWNLOAD_INFO"));
}

// Moves the selected record of a finished download to the ready state of its kind, software or
// firmware. CheckUpdatesList and IsAllUpdatesReadyForInstall rely on this to leave it out of
// further downloads. Only the first record with the plug-in id is changed, and a record in another
// state stays as it is.
void LiveUpdateScreen::UpdateList(DownloadInfosPtr infos)
{
    if (!infos)
        return;
    for (const LiveUpdateInfosPtr& u : m_lstSelectedUpdates) {
        if (u->m_uPluginId != infos->m_uPluginId)
            continue;
        if (u->m_eUpgradeState == SW_DOWNLOAD_NEW || u->m_eUpgradeState == SW_DOWNLOAD_PENDING)
            u->m_eUpgradeState = SW_UPGRADE_READY;
        else if (u->m_eUpgradeState == FW_DOWNLOAD_NEW || u->m_eUpgradeState == FW_DOWNLOAD_PENDING)
            u->m_eUpgradeState = FW_UPGRADE_READY;
        return;
    }
}

// Finds the first record with the id and then removes by object identity, so a different record
// with the same id would stay. The raw pointer is only compared, never dereferenced. False means
// that nothing matched.
bool LiveUpdateScreen::RemoveUpdateFromList(unsigned int pluginId)
{
    auto it = std::find_if(m_lstSelectedUpdates.begin(), m_lstSelectedUpdates.end(),
                           [&](const LiveUpdateInfosPtr& u) { return u->m_uPluginId == pluginId; });
    if (it == m_lstSelectedUpdates.end())
        return false;
    LiveUpdateInfos* record = it->get();
    m_lstSelectedUpdates.remove_if([&](const LiveUpdateInfosPtr& u) { return u.get() == record; });
    return true;
}

// Also true for an empty selection, because std::all_of holds on an empty range.
bool LiveUpdateScreen::IsAllUpdatesReadyForInstall() const
{
    return std::all_of(m_lstSelectedUpdates.begin(), m_lstSelectedUpdates.end(), [](const LiveUpdateInfosPtr& u) {
        return u->m_eUpgradeState == SW_UPGRADE_READY || u->m_eUpgradeState == FW_UPGRADE_READY;
    });
}

// The event carries only the new tick value, not a row. The tick goes to the focused row, so the
// list must have reported the focus before this runs.
void LiveUpdateScreen::OnCheckBoxChanged(wxCommandEvent& event)
{
    if (LiveUpdateScreenController* list = ListController())
        list->UpdateSelectedState(event.GetInt() != 0);
    ManageUpdateButtonState();
}

// Ignored during the check before a start or resume, because RecheckRules compares versions with
// these lists. If a listed version were cleared at that point, the same version coming back would
// look new and send the user back to the selection.
void LiveUpdateScreen::OnClearPreviousSoftwareUpdatesFound(wxCommandEvent&)
{
    if (m_eOperation == CheckNewUpdateBeforeStart || m_eOperation == CheckNewUpdateBeforeResume)
        return;
    if (LiveUpdateScreenController* list = ListController()) {
        list->ClearSoftwareUpdatesList();
        list->MergeUpdates();
    }
    RepopulateList();
    ManageUpdateButtonState();
}

void LiveUpdateScreen::OnClearPreviousFirmwareUpdatesFound(wxCommandEvent&)
{
    if (m_eOperation == CheckNewUpdateBeforeStart || m_eOperation == CheckNewUpdateBeforeResume)
        return;
    if (LiveUpdateScreenController* list = ListController()) {
        // The rows keep the removed firmware until the merge, so the order is clear, merge, then
        // redraw.
        list->ClearFirmwareUpdatesList();
        list->MergeUpdates();
    }
    RepopulateList();
    ManageUpdateButtonState();
}

// Verifies again when a plug-in is removed. While updates are being chosen or the firmware warning
// is up, any plug-in counts, since its row may be on the list. During a download only the plug-in
// being downloaded matters; removing another lets the transfer go on.
void LiveUpdateScreen::OnPluginAction(wxCommandEvent& event)
{
    UIPluginEvent* action = dynamic_cast<UIPluginEvent*>(&event);
    if (!action || action->m_nAction != UIPluginEvent::c_nActionRemoved || action->m_nPluginId == 0)
        return;
    if (m_eOperation == SelectingUpdatesAvailable || m_eOperation == FirmwareWarning)
        VerifyNow();
    else if ((m_eOperation == Downloading || m_eOperation == DownloadPending) &&
             action->m_nPluginId == m_nDownloadPluginId)
        VerifyNow();
}

// Takes a download report in a fixed order: an install order ends it at once, then the buttons are
// settled, the progress is shown, and a finished update is marked ready.
void LiveUpdateScreen::OnDownloadInfos(wxCommandEvent& event)
{
    UIDownloadInfosEvent* report = dynamic_cast<UIDownloadInfosEvent*>(&event);
    if (!report || !report->m_pDownloadInfos)
        return;
    const DownloadInfosPtr infos = report->m_pDownloadInfos;
    const ProgressStatus status = infos->m_eProgressStatus;
    if (status == INSTALL) {
        StartUpdateInstallation();
        return;
    }
    KX_LOG_INFO("++++> OnDownloadInfos(" << WaitingOperationToString() << "): ProgressStatus:" << StatusName(status)
                                         << ", Operation:" << OperationToString());
    // Pause and Resume are swapped only when the report confirms the requested change: ABORTED
    // after a pause, DOWNLOADING after a start. Resetting to WaitingNone makes the swap happen
    // once, not on each progress report.
    if (m_eWaitingOperation == WaitingPause && status == ABORTED) {
        UIKit::Util::ShowWindow(this, L"Pause", false, true);
        UIKit::Util::ShowWindow(this, L"Resume", true, true);
        UIKit::Util::EnableWindow(this, L"Resume", true);
        m_eWaitingOperation = WaitingNone;
        KX_LOG_INFO("Button Resume Enabled");
    } else if (m_eWaitingOperation == WaitingStart && status == DOWNLOADING) {
        UIKit::Util::ShowWindow(this, L"Resume", false, true);
        UIKit::Util::ShowWindow(this, L"Pause", true, true);
        UIKit::Util::EnableWindow(this, L"Pause", true);
        m_eWaitingOperation = WaitingNone;
        KX_LOG_INFO("Button Pause Enabled");
    }
    ShowDownloadInfos(infos);
    // Kept for RecheckRules and OnPluginAction, which match later answers and removals against the
    // plug-in last reported.
    m_nDownloadPluginId = infos->m_uPluginId;
    if (status == DOWNLOADED)
        UpdateList(infos);
}

// Refreshes the labels, the time left and the bar from one report, then moves the operation on
// according to its status. The size label stays empty while the file size is unknown, that is,
// zero.
void LiveUpdateScreen::ShowDownloadInfos(DownloadInfosPtr infos)
{
    if (!infos)
        return;
    const wxDateTime now = wxDateTime::Now();
    TString<wchar_t> size;
    if (infos->m_u64FileSize != 0) {
        TString<wchar_t> done, total;
        UIKit::Util::FormatDataVolume(done, infos->m_u64Downloaded);
        UIKit::Util::FormatDataVolume(total, infos->m_u64FileSize);
        size = done + L" / " + total;
    }
    m_pDescription->SetControlLabel(infos->m_strDescription);
    m_pUpdateVersion->SetControlLabel(infos->m_strVersion);
    m_pUpdateFilesize->SetControlLabel(size);
    const long long elapsed =
        m_dtDownloadStart.IsValid() ? (now - m_dtDownloadStart).GetMilliseconds().GetValue() / 1000 : 0;
    // The stall clock restarts whenever the byte count differs from the last one seen. Repeated
    // reports with the same count let it run, and after stalledAfter milliseconds the waiting text
    // replaces the time left.
    if (!m_dtLastBytes.IsValid() || infos->m_u64Downloaded != m_u64LastBytes) {
        m_u64LastBytes = infos->m_u64Downloaded;
        m_dtLastBytes = now;
    }
    const bool stalled = infos->m_eProgressStatus == DOWNLOADING &&
                         (now - m_dtLastBytes).GetMilliseconds().GetValue() >=
                             static_cast<long long>(ScreenDelays::Get().stalledAfter);
    if (stalled) {
        m_pTimeLeft->SetControlLabel(Text("LB_LIVEUPDATE_WAITING_SERVER"));
        KX_LOG_INFO("+++ No byte since " << m_dtLastBytes.FormatISOTime() << ": waiting for the server");
    } else if (elapsed > 0) {
        // Average bytes per second since the start, without the bytes already there before it.
        // From zero, 20,000,000 bytes in 10 s give 2,000,000 per second; a file of 100,000,000
        // then needs 50 s in total, so 40 s, or 40,000 ms, are left.
        const double speed =
            static_cast<double>(infos->m_u64Downloaded - m_u64DownloadedAtStart) / static_cast<double>(elapsed);
        TString<wchar_t> left;
        if (speed > 0) {
            long long remaining =
                static_cast<long long>((static_cast<double>(infos->m_u64FileSize) / speed - elapsed) * 1000);
            if (remaining != 0) {
                // Negative or very long estimates are shown as one day. At 1,000 bytes per second,
                // a file of 1,000,000,000 bytes would need about 1,000,000 s and is cut to 86,400
                // s.
                if (remaining < 0 || remaining > static_cast<long long>(c_u64DayMs))
                    remaining = static_cast<long long>(c_u64DayMs);
                UIKit::Util::FormatDuration(left, static_cast<unsigned long long>(remaining));
                m_pTimeLeft->SetControlLabel(left);
            }
        }
        KX_LOG_INFO("+++ Speed=" << speed << ", TotalSeconds=" << elapsed << ", Cur. filesize="
                                 << infos->m_u64Downloaded << ", Downloaded=" << m_u64DownloadedAtStart
                                 << ",Time left=" << left << "\n");
    }
    m_pDownloadBar->SetValues(0, static_cast<long long>(infos->m_u64Downloaded),
                              static_cast<long long>(infos->m_u64FileSize));
    switch (infos->m_eProgressStatus) {
    case DOWNLOADING:
        // Brings the screen back to the download view and restarts the clock, for example when the
        // next file begins after one has ended as Downloaded. A DownloadPending operation is left
        // alone.
        if (m_eOperation != Downloading && m_eOperation != DownloadPending) {
            m_dtDownloadStart = now;
            m_eOperation = Downloading;
            m_pUpdateState->SetControlLabel(Text("LB_LIVEUPDATE_DOWNLOAD_INFO"));
            DisplayCurrentOperationScreen(true);
        }
        break;
    case DOWNLOADED:
        m_eOperation = Downloaded;
        m_u64DownloadedAtStart = 0;
        DisplayCurrentOperationScreen(true);
        break;
    case FAILED:
        m_eOperation = DownloadFailed;
        DisplayCurrentOperationScreen(true);
        break;
    case ABORTED:
        DisplayCurrentOperationScreen(true);
        // The next speed counts from here. Paused at 30,000,000 bytes and at 36,000,000 six
        // seconds after the resume, the speed is 1,000,000 per second, not 6,000,000.
        m_u64DownloadedAtStart = infos->m_u64Downloaded;
        break;
    case CRC_ERROR:
        m_eOperation = CrcError;
        DisplayCurrentOperationScreen(true);
        break;
    case CXN_ERROR: {
        // What the download knows: an answer came, so the server was
        // reached and the transfer cut; its part stays for the next start.
        auto client = Toolkit::Instance<WebClient::HttpGetFile>();
        m_eOperation = ConnectionOrServerNotFound;
        m_bDownloadCut = client && client->WasLastPackageAnswered();
        DisplayCurrentOperationScreen(true);
        break;
    }
    default:
        break;
    }
}

// Shows firmware flashing progress. The status is held as a plain number because 3, 6 and 7 are
// handled without a named value. Without the firmware panel or its bar it returns early, and the
// operation stays unchanged.
void LiveUpdateScreen::OnUpgradeInfos(wxCommandEvent& event)
{
    UIDownloadInfosEvent* report = dynamic_cast<UIDownloadInfosEvent*>(&event);
    if (!report || !report->m_pDownloadInfos)
        return;
    const DownloadInfos& infos = *report->m_pDownloadInfos;
    const unsigned int status = infos.m_eProgressStatus;
    KX_LOG_INFO("++++> OnUpgradeInfos(" << infos.m_u64ProgressValue << "): ProgressStatus:" << StatusName(status)
                                        << ", Operation:" << OperationToString());
    // Done before the panel lookup, so the transition and the modal state happen even if the panel
    // isn't there.
    if (status == 3) {
        if (auto sequences = Toolkit::Instance<UIKit::SequenceManager>())
            sequences->DoTransition(L"LiveUpdateRefresh", L"UILiveUpdate::TActivateMainState",
                                    UIKit::IStateParameterPtr());
        if (UIKit::App::m_pDashboard)
            UIKit::App::m_pDashboard->ModalStateEnter();
    }
    UIKit::PanelCtrl* panel = UIKit::Util::FindControl<UIKit::PanelCtrl>(this, L"FirmwareUpdatePanel", true);
    if (!panel)
        return;
    UIKit::ProgressBarCtrl* bar = dynamic_cast<UIKit::ProgressBarCtrl*>(wxWindow::FindWindowByName(L"ProgressBar", panel));
    if (!bar)
        return;
    UIKit::StaticTextCtrl* state = dynamic_cast<UIKit::StaticTextCtrl*>(wxWindow::FindWindowByName(L"Upgrade state", panel));
    UIKit::Util::ShowWindow(panel, L"ProgressBar", true, true);
    bar->SetRange(static_cast<long long>(infos.m_u64ProgressMin), static_cast<long long>(infos.m_u64ProgressMax));
    bar->SetValue(static_cast<long long>(infos.m_u64ProgressValue));
    const char* key = nullptr;
    switch (status) {
    case UPGRADING:
        key = "LB_LIVEUPDATE_FIRMWARE_RUNNING";
        break;
    case UPGRADED:
        key = "LB_FIRMWARE_FINISH_1";
        m_eOperation = FirmwareUpdateWaitingAck;
        break;
    // Both outcomes differ only in their text. They show the Ok button, hide the animation and
    // leave the operation waiting for the acknowledgement.
    case 6:
    case 7:
        key = status == 6 ? "LB_FIRMWARE_FINISH" : "LB_FIRMWARE_NOFIRM";
        m_eOperation = FirmwareUpdateWaitingAck;
        UIKit::Util::ShowWindow(panel, L"Ok", true, true);
        UIKit::Util::ShowWindow(panel, L"AnimatedCtrl2", false, true);
        break;
    case FAILED:
        key = "LB_FIRMWARE_ERROR";
        m_eOperation = FirmwareUpdateWaitingAck;
        // Title and message are set before the slide, because this screen is handed to the error
        // screen as its delegate.
        SetTitleText(Text("LB_LIVEUPDATE_TITLE"));
        SetMessageText(Text("LB_FIRMWARE_ERROR"));
        if (UIKit::App::m_pDashboard)
            UIKit::App::m_pDashboard->SlideToScreen(L"UICommonCtrls::ErrorScreen", 3, this, nullptr);
        break;
    default:
        break;
    }
    // A status without a text leaves the previous label in place.
    if (key && state)
        state->SetControlLabel(Text(key));
}

} // namespace UILiveUpdate
