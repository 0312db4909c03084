// The HTTP client against a local HTTP and HTTPS server (routes.py): what
// comes back, what is refused, what bounds every exchange.
#include "webclient/HttpRequest.h"

#include "support/HttpServer.h"
#include "support/LogCapture.h"
#include "support/TestCaScope.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using WebClient::HttpRequest;
using WebClient::HttpResponsePtr;

std::string Body(const HttpResponsePtr& response)
{
    if (!response || !response->GetData())
        return std::string();
    return std::string(reinterpret_cast<const char*>(response->GetData().get()), response->GetDataSize());
}

class HttpRequestTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_pServer = new kxtest::HttpServer("webclient/routes.py"); }
    static void TearDownTestSuite()
    {
        delete s_pServer;
        s_pServer = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_pServer->Running()) << s_pServer->Output(); }

    HttpResponsePtr Get(const std::string& url, unsigned int timeout = 10, const std::string& data = "")
    {
        auto request = HttpRequest::Create(url, data, timeout);
        EXPECT_TRUE(request) << url;
        return request ? request->GetResponse() : HttpResponsePtr();
    }

    static kxtest::HttpServer* s_pServer;
};

kxtest::HttpServer* HttpRequestTest::s_pServer = nullptr;

TEST_F(HttpRequestTest, APlainRequestGivesStatusFieldsAndBody)
{
    HttpResponsePtr response = Get(s_pServer->HttpUrl("/hello"));
    ASSERT_TRUE(response);
    EXPECT_EQ(200, response->GetResponseCode());
    EXPECT_EQ("hello", Body(response));
    EXPECT_EQ(5u, response->GetDataSize());
    EXPECT_EQ("yes", std::string(response->GetHeaderValue("x-mixed-case")));
    EXPECT_EQ("yes", std::string(response->GetHeaderValue("X-MIXED-CASE")));
    EXPECT_EQ("first", std::string(response->GetHeaderValue("x-twice")));
    EXPECT_EQ("", std::string(response->GetHeaderValue("x-absent")));
}

TEST_F(HttpRequestTest, ARedirectionComesBackAsItIs)
{
    const size_t before = s_pServer->RequestsTo("/hello").size();
    HttpResponsePtr response = Get(s_pServer->HttpUrl("/redirect"));
    ASSERT_TRUE(response);
    EXPECT_EQ(302, response->GetResponseCode());
    EXPECT_EQ("/hello", std::string(response->GetHeaderValue("location")));
    EXPECT_EQ("moved", Body(response));
    EXPECT_EQ(before, s_pServer->RequestsTo("/hello").size());

    response = Get(s_pServer->HttpUrl("/redirect-file"));
    ASSERT_TRUE(response);
    EXPECT_EQ(302, response->GetResponseCode());
    EXPECT_FALSE(response->GetData());
}

TEST_F(HttpRequestTest, DataIsPostedAsAFormAsItIs)
{
    HttpResponsePtr response = Get(s_pServer->HttpUrl("/form"), 10, "button=Login&UserName=a%26b&Password=p");
    ASSERT_TRUE(response);
    EXPECT_EQ("POST", std::string(response->GetHeaderValue("X-Method")));
    EXPECT_EQ("application/x-www-form-urlencoded", std::string(response->GetHeaderValue("X-Content-Type")));
    EXPECT_EQ("button=Login&UserName=a%26b&Password=p", Body(response));

    response = Get(s_pServer->HttpUrl("/form"));
    ASSERT_TRUE(response);
    EXPECT_EQ("GET", std::string(response->GetHeaderValue("X-Method")));
    EXPECT_FALSE(response->GetData());
}

TEST_F(HttpRequestTest, ABodyOverOneMebibyteGivesNoResponse)
{
    HttpResponsePtr response = Get(s_pServer->HttpUrl("/exact"));
    ASSERT_TRUE(response);
    EXPECT_EQ(HttpRequest::c_uMaxBodySize, response->GetDataSize());

    kxtest::Log().Clear();
    EXPECT_FALSE(Get(s_pServer->HttpUrl("/big")));
    EXPECT_TRUE(kxtest::Log().Contains(L"body over 1048576 bytes"));
    kxtest::Log().Clear();
    EXPECT_FALSE(Get(s_pServer->HttpUrl("/big-undeclared")));
    EXPECT_TRUE(kxtest::Log().Contains(L"body over 1048576 bytes"));
}

TEST_F(HttpRequestTest, TheTimeOutBoundsTheExchange)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Get(s_pServer->HttpUrl("/slow"), 1));
    const long long elapsed = kxtest::ElapsedMs(start);
    EXPECT_GE(elapsed, 900);
    EXPECT_LT(elapsed, 4500);   // the server answers after 5 s
}

TEST_F(HttpRequestTest, BrokenExchangesGiveNoResponse)
{
    EXPECT_FALSE(Get(s_pServer->HttpUrl("/truncated")));
    EXPECT_FALSE(Get(s_pServer->HttpUrl("/close")));
    EXPECT_FALSE(Get(s_pServer->HttpUrl("/many-headers")));
    EXPECT_TRUE(kxtest::Log().Contains(L"header block over"));
    // Nobody listens there any more.
    EXPECT_FALSE(Get("http://127.0.0.1:1/hello", 2));
}

TEST_F(HttpRequestTest, AResponseWithoutBodyHasNoData)
{
    HttpResponsePtr response = Get(s_pServer->HttpUrl("/empty"));
    ASSERT_TRUE(response);
    EXPECT_EQ(204, response->GetResponseCode());
    EXPECT_FALSE(response->GetData());
    EXPECT_EQ(0u, response->GetDataSize());
}

TEST_F(HttpRequestTest, FoldedFieldsAreJoined)
{
    HttpResponsePtr response = Get(s_pServer->HttpUrl("/folded"));
    ASSERT_TRUE(response);
    EXPECT_EQ("one two", std::string(response->GetHeaderValue("x-folded")));
}

TEST_F(HttpRequestTest, OnlyHttpAndHttpsUrlsMakeRequests)
{
    for (const char* url : {"ftp://127.0.0.1/file", "file:///etc/passwd", "gopher://127.0.0.1/", "", "not a url",
                            "http://", "dict://127.0.0.1:1/"})
        EXPECT_FALSE(HttpRequest::Create(url, "", 10)) << url;
    EXPECT_TRUE(HttpRequest::Create("HTTP://127.0.0.1/x", "", 10));
    EXPECT_TRUE(HttpRequest::Create("https://127.0.0.1/x", "", 10));
}

TEST_F(HttpRequestTest, HttpsChecksTheCertificateAndTheHostName)
{
    // The system's authorities do not know the test CA.
    EXPECT_FALSE(Get(s_pServer->HttpsUrl("/hello")));
    {
        kxtest::TestCaScope trust;
        HttpResponsePtr response = Get(s_pServer->HttpsUrl("/hello"));
        ASSERT_TRUE(response);
        EXPECT_EQ("hello", Body(response));
        // The certificate names 127.0.0.1, not localhost.
        EXPECT_FALSE(Get("https://localhost:" + std::to_string(s_pServer->HttpsPort()) + "/hello"));
    }
    EXPECT_FALSE(Get(s_pServer->HttpsUrl("/hello")));
}

TEST_F(HttpRequestTest, TheFormDataIsNeverLogged)
{
    kxtest::Log().Clear();
    Get(s_pServer->HttpUrl("/form"), 10, "Password=s3cret-value");
    Get(s_pServer->HttpUrl("/slow"), 1, "Password=s3cret-value");
    EXPECT_FALSE(kxtest::Log().Contains(L"s3cret"));
}

} // namespace
