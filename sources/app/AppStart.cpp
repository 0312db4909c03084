// The three start-up phases of the application object: pre-initialisation
// (modules, logger, preferences, restart hand-over, single instance), start
// initialisation (the command line) and final initialisation (generators,
// appearance, descriptions, UI plug-ins and the dashboard: AppDidInit.cpp).
// Each returns false after logging its own failure. GUI thread, before the
// main loop.
#include "app/App.h"

#include "UI/toolkit/app/SingleAppInstance.h"
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/ConfDataFile.h"
#include "comcore/ITransport.h"
#include "preferences/AppPreferences.h"
#include "toolkit/system/CertificateAuthorities.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/LibModuleManager.h"
#include "toolkit/system/CmdLineOption.h"
#include "toolkit/system/FileLogger.h"
#include "toolkit/system/PathManager.h"
#include "toolkit/system/RestartManagment.h"
#include "toolkit/system/SingleApplicationInstance.h"
#include "toolkit/system/SystemInfo.h"
#include "toolkit/system/UpdatePackageBound.h"

#include <cstdio>

#include <wx/log.h>
#include <wx/image.h>

namespace UITandle {

extern bool* lbma;

namespace {

const unsigned int c_uLogMaxBytes = 0x500000;

typedef Toolkit::smart_ptr<Toolkit::CmdLineOption> OptionPtr;

// wxWidgets' arguments as the parser takes them.
Toolkit::smart_ptr<Toolkit::CmdLineParser> MakeParser(wxApp& app, std::vector<std::wstring>& storage)
{
    std::vector<const wchar_t*> argv;
    for (int i = 0; i < app.argc; ++i)
        storage.push_back(app.argv[i].ToStdWstring());
    for (const std::wstring& argument : storage)
        argv.push_back(argument.c_str());
    return Toolkit::smart_ptr<Toolkit::CmdLineParser>(
        new Toolkit::CmdLineParser(static_cast<int>(argv.size()), argv.data()));
}

OptionPtr AddOption(Toolkit::CmdLineParser& parser, const wchar_t* name, bool isSwitch)
{
    OptionPtr option(isSwitch ? new Toolkit::CmdLineSwitch(name) : new Toolkit::CmdLineOption(name, false));
    parser.AddOption(option);
    return option;
}

} // namespace

bool App::ApplicationPreInit()
{
    m_wxApp = this;
    bool* initArgument = new bool(false);
    if (Toolkit::smart_ptr<Toolkit::LibModuleManager> modules = Toolkit::Instance<Toolkit::LibModuleManager>())
        modules->Initialize(*initArgument);
    lbma = initArgument;

    std::vector<std::wstring> arguments;
    m_pCmdLineParser = MakeParser(*this, arguments);
    OptionPtr restartOption = AddOption(*m_pCmdLineParser, L"restart", false);
    m_pCmdLineParser->Parse();
    Toolkit::smart_ptr<UIKit::SingleApplicationInstance> instance =
        Toolkit::Instance<UIKit::SingleApplicationInstance>();
    // The log file is the running instance's: a start that only hands over
    // must not replace it. Nor do its lines belong on the terminal (the
    // modules' threads log from their start on): they stay with the null
    // logger the toolkit module installed, and the user reads the outcome
    // alone, in one plain sentence.
    if (!restartOption->IsFound() && instance && instance->IsAlreadyRunning())
        return HandOverToRunningInstance(true);

    Toolkit::ILogger::SetLogger(Toolkit::smart_ptr<Toolkit::ILogger, Toolkit::smart_ptr_policy>(
        new Toolkit::FileLogger(Toolkit::LogInfo, TString<wchar_t>(), c_uLogMaxBytes)));
    KX_LOG_INFO("\n-----------------------------------------------------------------");
    KX_LOG_INFO(" Application is starting ...\n");
    wxLog* early = wxLog::GetActiveTarget();
    m_pLogForwarder = Toolkit::smart_ptr<Toolkit::WxLogForwarder>(new Toolkit::WxLogForwarder);
    if (early != m_pLogForwarder.get())
        delete early;
    ReadIdentityPreferences();
    ApplyCertificateAuthorities();
    ApplyUpdatePackageBound();

    bool restarted = false;
    if (restartOption->IsFound()) {
        KX_LOG_INFO("Application was restarted.");
        restarted = WaitForRestartedPredecessor();
    }
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);

    const bool running = instance && instance->IsAlreadyRunning();
    if (restarted) {
        // The previous instance is on its way out: this one goes on.
        KX_LOG_INFO("***** R E S T A R T *****:" << (running ? 1 : 0));
    } else if (running) {
        KX_LOG_INFO("***** N O R M A L *****:1");
        return HandOverToRunningInstance(false);
    } else {
        KX_LOG_INFO("***** N O R M A L *****:0");
    }
    // Later starts ask this instance to come to the front.
    if (instance && !instance->SetAsActiveInstance())
        KX_LOG_WARNING("Unable to listen for activation requests of later starts.");
    return true;
}

bool App::HandOverToRunningInstance(bool onTerminal)
{
    Toolkit::smart_ptr<UIKit::SingleApplicationInstance> instance =
        Toolkit::Instance<UIKit::SingleApplicationInstance>();
    const bool answered = instance && instance->BringPreviousInstanceToFront();
    const char* const outcome = answered ? "Handed over to the running instance: its window comes to the front."
                                         : "The running instance did not answer the activation request.";
    if (onTerminal) {
        std::FILE* stream = answered ? stdout : stderr;
        std::fputs(outcome, stream);
        std::fputc('\n', stream);
        std::fflush(stream);
    } else if (answered) {
        KX_LOG_INFO(outcome);
    } else {
        KX_LOG_WARNING(outcome);
    }
    m_nHandOffStatus = answered ? 0 : 1;
    return false;
}

void App::ReadIdentityPreferences()
{
    Preferences::AppPreferencesPtr preferences = Preferences::AppPreferences::Open("App");
    if (preferences) {
        TString<wchar_t> text;
        if (preferences->Get("DISPLAYNAME", text))
            m_strAppName = text;
        if (preferences->Get("COMPANYNAME", text))
            m_strCompanyName = text;
        bool check = false;
        if (preferences->Get("LinksCheckConnectivity", check))
            m_bLinksCheckConnectivity = check;
    }
    PublishIdentity();
}

void App::ApplyCertificateAuthorities()
{
    TString<char> file;
    Preferences::AppPreferencesPtr preferences = Preferences::AppPreferences::Open("App");
    if (preferences && preferences->Get("CertificateAuthorities", file) && !file.empty())
        KX_LOG_INFO("Certificate authorities of HTTPS exchanges: " << file);
    Toolkit::CertificateAuthorities::SetFile(file);
}

void App::ApplyUpdatePackageBound()
{
    Toolkit::UpdatePackageBound bound;
    int mib = 0;
    Preferences::AppPreferencesPtr preferences = Preferences::AppPreferences::Open("LiveUpdate");
    if (preferences && preferences->Get("MaxPackageSize", mib) && mib > 0)
        bound.maxMiB = static_cast<unsigned int>(mib);
    Toolkit::UpdatePackageBound::Set(bound);
}

void App::PublishIdentity()
{
    UIKit::App::Identity& identity = UIKit::App::m_identity;
    identity.m_strCompanyName = m_strCompanyName;
    identity.m_strVersion = m_pVersion ? m_pVersion->ToString() : TString<wchar_t>();
    identity.m_strCopyright = m_strCopyright;
    identity.m_strWebSite = m_strWebSite;
    identity.m_bLinksCheckConnectivity = m_bLinksCheckConnectivity;
}

// Blocks until the instance that restarted this one has ended its exit.
// The lock that instance held is gone then: this one takes it, so that a
// later start finds it running.
bool App::WaitForRestartedPredecessor()
{
    Toolkit::smart_ptr<Toolkit::RestartManagment> restart = Toolkit::Instance<Toolkit::RestartManagment>();
    if (!restart || !restart->WaitingForPreviousProcessFinish())
        return false;
    Toolkit::smart_ptr<Toolkit::SingleApplicationInstance, Toolkit::smart_ptr_policy>* holder =
        Toolkit::SingleApplicationInstance::s_pInstance;
    if (holder && !holder->IsNull() && (*holder)->IsAlreadyRunning())
        *holder = Toolkit::SingleApplicationInstance::Create();
    return true;
}

bool App::ApplicationStartInit()
{
    KX_LOG_INFO(m_strAppName << ", " << m_pVersion->ToString());
    KX_LOG_INFO(Toolkit::SystemInfo::GetPlatform() << ", " << Toolkit::SystemInfo::GetOSMajorVersion() << ", "
                                                  << Toolkit::SystemInfo::GetOSMinorVersion());
    Toolkit::CmdLineParser& parser = *m_pCmdLineParser;
    OptionPtr apr = AddOption(parser, L"apr", false);
    OptionPtr bundle = AddOption(parser, L"bundle", false);
    OptionPtr culture = AddOption(parser, L"culture", false);
    OptionPtr cache = AddOption(parser, L"cache", false);
    OptionPtr stream = AddOption(parser, L"stream", true);
    OptionPtr reduced = AddOption(parser, L"reduced", true);
    OptionPtr mspath = AddOption(parser, L"mspath", false);
    OptionPtr cdpath = AddOption(parser, L"cdpath", false);
    if (!parser.Parse()) {
        KX_LOG_ERROR(" => Initialisation fail to a missing option when parsing command line!");
        return false;
    }
    Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>();
    if (apr->IsFound())
        UIKit::Appearance::CmdLine_OptionAppearance = apr->GetValue();
    if (culture->IsFound())
        UIKit::Appearance::CmdLine_OptionCulture = culture->GetValue();
    if (bundle->IsFound())
        if (Toolkit::smart_ptr<UIKit::ConfDataFile> conf = Toolkit::Instance<UIKit::ConfDataFile>())
            conf->SetBundleSelector(bundle->GetValue());
    // Made readable by the user alone, like the default one: it holds
    // profiles and keys.
    if (cache->IsFound() && paths)
        paths->SetApplicationDataPath(cache->GetValue());
    ComCore::ITransport::EnableStreamLogs(stream->IsFound() || GetStreamLogsValue());
    m_bReduced = reduced->IsFound();
    if (mspath->IsFound() && paths)
        paths->SetMassStorageDataPath(mspath->GetValue());
    if (cdpath->IsFound() && paths)
        paths->SetCdRomPath(cdpath->GetValue());
    return true;
}

} // namespace UITandle
