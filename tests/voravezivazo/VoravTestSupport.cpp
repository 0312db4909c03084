#include "VoravTestSupport.h"

#include "support/Wait.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace kxvoravtest {

namespace Plugins {
const char* const ModemMonitor = "KxTestModemVoravEzivazo.plugin";
const char* const WifiMonitor = "KxTestWifiVoravEzivazo.plugin";
const char* const Strategy = "KxTestVoravEzivazoStrategy.plugin";
const char* const RealModemMonitor = "ModemVoravEzivazoMonitor.plugin";
const char* const RealWifiMonitor = "WifiVoravEzivazoMonitor.plugin";
const char* const RealStrategy = "AutoWifiVoravEzivazoStrategy.plugin";
} // namespace Plugins

namespace {

std::string SourceOf(const std::string& file)
{
    if (file.find("LinuxNM") != std::string::npos)
        return std::string(KX_WIFI_TEST_PLUGIN_DIR) + "/" + file;
    if (file.compare(0, 6, "KxTest") == 0)
        return std::string(KX_VORAV_TEST_PLUGIN_DIR) + "/" + file;
    return std::string(KX_TEST_PLUGIN_DIR) + "/" + file;
}

} // namespace

PluginFolder::PluginFolder(const std::vector<std::string>& files)
{
    for (const std::string& file : files)
        Add(file);
}

void PluginFolder::Add(const std::string& file)
{
    EXPECT_EQ(0, kxtest::RunCommand({"cp", SourceOf(file), m_Dir.File(file)})) << "no plug-in " << file;
}

VoravEzivazo::ManagerDelays FastDelays()
{
    VoravEzivazo::ManagerDelays delays;
    delays.autoConnection = 20;
    delays.dropFirstCheck = 20;
    delays.dropCheckPeriod = 20;
    delays.roamingPoll = 10;
    delays.roamingLimit = 60000;
    return delays;
}

VoravSingletons::VoravSingletons(const VoravEzivazo::ManagerDelays& delays)
    : m_StatisticsScope(new VoravEzivazo::NetworkStatisticsManager),
      m_ManagerScope(new VoravEzivazo::VoravEzivazoManager)
{
    World::Get().Reset();
    Manager().SetDelays(delays);
}

VoravSingletons::~VoravSingletons()
{
    Manager().Stop();
}

TestMonitor& VoravSingletons::Monitor(VoravEzivazo::NetworkTechnology technology)
{
    TestMonitor* monitor = World::Get().Monitor(technology);
    if (!monitor)
        throw std::runtime_error("no test monitor of that technology");
    return *monitor;
}

TestStrategy& VoravSingletons::Strategy()
{
    TestStrategy* strategy = World::Get().TheStrategy();
    if (!strategy)
        throw std::runtime_error("no test strategy");
    return *strategy;
}

VoravEnvironment::VoravEnvironment(const std::vector<std::string>& plugins, const VoravEzivazo::ManagerDelays& delays)
    : m_Plugins(plugins), m_Folders(m_Plugins.Path()), m_Pool(new Toolkit::ThreadPool),
      m_pNotifications(new TestNotifications), m_NotificationsScope(m_pNotifications), m_Vorav(delays)
{
}

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

void ManagerRecorder::OnNetworkFound(VoravEzivazo::Network& n)
{
    Add("found " + Narrow(n.GetKey()));
}

void ManagerRecorder::OnNetworkUpdated(VoravEzivazo::Network& n)
{
    Add("updated " + Narrow(n.GetKey()));
}

void ManagerRecorder::OnNetworkLost(VoravEzivazo::Network& n)
{
    Add("lost " + Narrow(n.GetKey()));
}

void ManagerRecorder::OnConnectionProgress(VoravEzivazo::Network& n, VoravEzivazo::ConnectionStatus s, bool& cancel)
{
    Add("progress " + Narrow(n.GetKey()) + " " + std::to_string(s));
    std::lock_guard<std::mutex> l(m_AnswersMutex);
    if (m_CancelAt != 0 && s == m_CancelAt)
        cancel = true;
}

void ManagerRecorder::OnSmartClientParametersRequested(VoravEzivazo::Network& n, TString<wchar_t>& user,
                                                       TString<wchar_t>& password)
{
    Add("credentials " + Narrow(n.GetKey()));
    std::lock_guard<std::mutex> l(m_AnswersMutex);
    user = m_strUser;
    password = m_strPassword;
}

void ManagerRecorder::OnConnectedNetworkLost(VoravEzivazo::Network& n)
{
    Add("connected-lost " + Narrow(n.GetKey()));
}

void ManagerRecorder::OnConnectionProfileRequested(VoravEzivazo::Network& n, TString<wchar_t>& name)
{
    Add("profile " + Narrow(n.GetKey()));
    std::lock_guard<std::mutex> l(m_AnswersMutex);
    if (!m_strProfile.empty())
        name = m_strProfile;
}

void ManagerRecorder::OnRoamingConnectionRequested(VoravEzivazo::Network& n, VoravEzivazo::RoamingConnectionState& s)
{
    Add("roaming " + Narrow(n.GetKey()));
    std::lock_guard<std::mutex> l(m_AnswersMutex);
    ++m_nRoamingQuestions;
    if (m_nRoamingQuestions >= m_nRoamingAt && m_Roaming != VoravEzivazo::RoamingUnanswered)
        s = m_Roaming;
}

void ManagerRecorder::OnAutoConnectionEnabled(bool enabled)
{
    Add(std::string("auto ") + (enabled ? "1" : "0"));
}

void ManagerRecorder::OnNetworksListChanged()
{
    Add("lists");
}

void ManagerRecorder::AnswerRoaming(VoravEzivazo::RoamingConnectionState answer, int atQuestion)
{
    std::lock_guard<std::mutex> l(m_AnswersMutex);
    m_Roaming = answer;
    m_nRoamingAt = atQuestion;
    m_nRoamingQuestions = 0;
}

void ManagerRecorder::AnswerProfile(const std::wstring& name)
{
    std::lock_guard<std::mutex> l(m_AnswersMutex);
    m_strProfile = name;
}

void ManagerRecorder::AnswerCredentials(const std::wstring& user, const std::wstring& password)
{
    std::lock_guard<std::mutex> l(m_AnswersMutex);
    m_strUser = user;
    m_strPassword = password;
}

void ManagerRecorder::CancelAt(VoravEzivazo::ConnectionStatus status)
{
    std::lock_guard<std::mutex> l(m_AnswersMutex);
    m_CancelAt = status;
}

std::vector<std::string> ManagerRecorder::Lines(const std::string& prefix) const
{
    std::vector<std::string> out;
    for (const std::string& line : Lines())
        if (line.compare(0, prefix.size(), prefix) == 0)
            out.push_back(line);
    return out;
}

int ManagerRecorder::RoamingQuestions()
{
    std::lock_guard<std::mutex> l(m_AnswersMutex);
    return m_nRoamingQuestions;
}

TestNetworkPtr Modem(const std::wstring& key, unsigned int quality, VoravEzivazo::NetworkType type)
{
    return TestNetworkPtr(new TestNetwork(key, type, quality));
}

TestNetworkPtr WifiNet(const std::wstring& key, unsigned int quality, VoravEzivazo::NetworkType type)
{
    return TestNetworkPtr(new TestNetwork(key, type, quality));
}

std::vector<std::string> Keys(const VoravEzivazo::NetworkList& networks)
{
    std::vector<std::string> keys;
    for (const VoravEzivazo::NetworkPtr& n : networks)
        keys.push_back(Narrow(n->GetKey()));
    return keys;
}

} // namespace kxvoravtest
