// The application object: identity, OnInit running the three phases, the
// preferences it reads, the autostart check and the exit path. The phases
// themselves are in AppStart.cpp.
#include "app/App.h"

#include "UI/toolkit/controls/IDashboard.h"
#include "app/TermSignal.h"
#include "app/UserInterfaceRelease.h"
#include "preferences/AppPreferences.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/LibModuleManager.h"
#include "toolkit/system/RestartManagment.h"
#include "toolkit/system/SingleApplicationInstance.h"
#include "toolkit/system/SystemStartUp.h"

#include <wx/log.h>

namespace UITandle {

// While the modules are initialised: the argument given to the registry's
// Initialize, handed back to its Release. Null otherwise.
bool* lbma = nullptr;

const wchar_t* const App::c_szAppName = L"ArdentoneQuorrel";
const wchar_t* const App::c_szCompanyName = L"Tolvance";
const wchar_t* const App::c_szCopyright = L"Copyright \u00a9 Tolvance. All rights reserved.";
const wchar_t* const App::c_szWebSite = L"https://www.tolvance.com";
const wchar_t* const App::c_szVersion = L"1.2.199.1";

namespace {

bool ReadPreference(const char* dictionary, const char* key)
{
    Preferences::AppPreferencesPtr preferences = Preferences::AppPreferences::Open(dictionary);
    bool value = false;
    if (preferences)
        preferences->Get(key, value);
    return value;
}

// On the TermSignal watcher: the close travels to the GUI thread; the
// start tests the flag itself until the dashboard exists.
void RequestClose()
{
    if (wxAppConsole::GetInstance())
        wxAppConsole::GetInstance()->CallAfter([] {
            if (UIKit::App::m_pDashboard)
                UIKit::App::m_pDashboard->CloseApplication();
        });
}

} // namespace

App::App() : m_bLinksCheckConnectivity(false), m_bReduced(false), m_nHandOffStatus(-1) {}

App::~App() {}

bool App::OnInit()
{
    // Until the program's logger takes wxWidgets' messages over, they go to
    // the standard error: the message box of an early failure (a HOME that
    // cannot hold the user's folders) would hold the start.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    m_strAppName = c_szAppName;
    m_strCompanyName = c_szCompanyName;
    m_strCopyright = c_szCopyright;
    m_strWebSite = c_szWebSite;
    m_bLinksCheckConnectivity = true;
    m_pVersion = Toolkit::smart_ptr<Toolkit::Version>(new Toolkit::Version(c_szVersion));
    TermSignal::Install(&RequestClose);
    if (UIKit::App::OnInit() && ApplicationPreInit() && !StopRequestedDuringStart("ApplicationPreInit") &&
        ApplicationStartInit() && !StopRequestedDuringStart("ApplicationStartInit") && ApplicationDidInit())
        return true;
    // A hand-over is no failed start: wxWidgets runs OnRun, which ends at
    // once with its status, then OnExit.
    if (m_nHandOffStatus >= 0)
        return true;
    OnExit();
    return false;
}

int App::OnRun()
{
    return m_nHandOffStatus >= 0 ? m_nHandOffStatus : UIKit::App::OnRun();
}

bool App::StopRequestedDuringStart(const char* phase)
{
    if (!TermSignal::Requested())
        return false;
    KX_LOG_AS(Toolkit::LogInfo, phase, " => SIGTERM during the start: the program ends.");
    return true;
}

int App::OnExit()
{
    ApplicationIsAboutToExit();
    return UIKit::App::OnExit();
}

void App::ApplicationIsAboutToExit()
{
    TermSignal::Uninstall();
    if (Toolkit::smart_ptr<Toolkit::SingleApplicationInstance> instance =
            Toolkit::Instance<Toolkit::SingleApplicationInstance>())
        instance->RemoveSingleApplicationInstance();
    // Held past the modules' release: the instance we restarted for goes
    // on only once this one has let go of its ports.
    Toolkit::smart_ptr<Toolkit::RestartManagment> restart = Toolkit::Instance<Toolkit::RestartManagment>();
    if (lbma) {
        ReleaseUserInterfacePlugins();
        Toolkit::smart_ptr<Toolkit::LibModuleManager> modules = Toolkit::Instance<Toolkit::LibModuleManager>();
        if (modules)
            modules->Release(*lbma);
        delete lbma;
        lbma = nullptr;
    }
    if (restart)
        restart->RestartProcessFinish();
    m_pLogForwarder = Toolkit::smart_ptr<Toolkit::WxLogForwarder>();
}

bool App::IsShowMinimized() const
{
    return ReadPreference("App", "ShowMinimized");
}

bool App::GetStreamLogsValue() const
{
    return ReadPreference("Logs", "StreamLogs");
}

void App::CheckAutomaticRun()
{
    if (!ReadPreference("App", "LaunchAppWhenSystemStartUp"))
        return;
    Toolkit::SystemStartUp startUp;
    if (!startUp.IsAutoStart())
        startUp.SetAutoStart(true);
}

void App::sig_term(int signal)
{
    TermSignal::OnSignal(signal);
}

} // namespace UITandle
