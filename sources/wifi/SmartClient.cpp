#include "wifi/SmartClient.h"

#include "wifi/SmartClientWispr.h"

#include "toolkit/core/IPluginLoader.h"
#include "toolkit/system/ProgramFolders.h"

#include <mutex>

namespace Wifi {

const char* const SmartClient::c_strDefaultTestURL = "http://www.example.com/";
const wchar_t* const SmartClient::c_strPellamWisprPlugin = L"*PellamMacWispr.scplugin";
const wchar_t* const SmartClient::c_strPluginPrototype = L"GetSmartClient";

namespace {

std::mutex s_TestUrlMutex;
TString<char> s_strTestUrl(SmartClient::c_strDefaultTestURL);

} // namespace

void SmartClient::SetTestURL(const TString<char>& url)
{
    std::lock_guard<std::mutex> lock(s_TestUrlMutex);
    s_strTestUrl = url;
}

TString<char> SmartClient::GetTestURL()
{
    std::lock_guard<std::mutex> lock(s_TestUrlMutex);
    return s_strTestUrl;
}

SmartClientPtr SmartClient::Create(SmartClientType type)
{
    if (type == Wispr)
        return SmartClientPtr(new SmartClientWispr());
    if (type == Plugin)
        return LoadPlugin(c_strPellamWisprPlugin);
    return SmartClientPtr();
}

SmartClientPtr SmartClient::LoadPlugin(const TString<wchar_t>& pattern)
{
    const TString<wchar_t> folder = Toolkit::ProgramFolders::Plugins();
    if (folder.empty())
        return SmartClientPtr();
    unsigned int parameter = 0;
    Toolkit::IPluginLoader<SmartClient, unsigned int> loader(pattern, c_strPluginPrototype, parameter, folder);
    if (loader.Load() == 0)
        return SmartClientPtr();
    return loader.GetResults().front();
}

SmartClient::Error SmartClient::Login(const Network& network, const TString<char>& user,
                                      const TString<char>& password, const TString<char>& testUrl)
{
    if (m_bLoggedIn)
        return AlreadyLoggedIn;
    const Error result = DoLogin(network, user, password, testUrl.empty() ? GetTestURL() : testUrl);
    m_bLoggedIn = result == Success;
    return result;
}

SmartClient::Error SmartClient::Logoff()
{
    if (!m_bLoggedIn)
        return NotLoggedIn;
    const Error result = DoLogoff();
    if (result == Success)
        m_bLoggedIn = false;
    return result;
}

} // namespace Wifi
