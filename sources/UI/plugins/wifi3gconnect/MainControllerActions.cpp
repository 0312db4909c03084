// What the main controller does once a connection is up for a web address
// or a program another plug-in handed over: optionally a bounded network
// test, then the address goes to the desktop browser as one argument and
// the program starts from its argument vector, never through a shell.
#include "UI/plugins/wifi3gconnect/MainController.h"

#include "UI/plugins/wifi3gconnect/Support.h"

#include "UI/toolkit/controls/UIUtil.h"
#include "preferences/AppPreferences.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/system/CmdLineParser.h"
#include "toolkit/system/SystemInfo.h"


#include <vector>

namespace Wifi3GConnect {

namespace {

// "App" / "LinksTestAddress": the "host" or "host:port" the network test
// tries in place of its own (the common plug-in's shortcut links read it
// too).
const char* const c_szTestAddressKey = "LinksTestAddress";

void StartProgram(const TString<wchar_t>& commandLine)
{
    std::vector<TString<wchar_t>> tokens;
    Toolkit::CmdLineParser::Tokenize(commandLine, tokens);
    if (tokens.empty()) {
        KX_LOG_WARNING("WIFI3G MainController nothing to start in the program handed over");
        return;
    }
    const TString<wchar_t> program = tokens.front();
    tokens.erase(tokens.begin());
    if (Toolkit::SystemInfo::StartProcess(program, tokens, false) < 0)
        KX_LOG_WARNING("WIFI3G MainController the program handed over could not be started");
}

} // namespace

bool MainController::ConnectWithURL(const TString<wchar_t>& url, bool testNetworkFirst)
{
    {
        Toolkit::MutexLocker lock(m_actionLock);
        m_strUrl = url;
        m_bTestNetworkFirst = testNetworkFirst;
    }
    return Request3GConnection();
}

bool MainController::ConnectWithProcess(const TString<wchar_t>& commandLine, bool testNetworkFirst)
{
    {
        Toolkit::MutexLocker lock(m_actionLock);
        m_strProcess = commandLine;
        m_bTestNetworkFirst = testNetworkFirst;
    }
    return Request3GConnection();
}

void MainController::OnConnectionProgress(VoravEzivazo::Network&, VoravEzivazo::ConnectionStatus status, bool&)
{
    if (IsClosing() || status != VoravEzivazo::Connected || !m_pNetworkTest)
        return;
    bool testFirst;
    {
        Toolkit::MutexLocker lock(m_actionLock);
        if (m_strUrl.empty() && m_strProcess.empty())
            return;
        // Set and tested at once: a second Connected on another thread
        // finds the action running.
        if (m_bActionRunning.exchange(true))
            return;
        testFirst = m_bTestNetworkFirst;
    }
    if (!testFirst) {
        KX_LOG_INFO("Connected, now running directly process/url");
        OnNetworkTestEnded(true);
        return;
    }
    KX_LOG_INFO("Connected, now starting Network Test");
    if (Preferences::AppPreferencesPtr preferences = Preferences::AppPreferences::Open("App")) {
        TString<wchar_t> address;
        if (preferences->Get(c_szTestAddressKey, address) && !m_pNetworkTest->SetTarget(address))
            KX_LOG_WARNING("The network test address '" << address << "' cannot be used.");
    }
    if (!QueueOnPool(m_pNetworkTest))
        OnNetworkTestEnded(false);
}

void MainController::OnNetworkTestEnded(bool internetAvailable)
{
    KX_LOG_INFO("OnNetworkTestEnded");
    if (!internetAvailable)
        KX_LOG_WARNING("OnNetworkTestEnded:: Internet Connectivity is not available.");
    TString<wchar_t> url;
    TString<wchar_t> process;
    {
        // Taken out under the lock: each pending action runs once.
        Toolkit::MutexLocker lock(m_actionLock);
        url.swap(m_strUrl);
        process.swap(m_strProcess);
    }
    if (!url.empty())
        UIKit::Util::OpenBrowserUrl(url);
    if (!process.empty())
        StartProgram(process);
    m_bActionRunning = false;
}

} // namespace Wifi3GConnect
