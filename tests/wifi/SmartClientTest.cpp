// The WISPr smart client against a local hotspot gateway
// (gateway/wispr_routes.py, over http and https with the test CA): how it
// finds the gateway, what it posts and where, how it follows the login's
// result, and its bounds.
#include "wifi/SmartClientWispr.h"

#include "wifi/Delays.h"
#include "wifi/Network.h"

#include "support/WifiTestSupport.h"

#include "webclient/Url.h"

#include "support/HttpServer.h"
#include "support/LogCapture.h"
#include "support/TestCaScope.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using Wifi::SmartClient;
using Wifi::SmartClientWispr;

const char* const c_szWisprUser = "guest@cafe";
const char* const c_szWisprPassword = "p&ss w=rd%";

class SmartClientTest : public ::testing::Test
{
protected:
    SmartClientTest()
        : m_Server("wifi/gateway/wispr_routes.py"),
          m_Network(L"Cafe", Wifi::MacAddr(), Wifi::Network::Infrastructure, Wifi::Network::Dot11g,
                    Wifi::NetworkAdapterPtr(), false, Wifi::Open, Wifi::None, 70, false)
    {
    }
    void SetUp() override { ASSERT_TRUE(m_Server.Running()) << m_Server.Output(); }

    SmartClient::Error Login(SmartClientWispr& client, const std::string& path, const char* password = c_szWisprPassword)
    {
        return client.Login(m_Network, c_szWisprUser, password, m_Server.HttpUrl(path));
    }
    size_t Posts() const
    {
        size_t posts = 0;
        for (const auto& r : m_Server.Requests())
            posts += r.method == "POST" ? 1 : 0;
        return posts;
    }
    size_t RequestsTo(const std::string& path) const { return m_Server.RequestsTo(path).size(); }

    kxwifitest::DelaysScope m_Delays;
    kxtest::TestCaScope m_Trust;
    kxtest::HttpServer m_Server;
    Wifi::Network m_Network;
};

TEST_F(SmartClientTest, AnOrdinaryPageMeansNoHotspot)
{
    SmartClientWispr client;
    EXPECT_EQ(SmartClient::NoHotspot, Login(client, "/plain"));
    EXPECT_FALSE(client.IsLoggedIn());
    EXPECT_EQ(1u, m_Server.Requests().size());
}

TEST_F(SmartClientTest, TheLoginFormIsEncodedAndGoesToTheHttpsLoginUrl)
{
    SmartClientWispr client;
    ASSERT_EQ(SmartClient::Success, Login(client, "/portal"));
    EXPECT_TRUE(client.IsLoggedIn());
    const auto posts = m_Server.RequestsTo("/login");
    ASSERT_EQ(1u, posts.size());
    EXPECT_EQ("https", posts[0].scheme);
    EXPECT_EQ("POST", posts[0].method);
    EXPECT_EQ("button=Login&UserName=guest%40cafe&Password=p%26ss%20w%3Drd%25&FNAME=0&OriginatingServer=" +
                  std::string(WebClient::Url::Encode(m_Server.HttpUrl("/portal"))),
              posts[0].body);
    EXPECT_EQ(m_Server.HttpsUrl("/logoff"), std::string(client.GetLogoffURL()));
    EXPECT_FALSE(kxtest::Log().Contains(L"p&ss"));
    EXPECT_FALSE(kxtest::Log().Contains(L"p%26ss"));

    // Logged in: a second login sends nothing.
    const size_t before = m_Server.Requests().size();
    EXPECT_EQ(SmartClient::AlreadyLoggedIn, Login(client, "/portal"));
    EXPECT_EQ(before, m_Server.Requests().size());

    EXPECT_EQ(SmartClient::Success, client.Logoff());
    EXPECT_FALSE(client.IsLoggedIn());
    EXPECT_EQ(1u, RequestsTo("/logoff"));
    EXPECT_EQ(SmartClient::NotLoggedIn, client.Logoff());
}

struct PathRow
{
    const char* path;
    SmartClient::Error result;
    size_t posts;
};

TEST_F(SmartClientTest, HowTheGatewayIsFound)
{
    const PathRow rows[] = {
        {"/hops/2?to=/portal", SmartClient::Success, 1},           // three redirections followed
        {"/hops/3?to=/portal", SmartClient::RedirectionFailed, 0}, // the fourth is one too many
        {"/self", SmartClient::NoHotspot, 0},
        {"/moved-body", SmartClient::Success, 1},
        {"/no-target", SmartClient::RedirectionFailed, 0},
        {"/relative", SmartClient::Success, 1},
        // A redirection needs no body.
        {"/bodyless", SmartClient::Success, 1},
        // Not searchable as text: no target, never an exception.
        {"/latin1", SmartClient::RedirectionFailed, 0},
        {"/unterminated?n=60000", SmartClient::RedirectionFailed, 0},
        // 1.5 MB: the HTTP client gives no response.
        {"/unterminated?n=100000", SmartClient::RequestFailed, 0},
        // Broken WISPr blocks on an ordinary page are no gateway.
        {"/malformed", SmartClient::NoHotspot, 0},
        {"/truncated-xml", SmartClient::NoHotspot, 0},
        {"/nested", SmartClient::NoHotspot, 0},
        {"/portal-code", SmartClient::ProtocolError, 0},
        {"/portal-type", SmartClient::ProtocolError, 0},
        {"/portal-nologin", SmartClient::ProtocolError, 0},
        // Credentials never travel in the clear.
        {"/portal-http", SmartClient::InsecureLoginUrl, 0},
        {"/proxy?delay=0&next=/portal", SmartClient::Success, 1},
        // Proxy notifications count against the redirection bound.
        {"/proxy-loop", SmartClient::RedirectionFailed, 0},
        {"/nowhere", SmartClient::NoHotspot, 0},
    };
    for (const PathRow& row : rows) {
        const size_t postsBefore = Posts();
        SmartClientWispr client;
        EXPECT_EQ(row.result, Login(client, row.path)) << row.path;
        EXPECT_EQ(row.posts, Posts() - postsBefore) << row.path;
    }
    EXPECT_EQ(4u, RequestsTo("/proxy-loop"));
    EXPECT_EQ(0u, RequestsTo("/hops/-1"));
}

TEST_F(SmartClientTest, AProxyNotificationWaitsItsDelay)
{
    Wifi::Delays delays = kxwifitest::DelaysScope::Fast();
    delays.gatewayDelayPerMille = 100;   // 2 s waited as 200 ms
    kxwifitest::DelaysScope scaled(delays);
    SmartClientWispr client;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SmartClient::Success, Login(client, "/proxy?delay=2&next=/portal"));
    EXPECT_GE(kxtest::ElapsedMs(start), 200);
    EXPECT_EQ(1u, RequestsTo("/portal"));
}

TEST_F(SmartClientTest, APendingLoginIsPolled)
{
    SmartClientWispr client;
    EXPECT_EQ(SmartClient::Success, Login(client, "/portal?login=/login-pending"));
    EXPECT_EQ(1u, RequestsTo("/poll"));
    // The poll reply's logoff URL wins.
    EXPECT_EQ(m_Server.HttpsUrl("/logoff-from-poll"), std::string(client.GetLogoffURL()));
}

TEST_F(SmartClientTest, FailuresAfterTheLoginAbortIt)
{
    struct Row
    {
        const char* path;
        const char* password;
        SmartClient::Error result;
        size_t polls;
    };
    const Row rows[] = {
        {"/portal?login=/login-forever", c_szWisprPassword, SmartClient::ProtocolError, 10},
        {"/portal", "wrong", SmartClient::LoginRejected, 0},
        {"/portal?login=/login-notauth", c_szWisprPassword, SmartClient::ProtocolError, 0},
    };
    for (const Row& row : rows) {
        const size_t abortsBefore = RequestsTo("/abort");
        const size_t pollsBefore = RequestsTo("/poll-forever");
        SmartClientWispr client;
        EXPECT_EQ(row.result, Login(client, row.path, row.password)) << row.path;
        EXPECT_FALSE(client.IsLoggedIn()) << row.path;
        EXPECT_EQ(1u, RequestsTo("/abort") - abortsBefore) << row.path;
        EXPECT_EQ(row.polls, RequestsTo("/poll-forever") - pollsBefore) << row.path;
    }
}

TEST_F(SmartClientTest, LogoffUrls)
{
    struct Row
    {
        const char* login;
        const char* logoff;
    };
    const Row rows[] = {
        {"https://gw/logon/logon.php?a=logon", "https://gw/logoff/logoff.php?a=logoff"},
        {"https://gw/logonlogon", "https://gw/logofflogoff"},
        {"https://gw/LOGON", "https://gw/LOGON"},
        {"https://gw/login", "https://gw/login"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.logoff, std::string(SmartClientWispr::LogoffFromLogin(row.login))) << row.login;

    // Without any logoff URL the login URL stands for it.
    SmartClientWispr client;
    EXPECT_EQ(SmartClient::Success, Login(client, "/portal?login=/login-nologoff"));
    EXPECT_EQ(m_Server.HttpsUrl("/login-nologoff"), std::string(client.GetLogoffURL()));
}

TEST_F(SmartClientTest, AFailedLogoffKeepsTheLoginAndTheClientLogsOffAsItGoes)
{
    {
        SmartClientWispr client;
        ASSERT_EQ(SmartClient::Success, Login(client, "/portal?login=/login-nologoff&logoff=/logoff-fail"));
        EXPECT_EQ(SmartClient::LoginRejected, client.Logoff());
        EXPECT_TRUE(client.IsLoggedIn());
    }
    // Destroyed while logged in: one more logoff request.
    EXPECT_EQ(2u, RequestsTo("/logoff-fail"));
}

TEST(SmartClientFactoryTest, ClientsByTypeAndTheTestUrl)
{
    kxtest::ProgramFoldersScope folders;
    EXPECT_TRUE(SmartClient::Create(Wifi::Wispr));
    EXPECT_FALSE(SmartClient::Create(Wifi::NoSmartClient));
    // No hotspot-login plug-in in the folder.
    EXPECT_FALSE(SmartClient::Create(Wifi::Plugin));
    EXPECT_FALSE(SmartClient::Create(static_cast<Wifi::SmartClientType>(9)));
    EXPECT_EQ("http", std::string(WebClient::Url::Scheme(SmartClient::c_strDefaultTestURL)));
    EXPECT_EQ(std::string(SmartClient::c_strDefaultTestURL), std::string(SmartClient::GetTestURL()));
    SmartClient::SetTestURL("http://127.0.0.1:1/");
    EXPECT_EQ("http://127.0.0.1:1/", std::string(SmartClient::GetTestURL()));
    SmartClient::SetTestURL(SmartClient::c_strDefaultTestURL);
}

} // namespace
