// UITandle::App: the program's wxWidgets application object. Carries the
// application's identity (read by the UI plug-ins through
// UIKit::App::m_wxApp), runs the three start-up phases from OnInit
// (modules, logger, preferences and single instance; command line; the
// user interface and the dashboard) and releases the process-wide services
// in OnExit.
//
// Threads: everything runs on the GUI thread but the SIGTERM handler,
// which only hands the request to the TermSignal watcher (TermSignal.h).
// The members' order is shared with the UI plug-ins: keep it.
#pragma once

#include "UI/toolkit/controls/App.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/Version.h"
#include "toolkit/system/CmdLineParser.h"

namespace UIKit {
class IDashboard;
class XMLLoader;
} // namespace UIKit

namespace UITandle {

class App : public UIKit::App
{
public:
    App();
    virtual ~App();

    bool OnInit() override;
    // After a start that handed over to the running instance: its status
    // (0 when that instance took the request) without a main loop.
    int OnRun() override;
    int OnExit() override;

    // Releases the single-instance lock, the modules and the log
    // forwarding; a second call does nothing.
    void ApplicationIsAboutToExit();
    // The three start-up phases; each logs its own failure.
    bool ApplicationPreInit();
    bool ApplicationStartInit();
    bool ApplicationDidInit();

    // Preference "App" / "ShowMinimized"; false when missing.
    bool IsShowMinimized() const;
    // Preference "Logs" / "StreamLogs"; false when missing.
    bool GetStreamLogsValue() const;
    // Writes the autostart entry when the user asked for one and it is
    // missing; never removes one.
    void CheckAutomaticRun();
    // Preference "LiveUpdate" / "MaxPackageSize" (MiB; 512 when missing or
    // not above 0): the largest update package the process accepts, the
    // upgraders and the software-only engine alike. Pre-initialisation.
    void ApplyUpdatePackageBound();

    // The common description file in the configuration folder:
    // "<executable>.ini", else "<executable>.cdf", else "quorrel.cdf".
    // False when none exists; `path` is then the last one tried.
    static bool FindCommonDescriptionFile(TString<wchar_t>& path);

    // The SIGTERM handler: async-signal-safe, hands over to the GUI thread.
    static void sig_term(int signal);

    Toolkit::smart_ptr<Toolkit::CmdLineParser> m_pCmdLineParser;
    TString<wchar_t> m_strAppName;
    Toolkit::smart_ptr<Toolkit::Version> m_pVersion;
    TString<wchar_t> m_strCompanyName;
    TString<wchar_t> m_strCopyright;
    TString<wchar_t> m_strWebSite;
    bool m_bLinksCheckConnectivity;
    bool m_bReduced;

    // The identity OnInit sets (the preferences may rename the product).
    static const wchar_t* const c_szAppName;
    static const wchar_t* const c_szCompanyName;
    static const wchar_t* const c_szCopyright;
    static const wchar_t* const c_szWebSite;
    static const wchar_t* const c_szVersion;

private:
    // Pre-initialisation's pieces.
    void ReadIdentityPreferences();
    // Preference "App" / "CertificateAuthorities": the PEM file every
    // HTTPS exchange of the process trusts (empty or missing: the
    // system's authorities).
    void ApplyCertificateAuthorities();
    // Hands the identity to the UI plug-ins (UIKit::App::m_identity).
    void PublishIdentity();
    bool WaitForRestartedPredecessor();
    // A start that finds another instance running asks it to come to the
    // front and ends; false (pre-initialisation ends) in both outcomes. The
    // outcome goes to the terminal as a plain sentence (`onTerminal`) or
    // to the log.
    bool HandOverToRunningInstance(bool onTerminal);
    // Final initialisation's pieces.
    static bool LoadDashboardDefinitions(UIKit::XMLLoader& loader);
    void ShowDashboard(UIKit::IDashboard* dashboard);
    // The dashboard made a listener of the device controller, which starts.
    static void StartDeviceController(wxEvtHandler* dashboard);
    // True when SIGTERM came during the start, logged: the start ends.
    static bool StopRequestedDuringStart(const char* phase);

    // -1 until a start hands over; then its exit status.
    int m_nHandOffStatus;
};

} // namespace UITandle
