#include "UI/plugins/liveupdate/lite/MainControler.h"

#include "UI/plugins/liveupdate/common/Installer.h"
#include "UI/plugins/liveupdate/common/ScreenDelays.h"
#include "UI/plugins/liveupdate/lite/LiteEvents.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "preferences/AppPreferences.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/UTF8.h"
#include "toolkit/system/Directory.h"
#include "toolkit/system/PathManager.h"
#include "webclient/ServerNames.h"
#include "webclient/Url.h"

#include <wx/thread.h>
#include <wx/window.h>

namespace UILiveUpdate {

using namespace WebClient;

Toolkit::smart_ptr<MainControler, Toolkit::smart_ptr_policy>* MainControler::s_pInstance = nullptr;
const wchar_t* const MainControler::c_strInstallerAppName = c_szInstallerName;
const wxEventType MainControler::EVT_LIVEUPDATE_STATUS = wxNewEventType();
const wxEventType MainControler::EVT_NEWUPDATE_STATUS = wxNewEventType();
const wxEventType MainControler::EVT_AUTO_CHECK = wxNewEventType();
const wxEventType MainControler::EVT_NEWUPDATE_DETECTED = wxNewEventType();

wxBEGIN_EVENT_TABLE(MainControler, wxEvtHandler)
    wx__DECLARE_EVT1(MainControler::EVT_AUTO_CHECK, wxID_ANY, wxCommandEventHandler(MainControler::OnAutoCheck))
    wx__DECLARE_EVT1(MainControler::EVT_NEWUPDATE_DETECTED, wxID_ANY,
                     wxCommandEventHandler(MainControler::OnNewUpdateAvailable))
    EVT_TIMER(wxID_ANY, MainControler::OnDownloadTimer)
wxEND_EVENT_TABLE()

namespace {

// The user's private folder of the software-only downloads.
TString<wchar_t> DownloadFolder()
{
    TString<wchar_t> path;
    Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>();
    Toolkit::PathManager::AppendPath(path, paths ? paths->m_strApplicationDataPath : TString<wchar_t>(), L"sw");
    return path + L"download-lite";
}

} // namespace

MainControler::MainControler()
    : m_strTempFolder(DownloadFolder()), m_bInitialised(false), m_bChecking(false), m_bUpdateAvailable(false),
      m_bUpdate(false), m_bResume(false), m_nCheckPeriod(0), m_bConnectionTested(false),
      m_DownloadTimer(this, wxWindow::NewControlId())
{
    AddListener(this);
}

MainControler::~MainControler()
{
    RemoveListener(this);
    m_DownloadTimer.Stop();
    DropCheckThread();
}

void MainControler::DropCheckThread()
{
    BackgroundProcessPtr thread;
    {
        std::lock_guard<std::mutex> lock(m_ThreadMutex);
        thread = m_pCheckThread;
        m_pCheckThread = BackgroundProcessPtr();
    }
    // Joined outside the lock: its last pass may still ask for it.
    if (thread) {
        thread->RemoveListener(this);
        thread->Stop();
    }
}

MainControler::EnginePtr MainControler::Engine()
{
    return Toolkit::Instance<HttpGet>();
}

void MainControler::Start()
{
    if (!HttpGet::s_pInstance)
        Toolkit::CreateInstance<HttpGet>();
    EnginePtr engine = Engine();
    ILiveUpdateSettingsPtr settings = LiteSettings();
    settings->GetUpdateValues(m_nCheckPeriod, m_bResume);
    if (!engine || !s_pInstance)
        return;
    {
        Toolkit::MutexLocker lock(engine->ListenerLock());
        engine->AddListener(LiveUpdateEventPtr(*s_pInstance));
    }
    ILiveUpdateSettings::LiveUpdateMode mode = ILiveUpdateSettings::Production;
    settings->GetDownloadMode(mode);
    TString<wchar_t> lastVersion, script, production, test;
    settings->GetLastVersion(lastVersion);
    settings->GetServerScriptName(script);
    settings->GetUrlProduction(production);
    settings->GetUrlTest(test);
    if (IsUpdateServerSet()) {
        m_bInitialised = engine->Init(mode == ILiveUpdateSettings::Production ? production : test, script,
                                      m_strTempFolder, lastVersion, m_bResume);
    } else {
        m_bInitialised = false;
        KX_LOG_INFO("MainControler::Start(): no update server set: updates are not checked");
    }
    engine->CheckVersion(mode != ILiveUpdateSettings::TestWithoutChecking);
    if (IsCheckUpdateEnable())
        StartChecking();
}

void MainControler::Stop()
{
    if (!m_bInitialised) {
        KX_LOG_INFO("Already Stopped");
        return;
    }
    KX_LOG_INFO("MainControler::Stop()");
    // A close pauses a running download: the next start offers to resume
    // it rather than paying its bytes again.
    if (IsDownloadRunning())
        LiteSettings()->SetDownloadPending(true);
    StopChecking(true);
    m_bInitialised = false;
    EnginePtr engine = Engine();
    if (engine && s_pInstance) {
        {
            Toolkit::MutexLocker lock(engine->ListenerLock());
            engine->RemoveListener(LiveUpdateEventPtr(*s_pInstance));
        }
        engine->Release();
    }
    engine = EnginePtr();
    Toolkit::DropInstance<HttpGet>();
    KX_LOG_INFO("WebClient::HttpGet::ReleaseInstance() done");
}

bool MainControler::IsUpdateServerSet()
{
    ILiveUpdateSettingsPtr settings = LiteSettings();
    ILiveUpdateSettings::LiveUpdateMode mode = ILiveUpdateSettings::Production;
    settings->GetDownloadMode(mode);
    TString<wchar_t> url;
    if (mode == ILiveUpdateSettings::Production)
        settings->GetUrlProduction(url);
    else
        settings->GetUrlTest(url);
    return IsUsableUpdateUrl(url) || Url::Scheme(Toolkit::UTF8::ToUTF8(url)) != "https";
}

bool MainControler::OnCheckConnection()
{
    m_bConnectionTested = true;
    return true;
}

void MainControler::SetStep(LiveUpdateStep step)
{
    OnCheckConnection();
    if (step == StepCheck || step == StepStart || step == StepResume) {
        StartChecking();
        std::lock_guard<std::mutex> lock(m_ThreadMutex);
        if (m_pCheckThread)
            m_pCheckThread->SetManualRequest(true);
    }
    if (step == StepCheck || step == StepAutoCheck)
        LiteSettings()->SetLastCheckingTime(ILiveUpdateSettings::DateTimePtr(new Toolkit::DateTime));
    if (step == StepDownload) {
        ShowDownLoadScreen();
        StartDownloadTimer();
    }
    if (EnginePtr engine = Engine())
        engine->SetStep(step);
    else
        ShowError(StatusConfigError);
}

bool MainControler::HasCheckThread()
{
    std::lock_guard<std::mutex> lock(m_ThreadMutex);
    return !m_pCheckThread.IsNull();
}

void MainControler::StartChecking()
{
    std::lock_guard<std::mutex> lock(m_ThreadMutex);
    if (!m_pCheckThread) {
        m_pCheckThread = BackgroundProcessPtr(new BackgroundProcess(m_bUpdate, m_nCheckPeriod));
        m_pCheckThread->AddListener(this);
    }
    if (!m_pCheckThread->IsRunning())
        m_pCheckThread->Start();
    m_bChecking = true;
}

void MainControler::StopChecking(bool force)
{
    if (!m_bInitialised || !m_bChecking)
        return;
    m_bChecking = false;
    EnginePtr engine = Engine();
    if (!force && engine && engine->GetCurrentStep() == StepDownload)
        return;
    // The timer belongs to the GUI thread; a pool worker leaves it to the
    // download's end.
    if (wxThread::IsMain())
        StopDownloadTimer();
    // Never abandoned here: the part and its record stay for a resume;
    // only the user's Cancel or a server switch throws a part away.
    if (engine)
        engine->StopDownload(false, false);
    DropCheckThread();
}

bool MainControler::IsCheckUpdateEnable()
{
    bool on = true;
    LiteSettings()->GetUpdateCheckValue(on);
    return on;
}

void MainControler::SetUpdate(bool known)
{
    m_bUpdate = known;
    std::lock_guard<std::mutex> lock(m_ThreadMutex);
    if (m_pCheckThread)
        m_pCheckThread->SetUpdate(known);
}

void MainControler::SetUpdateAvailable(bool available)
{
    m_bUpdateAvailable = available;
    std::lock_guard<std::mutex> lock(m_ThreadMutex);
    if (m_pCheckThread)
        m_pCheckThread->SetUpdateAvailable(available);
}

void MainControler::StartDownloadTimer()
{
    if (!m_bInitialised)
        return;
    KX_LOG_INFO("MainControler::StartDownloadTimer()");
    if (!m_DownloadTimer.IsRunning()) {
        if (EnginePtr engine = Engine())
            engine->ResetDownload();
        m_DownloadTimer.Start(static_cast<int>(ScreenDelays::Get().downloadTimer), wxTIMER_CONTINUOUS);
    }
}

void MainControler::StopDownloadTimer()
{
    KX_LOG_INFO("MainControler::StopDownloadTimer()");
    if (m_DownloadTimer.IsRunning())
        m_DownloadTimer.Stop();
}

void MainControler::OnDownloadTimer(wxTimerEvent&)
{
    KX_LOG_INFO("MainControler::OnDownloadTimer()");
    if (!m_bInitialised)
        return;
    EnginePtr engine = Engine();
    if (engine && engine->GetCurrentStep() == StepDownload && engine->IsDownloadRunning())
        engine->OnDownload();
    else
        StopDownloadTimer();
}

void MainControler::StopDownload()
{
    StopDownloadTimer();
    if (EnginePtr engine = Engine())
        engine->StopDownload(false, true);
}

void MainControler::AbortDownload()
{
    StopDownloadTimer();
    if (EnginePtr engine = Engine())
        engine->StopDownload(true, true);
}

bool MainControler::DeleteUpdateFile()
{
    EnginePtr engine = Engine();
    if (!engine)
        return false;
    TString<wchar_t> path;
    engine->GetFullPathUpdateFile(path);
    if (path.empty() || !Toolkit::Directory::RemoveFile(path)) {
        engine->SetRemovalFailed(true);
        return false;
    }
    return true;
}

bool MainControler::SwitchUrl(ILiveUpdateSettings::LiveUpdateMode mode)
{
    EnginePtr engine = Engine();
    if (IsDownloadRunning()) {
        StopDownloadTimer();
        if (engine)
            engine->StopDownload(true, false);
    }
    DeleteUpdateFile();
    ILiveUpdateSettingsPtr settings = LiteSettings();
    settings->SetDownloadPending(false);
    settings->SetDownloadMode(mode);
    TString<wchar_t> production, test;
    settings->GetUrlProduction(production);
    settings->GetUrlTest(test);
    if (engine) {
        if (mode != ILiveUpdateSettings::Production) {
            KX_LOG_INFO("MainControler::Start(): Url test:" << WebClient::Url::ForLog(Toolkit::UTF8::ToUTF8(test)));
            engine->ChangeUrl(test);
            engine->CheckVersion(mode != ILiveUpdateSettings::TestWithoutChecking);
        } else {
            KX_LOG_INFO("MainControler::Start(): Url prop:"
                        << WebClient::Url::ForLog(Toolkit::UTF8::ToUTF8(production)));
            engine->ChangeUrl(production);
            engine->CheckVersion(true);
        }
    }
    SetUpdate(false);
    DispatchNewUpdate(false);
    SetStep(StepCheck);
    return true;
}

void MainControler::OnKeyPressed(const TString<wchar_t>& name)
{
    if (name == L"TestModeWithChecking") {
        KX_LOG_INFO(" SwitchUrl to mode test with version checking");
        SwitchUrl(ILiveUpdateSettings::TestWithChecking);
    } else if (name == L"ProductionMode") {
        KX_LOG_INFO(" SwitchUrl to mode production");
        SwitchUrl(ILiveUpdateSettings::Production);
    } else if (name == L"TestModeWithoutChecking") {
        KX_LOG_INFO(" SwitchUrl to mode test without version checking");
        SwitchUrl(ILiveUpdateSettings::TestWithoutChecking);
    }
}

bool MainControler::IsNewVersionAvailable()
{
    EnginePtr engine = Engine();
    TString<wchar_t> path;
    if (engine) {
        engine->GetFullPathUpdateFile(path);
        SetUpdateAvailable(engine->IsUpdateAvailable());
    } else {
        SetUpdateAvailable(false);
    }
    Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>();
    if (!paths || paths->m_strMassStorageDataPath.empty()) {
        if (IsZipPackage(path))
            SetUpdateAvailable(false);
        KX_LOG_INFO("No mass storage found");
    }
    SetUpdate(true);
    if (!m_bUpdateAvailable) {
        if (engine)
            engine->ResetVersionNumber();
        LiteSettings()->SetDownloadPending(false);
    }
    KX_LOG_INFO("MainControler::IsNewVersionAvailable(<" << path << ">): Update available=" << m_bUpdateAvailable);
    return m_bUpdateAvailable;
}

void MainControler::ShowError(LiveUpdateStatus status, const char* messageKey)
{
    m_pErrorDelegate = ErrorDelegatePtr(new ErrorDelegate(status, messageKey));
    m_pErrorDelegate->doMakeScreenAndDisplay(nullptr);
}

void MainControler::GetStats(unsigned long long& size, unsigned long long& downloaded, unsigned long long& spare)
{
    size = downloaded = spare = 0;
    if (EnginePtr engine = Engine())
        engine->GetStats(size, downloaded, spare);
}

unsigned long long MainControler::GetFileSize()
{
    unsigned long long size = 0, downloaded = 0, spare = 0;
    GetStats(size, downloaded, spare);
    return size;
}

TString<wchar_t> MainControler::GetVersion()
{
    EnginePtr engine = Engine();
    return engine ? engine->GetVersion() : TString<wchar_t>();
}

bool MainControler::IsDownloadAborted()
{
    EnginePtr engine = Engine();
    return engine && engine->IsDownloadAborted();
}

WebClient::DownloadEnd MainControler::GetDownloadEnd()
{
    EnginePtr engine = Engine();
    return engine ? engine->GetDownloadEnd() : WebClient::EndNone;
}

bool MainControler::IsDownloadRunning()
{
    if (!m_bInitialised)
        return false;
    EnginePtr engine = Engine();
    return engine && engine->IsDownloadRunning();
}

void MainControler::ShowDownLoadScreen()
{
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->SlideToScreen(L"UILiveUpdate::DownloadScreen", 1, nullptr, nullptr);
}

void MainControler::DispatchNewUpdate(bool available)
{
    UINewUpdateEvent event(EVT_NEWUPDATE_STATUS, available);
    DispatchEvent(event);
}

void MainControler::OnAutoCheck(wxCommandEvent&)
{
    if (m_bInitialised)
        SetStep(StepAutoCheck);
}

void MainControler::OnNewUpdateAvailable(wxCommandEvent&)
{
    DispatchNewUpdate(m_bUpdateAvailable);
}

void MainControler::OnDownloadProgress(LiveUpdateStep step, LiveUpdateStatus status, bool&)
{
    // Whatever thread reports, the work is the GUI thread's: the timer,
    // the installer and the close request belong there.
    CallAfter([this, step, status] { HandleProgress(step, status); });
}

void MainControler::HandleProgress(LiveUpdateStep step, LiveUpdateStatus status)
{
    UILiveUpdateEvent report(EVT_LIVEUPDATE_STATUS, step, status);
    DispatchEvent(report);
    KX_LOG_INFO("OnDownloadProgress( " << static_cast<int>(step) << ", " << static_cast<int>(status) << " )");
    switch (step) {
    case StepStart:
    case StepResume:
        if (status != StatusOk && status != StatusBusy)
            DispatchNewUpdate(false);
        return;
    case StepCheck:
    case StepAutoCheck:
        if (status == StatusOk) {
            if (IsNewVersionAvailable())
                DispatchNewUpdate(m_bUpdateAvailable);
            else
                KX_LOG_INFO("Update found, but it's not a new version");
            return;
        }
        KX_LOG_INFO("No update found.");
        SetUpdate(step == StepAutoCheck && status == StatusUpToDate);
        SetUpdateAvailable(false);
        DispatchNewUpdate(false);
        return;
    case StepDownload:
        if (status == StatusOk) {
            StartInstaller();
        } else if (status == StatusProgress) {
        } else if (status == StatusFailed) {
            TString<wchar_t> path;
            if (EnginePtr engine = Engine())
                engine->GetFullPathUpdateFile(path);
            if (!path.empty())
                Toolkit::Directory::RemoveFile(path);
            LiteSettings()->SetLastVersion(TString<wchar_t>());
            StopDownloadTimer();
        } else {
            StopDownloadTimer();
        }
        return;
    default:
        return;
    }
}

void MainControler::StartInstaller()
{
    StopDownloadTimer();
    EnginePtr engine = Engine();
    Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>();
    if (!engine || !paths)
        return;
    InstallerCommand command;
    engine->GetUpdateFileName(command.m_strPackage);
    command.m_strAppName = paths->m_strExecutableName;
    command.m_strAppFolder = paths->m_strExecutablePath;
    command.m_strDownloadFolder = m_strTempFolder;
    command.m_strMassStoragePath = paths->m_strMassStorageDataPath;
    // The CD-ROM path goes only with a mass-storage path.
    if (!command.m_strMassStoragePath.empty())
        command.m_strCdRomPath = paths->m_strCdRomPath;
    if (::Preferences::AppPreferencesPtr prefs = ::Preferences::AppPreferences::Open("LiveUpdate"))
        prefs->Get("BasicUI", command.m_bBasicUI);
    if (command.m_strMassStoragePath.empty() && IsZipPackage(command.m_strPackage))
        return;
    const TString<wchar_t> installer = InstallerPath(command.m_strAppFolder);
    const std::vector<TString<wchar_t>> arguments = InstallerArguments(command);
    TString<wchar_t> line;
    for (const TString<wchar_t>& a : arguments)
        line += L" " + a;
    TString<wchar_t> package;
    engine->GetFullPathUpdateFile(package);
    KX_LOG_INFO("Launch update installer : " << installer << line);
    const InstallerStart start = UILiveUpdate::StartInstaller(installer, arguments, package, engine->GetUpdateSha256());
    if (!start.m_bStarted) {
        // The program stays and says so.
        KX_LOG_ERROR("Update installer not started : " << installer << " : " << start.m_strReason);
        ShowError(StatusFailed, "LB_LIVEUPDATE_INSTALL_ERROR");
        return;
    }
    // Stored once the installer runs: a start that failed leaves no
    // download pending behind it.
    LiteSettings()->SetDownloadPending(true);
    KX_LOG_INFO("Update installer : " << installer << line << " =" << start.m_nPid);
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->CloseApplication();
}

} // namespace UILiveUpdate
