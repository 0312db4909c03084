// The screen's frame: construction, its description, the panel switch,
// the display of the current operation, entry, Cancel, the list rebuilt
// from the controller, the reset and the title.
#include "UI/plugins/liveupdate/LiveUpdateScreen.h"

#include "UI/plugins/liveupdate/LiveUpdateEvents.h"
#include "UI/plugins/liveupdate/LiveUpdateScreenController.h"
#include "UI/plugins/liveupdate/ScreenSupport.h"
#include "UI/plugins/liveupdate/UILiveUpdateController.h"
#include "UI/plugins/liveupdate/UpdateListItemCtrl.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/controls/ProgressBarCtrl.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/StatesBoxCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "liveupdate/LiveUpdateSettings.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"

namespace UILiveUpdate {

const wxEventType LiveUpdateScreen::EVT_CHECKBOX_STATUS_CHANGED = wxNewEventType();
const wxEventType LiveUpdateScreen::EVT_STARTSTOP_COMPLETED = wxNewEventType();
const wxEventType LiveUpdateScreen::EVT_FIRMWARE_UPDATE_STARTED = wxNewEventType();

#define KX_LU_EVENT(type, handler) wx__DECLARE_EVT1(type, wxID_ANY, wxCommandEventHandler(LiveUpdateScreen::handler))

wxBEGIN_EVENT_TABLE(LiveUpdateScreen, UIKit::ScreenCtrl)
    EVT_BUTTON(LiveUpdateScreen::c_nPauseId, LiveUpdateScreen::OnPause)
    EVT_BUTTON(LiveUpdateScreen::c_nResumeId, LiveUpdateScreen::OnResume)
    EVT_BUTTON(LiveUpdateScreen::c_nVerifyId, LiveUpdateScreen::OnVerify)
    EVT_BUTTON(LiveUpdateScreen::c_nUpdateId, LiveUpdateScreen::OnStart)
    EVT_BUTTON(LiveUpdateScreen::c_nCancelId, LiveUpdateScreen::OnBack)
    EVT_BUTTON(LiveUpdateScreen::c_nDayId, LiveUpdateScreen::OnCheckPeriod)
    EVT_BUTTON(LiveUpdateScreen::c_nWeekId, LiveUpdateScreen::OnCheckPeriod)
    EVT_BUTTON(LiveUpdateScreen::c_nMonthId, LiveUpdateScreen::OnCheckPeriod)
    EVT_BUTTON(LiveUpdateScreen::c_nNeverId, LiveUpdateScreen::OnCheckPeriod)
    KX_LU_EVENT(UILiveUpdateController::EVT_CLEAR_SOFTWAREUPDATE, OnClearPreviousSoftwareUpdatesFound)
    KX_LU_EVENT(UILiveUpdateController::EVT_CLEAR_FIRMWAREUPDATE, OnClearPreviousFirmwareUpdatesFound)
    KX_LU_EVENT(UILiveUpdateController::EVT_UPDATE_FOUND, OnUpdateFound)
    KX_LU_EVENT(UILiveUpdateController::EVT_DOWNLOAD_INFOS, OnDownloadInfos)
    KX_LU_EVENT(UpdateListItemCtrl::EVT_CHECKBOX_STATUS_CHANGED, OnCheckBoxChanged)
    KX_LU_EVENT(LiveUpdateScreen::EVT_STARTSTOP_COMPLETED, OnStartStopCompleted)
    KX_LU_EVENT(LiveUpdateScreen::EVT_FIRMWARE_UPDATE_STARTED, OnFirmwareUpdateStarted)
    KX_LU_EVENT(UILiveUpdateController::EVT_FIRMWARE_UPDATE_COMPLETED, OnFirmwareUpdateCompleted)
    KX_LU_EVENT(UILiveUpdateController::EVT_DISPLAY_FIRMWARE_WARNING, OnDisplayFirmwareWarning)
    KX_LU_EVENT(UILiveUpdateController::EVT_PLUGIN_ACTION, OnPluginAction)
    KX_LU_EVENT(UILiveUpdateController::EVT_DISPLAY_SOFTWARE_WARNING, OnDisplaySoftwareWarning)
    KX_LU_EVENT(UILiveUpdateController::EVT_UPGRADE_INFOS, OnUpgradeInfos)
    KX_LU_EVENT(UILiveUpdateController::EVT_SWITCH_URL, OnUrlSwitched)
    EVT_TIMER(wxID_ANY, LiveUpdateScreen::OnTimer)
wxEND_EVENT_TABLE()

#undef KX_LU_EVENT

namespace {

const wchar_t* const c_PanelNames[] = {
    L"UpdatesListPanel1", L"UpdatesListPanel2", L"UpdateWarningPanel", L"SoftwareUpdateWarningPanel",
    L"FirmwareUpdateWarningPanel", L"FirmwareUpdatePanel", L"SettingsPanel", L"ProgressPanel",
    L"NoUpdatePanel1", L"NoUpdatePanel2", L"DownloadPanel", L"Toolbar"};

struct PanelRow
{
    const char* title;
    std::vector<const wchar_t*> set;
};

// By ScreenPanel; a null title keeps "LB_LIVEUPDATE_DOWNLOAD".
const PanelRow c_PanelRows[] = {
    {"LB_LIVEUPDATE_TITLE", {L"ProgressPanel"}},
    {"LB_LIVEUPDATE_TITLE", {L"NoUpdatePanel1", L"NoUpdatePanel2", L"SettingsPanel"}},
    {"LB_LIVEUPDATE_TITLE", {L"UpdatesListPanel1", L"UpdatesListPanel2", L"SettingsPanel"}},
    {nullptr, {L"DownloadPanel"}},
    {nullptr, {L"DownloadPanel"}},
    {"LB_LIVEUPDATE_TITLE", {L"Toolbar", L"FirmwareUpdateWarningPanel"}},
    {nullptr, {L"Toolbar", L"UpdateWarningPanel"}},
    {"LB_LIVEUPDATE_TITLE", {L"FirmwareUpdatePanel"}},
    {"LB_LIVEUPDATE_TITLE", {L"NoUpdatePanel1", L"NoUpdatePanel2"}},
    {nullptr, {L"Toolbar", L"SoftwareUpdateWarningPanel"}},
};

const wchar_t* const c_OperationNames[] = {L"None",
                                           L"ControlAvailabilityOfUpdate",
                                           L"CheckNewUpdateBeforeStart",
                                           L"CheckNewUpdateBeforeResume",
                                           L"Downloading",
                                           L"SelectingUpdatesAvailable",
                                           L"DownloadPending",
                                           L"DownloadFailed",
                                           L"Downloaded",
                                           L"CrcError",
                                           L"UpdateWarning",
                                           L"FirmwareWarning",
                                           L"FirmwareUpdate",
                                           L"FirmwareUpdateWaitingAck",
                                           L"SoftwareWarning",
                                           L"ConnectionOrServerNotFound"};

template <class T>
T* Named(wxWindow* parent, const wchar_t* name)
{
    return dynamic_cast<T*>(wxWindow::FindWindowByName(name, parent));
}

} // namespace

LiveUpdateScreen::LiveUpdateScreen(wxWindow* parent, int id, const wxRect& rect)
    : UIKit::ScreenCtrl(parent, id, rect, false), m_pLabelNoUpdate(nullptr), m_pList(nullptr),
      m_pUpdateState(nullptr), m_pDescription(nullptr), m_pUpdateVersion(nullptr), m_pUpdateFilesize(nullptr),
      m_pTimeLeft(nullptr), m_pLabelTimeLeft(nullptr), m_pInfosUpdateSize(nullptr), m_pDownloadBar(nullptr),
      m_pProgressBar(nullptr), m_pCheckBoxDay(nullptr), m_pCheckBoxWeek(nullptr), m_pCheckBoxMonth(nullptr),
      m_pCheckBoxNever(nullptr), m_eOperation(None), m_eWaitingOperation(WaitingNone), m_u64DownloadedAtStart(0),
      m_nDownloadPluginId(0), m_nCheckAnswers(0), m_bNewerUpdateFound(false), m_bDayMarked(false),
      m_bWeekMarked(false), m_bMonthMarked(false), m_bNeverMarked(false), m_nAwaitedRowCount(0),
      m_bDownloadCut(false), m_u64LastBytes(0), m_timerCheck(this, wxWindow::NewControlId())
{
    if (UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>())
        controller->AddListener(this);
}

LiveUpdateScreen::~LiveUpdateScreen()
{
    if (UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>())
        controller->RemoveListener(this);
    m_timerCheck.Stop();
    if (m_pStartStopChecking)
        m_pStartStopChecking->RemoveListener(this);
    if (m_pOperationThread)
        m_pOperationThread->RemoveListener(this);
    m_pStartStopChecking = StartStopCheckingPtr();
    m_pOperationThread = OperationThreadPtr();
}

bool LiveUpdateScreen::Show(bool show)
{
    return UIKit::ScreenCtrl::Show(show);
}

bool LiveUpdateScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    const bool loaded = UIKit::ScreenCtrl::LoadDescriptor(descriptor);
    m_pLabelNoUpdate = Named<UIKit::StaticTextCtrl>(this, L"Label No Update found");
    m_pList = Named<UIKit::ListCtrl>(this, L"List");
    m_pDescription = Named<UIKit::StaticTextCtrl>(this, L"Description");
    m_pUpdateVersion = Named<UIKit::StaticTextCtrl>(this, L"Update version");
    m_pUpdateFilesize = Named<UIKit::StaticTextCtrl>(this, L"Update filesize");
    m_pTimeLeft = Named<UIKit::StaticTextCtrl>(this, L"Time left");
    m_pLabelTimeLeft = Named<UIKit::StaticTextCtrl>(this, L"Label Time left");
    m_pUpdateState = Named<UIKit::StaticTextCtrl>(this, L"Update state");
    m_pInfosUpdateSize = Named<UIKit::StaticTextCtrl>(this, L"InfosUpdateSize");
    m_pDownloadBar = Named<UIKit::ProgressBarCtrl>(this, L"DownloadBar");
    m_pProgressBar = Named<UIKit::ProgressBarCtrl>(this, L"ProgressBar");
    m_pCheckBoxDay = Named<UIKit::StatesBoxCtrl>(this, L"CheckBoxDay");
    m_pCheckBoxWeek = Named<UIKit::StatesBoxCtrl>(this, L"CheckBoxWeek");
    m_pCheckBoxMonth = Named<UIKit::StatesBoxCtrl>(this, L"CheckBoxMonth");
    m_pCheckBoxNever = Named<UIKit::StatesBoxCtrl>(this, L"CheckBoxNever");
    if (!m_pLabelNoUpdate || !m_pList || !m_pDescription || !m_pUpdateVersion || !m_pUpdateFilesize ||
        !m_pTimeLeft || !m_pLabelTimeLeft || !m_pUpdateState || !m_pDownloadBar)
        return false;
    if (m_pCheckBoxDay && m_pCheckBoxWeek && m_pCheckBoxMonth && m_pCheckBoxNever)
        SelectUpdatePeriod(StoredPeriodId());
    return loaded;
}

void LiveUpdateScreen::ShowPanel(ScreenPanel panel, bool show)
{
    SetTitle(Text("LB_LIVEUPDATE_DOWNLOAD"));
    if (static_cast<unsigned int>(panel) > PanelSoftwareWarning)
        return;
    const PanelRow& row = c_PanelRows[panel];
    if (row.title)
        SetTitle(Text(row.title));
    for (const wchar_t* name : c_PanelNames)
        if (std::find_if(row.set.begin(), row.set.end(), [&](const wchar_t* n) { return wcscmp(n, name) == 0; }) ==
            row.set.end())
            UIKit::Util::ShowWindow(this, name, false, true);
    if (panel == PanelDownload) {
        if (m_pTimeLeft)
            m_pTimeLeft->SetControlLabel(L"");
        if (m_pUpdateFilesize)
            m_pUpdateFilesize->SetControlLabel(L"");
    }
    for (const wchar_t* name : row.set)
        UIKit::Util::ShowWindow(this, name, show, true);
    switch (panel) {
    case PanelUpdatesList:
        ManageUpdateButtonState();
        break;
    case PanelDownload:
        if (UIKit::PanelCtrl* download = UIKit::Util::FindControl<UIKit::PanelCtrl>(this, L"DownloadPanel", true)) {
            const bool cancel = m_eOperation == DownloadFailed || m_eOperation == CrcError;
            UIKit::Util::ShowWindow(download, L"Cancel", cancel, false);
            UIKit::Util::EnableWindow(download, L"Cancel", cancel);
        }
        break;
    case PanelDownloadPending:
        m_pUpdateState->SetControlLabel(Text("LB_LIVEUPDATE_DOWNLOAD_PAUSED"));
        break;
    case PanelFirmwareWarning:
    case PanelSoftwareWarning:
        if (UIKit::PanelCtrl* warning = UIKit::Util::FindControl<UIKit::PanelCtrl>(
                this, panel == PanelFirmwareWarning ? L"FirmwareUpdateWarningPanel" : L"SoftwareUpdateWarningPanel",
                true))
            UIKit::Util::EnableWindow(warning, L"Update", true);
        break;
    case PanelFirmwareUpdate:
        if (m_pProgressBar)
            UIKit::Util::ShowWindow(this, L"ProgressBar", false, true);
        if (UIKit::PanelCtrl* flash = UIKit::Util::FindControl<UIKit::PanelCtrl>(this, L"FirmwareUpdatePanel", true)) {
            const bool ack = m_eOperation == FirmwareUpdateWaitingAck;
            UIKit::Util::ShowWindow(flash, L"Ok", ack, true);
            UIKit::Util::ShowWindow(flash, L"AnimatedCtrl2", !ack, true);
        }
        break;
    default:
        break;
    }
}

void LiveUpdateScreen::DisplayCurrentOperationScreen(bool useLastCheckTime)
{
    KX_LOG_INFO("DisplayCurrentOperationScreen: " << OperationToString() << ", WaitingOperation"
                                                  << WaitingOperationToString());
    switch (m_eOperation) {
    case ControlAvailabilityOfUpdate:
    case CheckNewUpdateBeforeStart:
    case CheckNewUpdateBeforeResume:
        ShowPanel(PanelProgress, true);
        break;
    case Downloading:
        ShowPanel(PanelDownload, true);
        m_pDownloadBar->Show(true);
        UIKit::Util::ShowWindow(this, L"Resume", false, true);
        UIKit::Util::ShowWindow(this, L"Pause", true, true);
        UIKit::Util::EnableWindow(this, L"Pause", m_eWaitingOperation != WaitingStart);
        break;
    case SelectingUpdatesAvailable:
        ShowPanel(PanelUpdatesList, true);
        break;
    case DownloadPending:
        ShowPanel(PanelDownloadPending, true);
        m_pUpdateState->SetControlLabel(Text("LB_LIVEUPDATE_DOWNLOAD_PAUSED"));
        m_pDownloadBar->Show(false);
        UIKit::Util::ShowWindow(this, L"Pause", false, true);
        UIKit::Util::ShowWindow(this, L"Resume", true, true);
        if (m_eWaitingOperation == WaitingPause)
            UIKit::Util::EnableWindow(this, L"Resume", false);
        break;
    case DownloadFailed:
    case CrcError:
        ShowPanel(PanelDownload, true);
        m_pUpdateState->SetControlLabel(Text(m_eOperation == DownloadFailed ? "LB_LIVEUPDATE_DOWNLOAD_ABORTED"
                                                                              : "LB_LIVEUPDATE_DOWNLOAD_MISMATCH"));
        m_pDownloadBar->Show(false);
        UIKit::Util::ShowWindow(this, L"Pause", false, true);
        UIKit::Util::ShowWindow(this, L"Resume", true, true);
        UIKit::Util::EnableWindow(this, L"Resume", true);
        break;
    case Downloaded:
        ShowPanel(PanelDownload, true);
        m_pUpdateState->SetControlLabel(Text("LB_LIVEUPDATE_DOWNLOAD_COMPLETED"));
        m_pDownloadBar->Show(false);
        m_pTimeLeft->Show(false);
        m_pLabelTimeLeft->Show(false);
        UIKit::Util::ShowWindow(this, L"Pause", false, true);
        UIKit::Util::ShowWindow(this, L"Resume", false, true);
        break;
    case UpdateWarning:
        ShowPanel(PanelUpdateWarning, true);
        break;
    case FirmwareWarning:
        ShowPanel(PanelFirmwareWarning, true);
        break;
    case FirmwareUpdate:
    case FirmwareUpdateWaitingAck:
        ShowPanel(PanelFirmwareUpdate, true);
        break;
    case SoftwareWarning:
        ShowPanel(PanelSoftwareWarning, true);
        break;
    case ConnectionOrServerNotFound:
        if (LiveUpdateLib::LiveUpdateSettings::Current()->IsUpdateServerConfigured())
            ShowCheckError();
        else
            NoServerConfigured();
        break;
    default:
        NoUpdateFound(useLastCheckTime);
        break;
    }
    Raise();
}

void LiveUpdateScreen::ScreenSlideEnter()
{
    UIKit::ScreenCtrl::ScreenSlideEnter();
    KX_LOG_INFO("ScreenSlideEnter(): Operation=" << OperationToString());
    UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>();
    if (m_eOperation == None || m_eOperation == SelectingUpdatesAvailable) {
        UpdateController();
        LiveUpdateScreenController* list = ListController();
        if (list && (list->GetSoftwareCount() != 0 || list->GetFirmwareCount() != 0)) {
            if (controller && controller->IsUpdatesAvailable() && controller->IsFirstAutoCheckCompleted()) {
                m_eOperation = SelectingUpdatesAvailable;
            } else {
                m_timerCheck.Stop();
                m_nAwaitedRowCount = 2;
                StartWatchdog();
                m_eOperation = ControlAvailabilityOfUpdate;
            }
        }
    }
    if (m_eOperation == FirmwareUpdate && !(controller && controller->IsFirmwareUpdateRunning()))
        Reset();
    if (m_eOperation == FirmwareWarning && (!controller || controller->GetFirmwareUpdates().empty()))
        Reset();
    if (m_eOperation == SoftwareWarning && (!controller || controller->GetSoftwareUpdates().empty()))
        Reset();
    DisplayCurrentOperationScreen(true);
}

void LiveUpdateScreen::ScreenSlideLeave()
{
    UIKit::ScreenCtrl::ScreenSlideLeave();
}

void LiveUpdateScreen::OnBack(wxCommandEvent&)
{
    KX_LOG_INFO("Cancel Pressed");
    switch (m_eOperation) {
    case DownloadFailed:
    case CrcError:
        if (RemoveUpdateFromList(m_nDownloadPluginId) && !m_lstSelectedUpdates.empty()) {
            CheckUpdatesList();
            DisplayCurrentOperationScreen(false);
            return;
        }
        m_eOperation = None;
        break;
    case FirmwareWarning:
    case SoftwareWarning:
        VerifyNow();
        return;
    case UpdateWarning:
        m_eOperation = SelectingUpdatesAvailable;
        break;
    default:
        m_eOperation = None;
        break;
    }
    m_eWaitingOperation = WaitingNone;
    m_u64DownloadedAtStart = 0;
    m_lstSelectedUpdates.clear();
    DisplayCurrentOperationScreen(true);
}

void LiveUpdateScreen::UpdateController()
{
    LiveUpdateScreenController* list = ListController();
    if (!list)
        return;
    list->ClearSoftwareUpdatesList();
    list->ClearFirmwareUpdatesList();
    if (UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>()) {
        for (const LiveUpdateLib::LiveUpdateInfosPtr& u : controller->GetSoftwareUpdates())
            list->AddSoftwareUpdate(u->m_uPluginId, u->m_strDescription, u->m_strName, u->m_strVersion,
                                    u->m_u64FileSize, u->m_u64DownloadedSize, u->m_eUpgradeState);
        for (const LiveUpdateLib::LiveUpdateInfosPtr& u : controller->GetFirmwareUpdates())
            list->AddFirmwareUpdate(u->m_uPluginId, u->m_strDescription, u->m_strName, u->m_strVersion,
                                    u->m_u64FileSize, u->m_u64DownloadedSize, u->m_eUpgradeState);
    }
    list->MergeUpdates();
    RepopulateList();
}

void LiveUpdateScreen::Reset()
{
    m_eOperation = None;
    m_bDownloadCut = false;
    m_eWaitingOperation = WaitingNone;
    m_u64DownloadedAtStart = 0;
    m_nDownloadPluginId = 0;
    m_nCheckAnswers = 0;
    m_bNewerUpdateFound = false;
    m_nAwaitedRowCount = 0;
    m_timerCheck.Stop();
    m_lstSelectedUpdates.clear();
}

void LiveUpdateScreen::doFlush()
{
    if (auto sequences = Toolkit::Instance<UIKit::SequenceManager>())
        sequences->DoHome();
    if (UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>())
        controller->FirmwareUpdateCompleted();
    Reset();
    DisplayCurrentOperationScreen(true);
}

void LiveUpdateScreen::OnUrlSwitched(wxCommandEvent&)
{
    Reset();
    m_nAwaitedRowCount = 2;
    StartWatchdog();
    m_eOperation = ControlAvailabilityOfUpdate;
    DisplayCurrentOperationScreen(false);
}

void LiveUpdateScreen::SetTitle(const TString<wchar_t>& text)
{
    UIKit::PanelCtrl* bar = UIKit::Util::FindControl<UIKit::PanelCtrl>(this, L"TitleBar", true);
    if (!bar)
        return;
    if (UIKit::StaticTextCtrl* label = Named<UIKit::StaticTextCtrl>(bar, L"TitleLabel"))
        label->SetControlLabel(text);
}

void LiveUpdateScreen::ManageUpdateButtonState()
{
    LiveUpdateScreenController* list = ListController();
    if (!list)
        return;
    const bool selected = list->IsOneUpdateSelected(m_lstSelectedUpdates);
    UIKit::PanelCtrl* panel = UIKit::Util::FindControl<UIKit::PanelCtrl>(this, L"UpdatesListPanel2", true);
    if (!panel)
        panel = UIKit::Util::FindControl<UIKit::PanelCtrl>(this, L"UpdatesListPanel1", true);
    if (panel)
        UIKit::Util::EnableWindow(panel, L"Update", selected);
}

TString<wchar_t> LiveUpdateScreen::OperationToString() const
{
    const unsigned int n = static_cast<unsigned int>(m_eOperation);
    return n <= ConnectionOrServerNotFound ? c_OperationNames[n] : L"None";
}

TString<wchar_t> LiveUpdateScreen::WaitingOperationToString() const
{
    switch (m_eWaitingOperation) {
    case WaitingNone:
        return L"WaitingNone";
    case WaitingPause:
        return L"WaitingPause";
    case WaitingStart:
        return L"WaitingStart";
    }
    return TString<wchar_t>();
}

LiveUpdateScreenController* LiveUpdateScreen::ListController() const
{
    return dynamic_cast<LiveUpdateScreenController*>(GetDelegate());
}

void LiveUpdateScreen::StartWatchdog()
{
    m_timerCheck.Start(static_cast<int>(ScreenDelays::Get().checkWatchdog), wxTIMER_CONTINUOUS);
}

void LiveUpdateScreen::RepopulateList()
{
    if (m_pList)
        m_pList->Populate();
}

void LiveUpdateScreen::NoUpdateFound(bool useLastCheckTime)
{
    // "No update found" only after a server answered.
    if (!LiveUpdateLib::LiveUpdateSettings::Current()->IsUpdateServerConfigured()) {
        NoServerConfigured();
        return;
    }
    UILiveUpdateControllerPtr controller = Toolkit::Instance<UILiveUpdateController>();
    if (controller && controller->IsServerUnreached()) {
        ShowCheckError();
        return;
    }
    Toolkit::DateTime when;
    if (useLastCheckTime) {
        Toolkit::smart_ptr<Toolkit::DateTime, Toolkit::smart_ptr_policy> last;
        LiveUpdateLib::LiveUpdateSettings::Current()->GetLastCheckingDateTime(last);
        if (last)
            when = *last;
    }
    TString<wchar_t> shown;
    UIKit::Util::FormatDateTime(shown, when);
    const TString<wchar_t> text = ReplaceEvery(Text("LB_LIVEUPDATE_INFO_NO_UPDATE"), L"{date}", shown);
    if (m_pLabelNoUpdate) {
        m_pLabelNoUpdate->SetControlLabel(text);
        ShowPanel(PanelNoUpdate, true);
    }
}

void LiveUpdateScreen::ShowCheckError()
{
    if (m_pLabelNoUpdate) {
        const bool cut = m_bDownloadCut && m_eOperation == ConnectionOrServerNotFound;
        m_pLabelNoUpdate->SetControlLabel(Text(cut ? "LB_LIVEUPDATE_DOWNLOAD_CUT" : "LB_LIVEUPDATE_CHECK_ERROR"));
        ShowPanel(PanelCheckError, true);
    }
}

void LiveUpdateScreen::NoServerConfigured()
{
    // Nothing to reach: Check now and the automatic check's row stay.
    if (m_pLabelNoUpdate) {
        m_pLabelNoUpdate->SetControlLabel(Text("LB_LIVEUPDATE_NO_SERVER"));
        ShowPanel(PanelNoUpdate, true);
    }
}

} // namespace UILiveUpdate
