#include "UI/plugins/liveupdate/UILiveUpdateController.h"

#include "UI/plugins/liveupdate/LiveUpdateEvents.h"
#include "UI/plugins/liveupdate/LiveUpdateScreenController.h"
#include "UI/plugins/liveupdate/common/Installer.h"
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/AppController.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/popups/NotifPopupManager.h"
#include "liveupdate/DescriptorsManager.h"
#include "liveupdate/LiveUpdateController.h"
#include "liveupdate/LiveUpdateSettings.h"
#include "preferences/AppPreferences.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"
#include "webclient/ServerNames.h"
#include "UI/plugins/liveupdate/common/Text.h"

namespace UILiveUpdate {

Toolkit::smart_ptr<UILiveUpdateController, Toolkit::smart_ptr_policy>* UILiveUpdateController::s_pInstance = nullptr;
const wchar_t* const UILiveUpdateController::c_strInstallerAppName = c_szInstallerName;

const wxEventType UILiveUpdateController::EVT_UPDATE_FOUND = wxNewEventType();
const wxEventType UILiveUpdateController::EVT_CLEAR_SOFTWAREUPDATE = wxNewEventType();
const wxEventType UILiveUpdateController::EVT_CLEAR_FIRMWAREUPDATE = wxNewEventType();
const wxEventType UILiveUpdateController::EVT_DOWNLOAD_INFOS = wxNewEventType();
const wxEventType UILiveUpdateController::EVT_UPDATE_STATUS_CHANGED = wxNewEventType();
const wxEventType UILiveUpdateController::EVT_FIRMWARE_UPDATE_COMPLETED = wxNewEventType();
const wxEventType UILiveUpdateController::EVT_DISPLAY_FIRMWARE_WARNING = wxNewEventType();
const wxEventType UILiveUpdateController::EVT_PLUGIN_ACTION = wxNewEventType();
const wxEventType UILiveUpdateController::EVT_DISPLAY_SOFTWARE_WARNING = wxNewEventType();
const wxEventType UILiveUpdateController::EVT_UPGRADE_INFOS = wxNewEventType();
const wxEventType UILiveUpdateController::EVT_SWITCH_URL = wxNewEventType();

namespace {

typedef Toolkit::smart_ptr<LiveUpdateLib::LiveUpdateController, Toolkit::smart_ptr_policy> LibraryPtr;

LibraryPtr Library()
{
    return Toolkit::Instance<LiveUpdateLib::LiveUpdateController>();
}

bool IsSoftware(LiveUpdateLib::UpgradeState state)
{
    return state == LiveUpdateLib::SW_DOWNLOAD_NEW || state == LiveUpdateLib::SW_DOWNLOAD_PENDING ||
           state == LiveUpdateLib::SW_UPGRADE_READY;
}

bool IsFirmware(LiveUpdateLib::UpgradeState state)
{
    return state == LiveUpdateLib::FW_DOWNLOAD_NEW || state == LiveUpdateLib::FW_DOWNLOAD_PENDING ||
           state == LiveUpdateLib::FW_UPGRADE_READY;
}

struct ModeKey
{
    const wchar_t* name;
    LiveUpdateLib::LiveUpdateMode mode;
    const char* log;
};

const ModeKey c_ModeKeys[] = {
    {L"ProductionMode", LiveUpdateLib::LiveUpdateMode(0), " SwitchUrl to mode production"},
    {L"TestModeWithChecking", LiveUpdateLib::LiveUpdateMode(1), " SwitchUrl to mode test with version checking"},
    {L"TestModeWithoutChecking", LiveUpdateLib::LiveUpdateMode(2),
     " SwitchUrl to mode test without version checking"},
};

// The SHA-256 of the package the software upgrader kept the descriptor
// of in `folder`; empty when none names `package`.
TString<wchar_t> KeptDigest(const TString<wchar_t>& folder, const TString<wchar_t>& package)
{
    Toolkit::smart_ptr<LiveUpdateLib::LiveUpdateSettings> settings = LiveUpdateLib::LiveUpdateSettings::Current();
    Toolkit::smart_ptr<LiveUpdateLib::DescriptorsManager> descriptors = LiveUpdateLib::DescriptorsManager::Current();
    if (!settings || !descriptors)
        return TString<wchar_t>();
    TString<wchar_t> name, xml, text;
    settings->GetSoftwareDescriptorName(name);
    Toolkit::PathManager::AppendPath(xml, folder, WebClient::LocalNameOf(name));
    Toolkit::PathManager::AppendPath(text, folder, L"update.txt");
    LiveUpdateLib::SoftwareDescriptorPtr kept;
    if (!descriptors->LoadSoftwareDescriptor(xml, "SWDescriptor", kept) || !kept)
        descriptors->LoadTextDescriptor(text, kept);
    if (!kept || WebClient::LocalNameOf(kept->FileRelativeUrl) != package)
        return TString<wchar_t>();
    return kept->Sha256;
}

} // namespace

UILiveUpdateController::UILiveUpdateController()
    : m_mtxFields(false), m_bSoftwareUpdatesNotified(false), m_bFirmwareUpdatesNotified(false),
      m_bFirmwareUpdateRunning(false), m_nInstallIndex(0), m_nCurrentPluginId(0), m_bUpdatesAvailable(false),
      m_bServerUnreached(false)
{
}

UILiveUpdateController::~UILiveUpdateController() {}

Toolkit::DateTime UILiveUpdateController::Now() const
{
    return Toolkit::DateTime();
}

void UILiveUpdateController::QueuePopup()
{
    if (Toolkit::smart_ptr<UIKit::NotifPopupManager> popups = Toolkit::Instance<UIKit::NotifPopupManager>())
        popups->AddWindow(Text("LB_LIVEUPDATE_NEW_UPDATE_POP"), true, Text("LB_SHOW_DETAIL"), L"LiveUpdateRefresh",
                          L"UILiveUpdate::TActivateMainState", UIKit::IStateParameterPtr(), true);
}

void UILiveUpdateController::Post(wxEventType type)
{
    wxCommandEvent event(type, 0);
    DispatchEvent(event);
}

LiveUpdateLib::LiveUpdateEventPtr UILiveUpdateController::AsListener()
{
    const UILiveUpdateControllerPtr self = Toolkit::Instance<UILiveUpdateController>();
    if (self.get() != this)
        return LiveUpdateLib::LiveUpdateEventPtr();
    return LiveUpdateLib::LiveUpdateEventPtr(self);
}

// The library clears a kind's list as its check starts: the answer of
// the check before says nothing of this one.
void UILiveUpdateController::OnClearPreviousSoftwareUpdatesFound()
{
    ClearSoftwareUpdates(true);
}

void UILiveUpdateController::OnClearPreviousFirmwareUpdatesFound()
{
    ClearFirmwareUpdates(true);
}

void UILiveUpdateController::ClearSoftwareUpdates(bool checkStarts)
{
    {
        Toolkit::MutexLocker lock(m_mtxFields);
        m_bUpdatesAvailable = false;
        m_lstSoftwareUpdates.clear();
        if (checkStarts)
            m_bServerUnreached = false;
    }
    SendUpdatesState();
    Post(EVT_CLEAR_SOFTWAREUPDATE);
}

void UILiveUpdateController::ClearFirmwareUpdates(bool checkStarts)
{
    {
        Toolkit::MutexLocker lock(m_mtxFields);
        m_bUpdatesAvailable = false;
        m_lstFirmwareUpdates.clear();
        if (checkStarts)
            m_bServerUnreached = false;
    }
    SendUpdatesState();
    Post(EVT_CLEAR_FIRMWAREUPDATE);
}

void UILiveUpdateController::OnUpdateFound(LiveUpdateLib::LiveUpdateInfosPtr infos)
{
    if (!infos)
        return;
    {
        Toolkit::MutexLocker lock(m_mtxFields);
        if (IsSoftware(infos->m_eUpgradeState))
            m_lstSoftwareUpdates.push_back(infos);
        else if (IsFirmware(infos->m_eUpgradeState))
            m_lstFirmwareUpdates.push_back(infos);
        if (!m_lstSoftwareUpdates.empty() || !m_lstFirmwareUpdates.empty())
            m_bUpdatesAvailable = true;
        if (infos->m_eUpgradeState == LiveUpdateLib::UPGRADE_CXN_ERROR)
            m_bUpdatesAvailable = false;
        // An empty record (no upgrader of its kind) asked nobody.
        if (infos->m_uPluginId != 0)
            m_bServerUnreached = infos->m_eUpgradeState == LiveUpdateLib::UPGRADE_CXN_ERROR;
    }
    SendUpdatesState();
    UINewUpdateEvent event(EVT_UPDATE_FOUND, infos);
    DispatchEvent(event);
}

void UILiveUpdateController::OnDownload(LiveUpdateLib::DownloadInfosPtr infos)
{
    if (!infos)
        return;
    // The download thread keeps writing its one record: the event carries
    // the report as it stands now.
    UIDownloadInfosEvent event(EVT_DOWNLOAD_INFOS, LiveUpdateLib::DownloadInfosPtr(new LiveUpdateLib::DownloadInfos(*infos)));
    DispatchEvent(event);
}

void UILiveUpdateController::OnFirmwareUpdate(LiveUpdateLib::DownloadInfosPtr infos)
{
    if (!infos)
        return;
    UIDownloadInfosEvent event(EVT_UPGRADE_INFOS, LiveUpdateLib::DownloadInfosPtr(new LiveUpdateLib::DownloadInfos(*infos)));
    DispatchEvent(event);
}

void UILiveUpdateController::OnFirmwareUpdateCompleted(bool)
{
    const bool showDashboard = GetFirmwareUIMode() == 0;
    // Queued before the events below, so the windows come back first.
    CallAfter([showDashboard] {
        if (showDashboard && UIKit::App::m_pDashboard)
            UIKit::App::m_pDashboard->Show(true);
        if (Toolkit::smart_ptr<UIKit::AppController> app = Toolkit::Instance<UIKit::AppController>())
            app->ShowCloseButton(true);
    });
    bool more;
    {
        Toolkit::MutexLocker lock(m_mtxFields);
        more = !m_lstInstallQueue.empty() && m_nInstallIndex < m_lstInstallQueue.size();
    }
    if (more && UpdateInstallation())
        return;
    ResetAfterFirmwareUpgrade();
}

void UILiveUpdateController::ResetAfterFirmwareUpgrade()
{
    unsigned int id;
    {
        Toolkit::MutexLocker lock(m_mtxFields);
        m_lstInstallQueue.clear();
        m_nInstallIndex = 0;
        id = m_nCurrentPluginId;
    }
    ClearSoftwareUpdates(false);
    ClearFirmwareUpdates(false);
    if (LibraryPtr library = Library())
        library->OpenPorts(id);
    {
        Toolkit::MutexLocker lock(m_mtxFields);
        m_bFirmwareUpdateRunning = false;
    }
    Post(EVT_FIRMWARE_UPDATE_COMPLETED);
}

void UILiveUpdateController::OnPluginRemoved(unsigned int pluginId)
{
    ClearFirmwareUpdates(false);
    UIPluginEvent event(EVT_PLUGIN_ACTION, pluginId, UIPluginEvent::c_nActionRemoved);
    DispatchEvent(event);
}

void UILiveUpdateController::Start()
{
    {
        Toolkit::MutexLocker lock(m_mtxFields);
        m_lstSoftwareUpdates.clear();
        m_lstFirmwareUpdates.clear();
    }
    LibraryPtr library = Library();
    if (!library)
        return;
    library->AddListener(AsListener());
    library->Start();
}

void UILiveUpdateController::Stop()
{
    LibraryPtr library = Library();
    if (!library)
        return;
    library->Stop();
    library->RemoveListener(AsListener());
}

void UILiveUpdateController::StartControlAvailabilityOfUpdates(LiveUpdateLib::CheckUpdateType type)
{
    {
        Toolkit::MutexLocker lock(m_mtxFields);
        m_bUpdatesAvailable = false;
    }
    if (LibraryPtr library = Library())
        library->StartControlAvailabilityOfUpdates(type);
}

void UILiveUpdateController::StartCheckForUpdateInBackgroundThread()
{
    if (LibraryPtr library = Library())
        library->StartCheckForUpdateInBackgroundThread();
}

void UILiveUpdateController::StopCheckForUpdateInBackgroundThread()
{
    if (LibraryPtr library = Library())
        library->StopCheckForUpdateInBackgroundThread();
}

void UILiveUpdateController::StopDownload()
{
    if (LibraryPtr library = Library())
        library->StopDownload(true);
}

void UILiveUpdateController::StartDownload(const UpdateList& updates)
{
    if (LibraryPtr library = Library())
        library->StartDownload(UpdateList(updates));
}

bool UILiveUpdateController::IsFirstAutoCheckCompleted()
{
    LibraryPtr library = Library();
    return library && library->IsFirstAutoCheckCompleted();
}

bool UILiveUpdateController::IsCheckCompleted()
{
    LibraryPtr library = Library();
    return library && library->IsCheckCompleted();
}

bool UILiveUpdateController::IsServerUnreached()
{
    Toolkit::MutexLocker lock(m_mtxFields);
    return m_bServerUnreached;
}

bool UILiveUpdateController::IsUpdatesAvailable()
{
    Toolkit::MutexLocker lock(m_mtxFields);
    return m_bUpdatesAvailable && (!m_lstSoftwareUpdates.empty() || !m_lstFirmwareUpdates.empty());
}

void UILiveUpdateController::SendUpdatesState()
{
    const Toolkit::DateTime now = Now();
    bool popup = false;
    {
        Toolkit::MutexLocker lock(m_mtxFields);
        bool announce = false;
        if (!m_bSoftwareUpdatesNotified && !m_lstSoftwareUpdates.empty()) {
            m_bSoftwareUpdatesNotified = true;
            announce = true;
        }
        if (m_lstFirmwareUpdates.empty()) {
            m_bFirmwareUpdatesNotified = false;
        } else if (!m_bFirmwareUpdatesNotified) {
            m_bFirmwareUpdatesNotified = true;
            announce = true;
        }
        if (announce) {
            const bool tooSoon = m_pLastPopupTime && now.Substract(*m_pLastPopupTime).GetSeconds() <= c_nPopupSpacingSeconds;
            if (!tooSoon) {
                m_pLastPopupTime = Toolkit::smart_ptr<Toolkit::DateTime, Toolkit::smart_ptr_policy>(new Toolkit::DateTime(now));
                popup = true;
            }
        }
    }
    if (popup)
        QueuePopup();
    Post(EVT_UPDATE_STATUS_CHANGED);
}

bool UILiveUpdateController::StartUpdateInstallation(const UpdateList& updates)
{
    {
        Toolkit::MutexLocker lock(m_mtxFields);
        m_lstInstallQueue = updates;
        m_nInstallIndex = 0;
        m_nCurrentPluginId = 0;
    }
    return UpdateInstallation();
}

bool UILiveUpdateController::UpdateInstallation()
{
    wxEventType warning = wxEVT_NULL;
    {
        Toolkit::MutexLocker lock(m_mtxFields);
        auto it = m_lstInstallQueue.begin();
        std::advance(it, std::min<size_t>(m_nInstallIndex, m_lstInstallQueue.size()));
        for (; it != m_lstInstallQueue.end(); ++it) {
            ++m_nInstallIndex;
            const LiveUpdateLib::LiveUpdateInfosPtr& item = *it;
            if (!item)
                continue;
            if (item->m_eUpgradeState == LiveUpdateLib::SW_UPGRADE_READY)
                warning = EVT_DISPLAY_SOFTWARE_WARNING;
            else if (item->m_eUpgradeState == LiveUpdateLib::FW_UPGRADE_READY)
                warning = EVT_DISPLAY_FIRMWARE_WARNING;
            else
                continue;
            m_nCurrentPluginId = item->m_uPluginId;
            break;
        }
    }
    if (warning == wxEVT_NULL)
        return false;
    Post(warning);
    return true;
}

bool UILiveUpdateController::StartFirmwareUpdate()
{
    unsigned int id;
    {
        Toolkit::MutexLocker lock(m_mtxFields);
        m_bFirmwareUpdateRunning = true;
        id = m_nCurrentPluginId;
    }
    bool started = false;
    if (LibraryPtr library = Library()) {
        library->ClosePorts(id);
        started = library->StartFirmwareUpdate(id);
    }
    Toolkit::MutexLocker lock(m_mtxFields);
    m_bFirmwareUpdateRunning = started;
    return started;
}

void UILiveUpdateController::FirmwareUpdateCompleted()
{
    unsigned int id;
    {
        Toolkit::MutexLocker lock(m_mtxFields);
        id = m_nCurrentPluginId;
    }
    if (LibraryPtr library = Library())
        library->FirmwareUpdateCompleted(id);
}

int UILiveUpdateController::GetFirmwareUIMode()
{
    unsigned int id;
    {
        Toolkit::MutexLocker lock(m_mtxFields);
        id = m_nCurrentPluginId;
    }
    LibraryPtr library = Library();
    return library ? library->FindUIMode(id) : 0;
}

void UILiveUpdateController::OnKeyPressed(const TString<wchar_t>& name)
{
    const ModeKey* key = nullptr;
    for (const ModeKey& k : c_ModeKeys)
        if (name == k.name)
            key = &k;
    if (!key)
        return;
    ClearSoftwareUpdates(false);
    ClearFirmwareUpdates(false);
    Post(EVT_SWITCH_URL);
    {
        Toolkit::MutexLocker lock(m_mtxFields);
        m_pLastPopupTime = Toolkit::smart_ptr<Toolkit::DateTime, Toolkit::smart_ptr_policy>();
        m_bSoftwareUpdatesNotified = false;
        m_bFirmwareUpdatesNotified = false;
    }
    KX_LOG_INFO(key->log);
    if (LibraryPtr library = Library())
        library->SwitchUrl(key->mode);
}

bool UILiveUpdateController::StartSoftwareUpdate()
{
    LiveUpdateLib::LiveUpdateInfosPtr item;
    {
        Toolkit::MutexLocker lock(m_mtxFields);
        m_strInstallError.clear();
        for (const LiveUpdateLib::LiveUpdateInfosPtr& i : m_lstInstallQueue)
            if (i && i->m_uPluginId == m_nCurrentPluginId) {
                item = i;
                break;
            }
    }
    if (!item)
        return false;
    Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>();
    Toolkit::smart_ptr<LiveUpdateLib::LiveUpdateSettings> settings = LiveUpdateLib::LiveUpdateSettings::Current();
    if (!paths || !settings)
        return false;
    InstallerCommand command;
    command.m_strAppName = paths->m_strExecutableName;
    command.m_strAppFolder = paths->m_strExecutablePath;
    command.m_strDownloadFolder = settings->GetDownloadDir(LiveUpdateLib::LiveUpdateSettings::SOFTWARE, L"Tolvance");
    command.m_strPackage = WebClient::LocalNameOf(item->m_strName);
    command.m_strMassStoragePath = paths->m_strMassStorageDataPath;
    command.m_strCdRomPath = paths->m_strCdRomPath;
    if (::Preferences::AppPreferencesPtr prefs = ::Preferences::AppPreferences::Open("LiveUpdate"))
        prefs->Get("BasicUI", command.m_bBasicUI);
    if (command.m_strMassStoragePath.empty() && IsZipPackage(command.m_strPackage))
        return false;
    const TString<wchar_t> installer = InstallerPath(command.m_strAppFolder);
    const std::vector<TString<wchar_t>> arguments = InstallerArguments(command);
    TString<wchar_t> line;
    for (const TString<wchar_t>& a : arguments)
        line += L" " + a;
    KX_LOG_INFO("Launch update installer : " << installer << line);
    TString<wchar_t> package;
    Toolkit::PathManager::AppendPath(package, command.m_strDownloadFolder, command.m_strPackage);
    const InstallerStart start =
        StartInstaller(installer, arguments, package, KeptDigest(command.m_strDownloadFolder, command.m_strPackage));
    if (!start.m_bStarted) {
        KX_LOG_ERROR("Update installer not started : " << installer << " : " << start.m_strReason);
        Toolkit::MutexLocker lock(m_mtxFields);
        m_strInstallError = start.m_strReason;
        return false;
    }
    KX_LOG_INFO("Update installer : " << installer << line << " =" << start.m_nPid);
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->CloseApplication();
    return true;
}

TString<wchar_t> UILiveUpdateController::GetInstallError()
{
    Toolkit::MutexLocker lock(m_mtxFields);
    return m_strInstallError;
}

Toolkit::smart_ptr<LiveUpdateScreenController, Toolkit::smart_ptr_policy> UILiveUpdateController::GetScreenController()
{
    Toolkit::MutexLocker lock(m_mtxFields);
    if (!m_pScreenController)
        m_pScreenController = LiveUpdateScreenControllerPtr(new LiveUpdateScreenController);
    return m_pScreenController;
}

UILiveUpdateController::UpdateList UILiveUpdateController::GetSoftwareUpdates()
{
    Toolkit::MutexLocker lock(m_mtxFields);
    return m_lstSoftwareUpdates;
}

UILiveUpdateController::UpdateList UILiveUpdateController::GetFirmwareUpdates()
{
    Toolkit::MutexLocker lock(m_mtxFields);
    return m_lstFirmwareUpdates;
}

bool UILiveUpdateController::IsFirmwareUpdateRunning()
{
    Toolkit::MutexLocker lock(m_mtxFields);
    return m_bFirmwareUpdateRunning;
}

} // namespace UILiveUpdate
