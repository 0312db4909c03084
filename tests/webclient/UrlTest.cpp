// The URL helpers of the HTTP client's users.
#include "webclient/Url.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace WebClient;

TEST(UrlTest, FormValuesAreEncodedByteByByte)
{
    EXPECT_EQ("abcXYZ019-._~", std::string(Url::Encode("abcXYZ019-._~")));
    EXPECT_EQ("p%26ss%20w%3Drd%25%2B%2F%3F%23", std::string(Url::Encode("p&ss w=rd%+/?#")));
    EXPECT_EQ("%C3%A9%00%FF", std::string(Url::Encode(TString<char>(std::string("\xc3\xa9\0\xff", 4)))));
    EXPECT_EQ("", std::string(Url::Encode("")));
}

TEST(UrlTest, SchemesAndReferences)
{
    EXPECT_EQ("https", std::string(Url::Scheme("HTTPS://gw.example/login")));
    EXPECT_EQ("ftp", std::string(Url::Scheme("ftp://host/file")));
    EXPECT_EQ("", std::string(Url::Scheme("/relative/path")));
    EXPECT_EQ("", std::string(Url::Scheme("")));

    struct Row
    {
        const char* base;
        const char* reference;
        const char* resolved;
    };
    const Row rows[] = {
        {"http://gw/a/b?x=1", "c", "http://gw/a/c"},
        {"http://gw/a/b", "/portal?l=1", "http://gw/portal?l=1"},
        {"http://gw/a/b", "../up", "http://gw/up"},
        {"http://gw:8080/a", "//other/x", "http://other/x"},
        {"http://gw/a", "https://secure/login", "https://secure/login"},
        {"not a url", "c", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.resolved, std::string(Url::Resolve(row.base, row.reference))) << row.base << " " << row.reference;

    EXPECT_EQ("https://gw.example:8443/login",
              std::string(Url::ForLog("https://user:secret@gw.example:8443/login?token=t#f")));
}

// libcurl's own reading of a part ("" when it refuses the URL); this test
// links libcurl itself.
std::string CurlPart(const char* url, CURLUPart part)
{
    CURLU* parsed = curl_url();
    std::string value;
    char* text = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url, CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        curl_url_get(parsed, part, &text, 0) == CURLUE_OK && text)
        value = text;
    curl_free(text);
    curl_url_cleanup(parsed);
    return value;
}

// The scheme, the host and the log form are read without libcurl: where
// they read a URL they read it as libcurl does, which asks for it later;
// what they refuse ("") is never asked for.
TEST(UrlTest, SchemeHostAndLogFormReadTheUrlAsLibcurlDoes)
{
    struct Row
    {
        const char* url;
        const char* scheme;
        const char* host;
        const char* shown;
    };
    const Row rows[] = {
        {"https://updates.example.com/quorrel/", "https", "updates.example.com", "https://updates.example.com/quorrel/"},
        {"HTTPS://GW.Example/login", "https", "GW.Example", "https://GW.Example/login"},
        {"https://gw.example", "https", "gw.example", "https://gw.example/"},
        {"https://gw.example?x=1#f", "https", "gw.example", "https://gw.example/"},
        {"http://user:pw@gw.example:8080/a/b?token=t", "http", "gw.example", "http://gw.example:8080/a/b"},
        {"https://[::1]:8443/p", "https", "[::1]", "https://[::1]:8443/p"},
        {"https://127.0.0.1/", "https", "127.0.0.1", "https://127.0.0.1/"},
        {"https://updates.ardentonequorrel.invalid/x/", "https", "updates.ardentonequorrel.invalid",
         "https://updates.ardentonequorrel.invalid/x/"},
        {"ftp://host/file", "ftp", "host", "ftp://host/file"},
        // Refused.
        {"", "", "", ""},
        {"/relative/path", "", "", ""},
        {"gw.example/login", "", "", ""},
        {"https:gw.example", "", "", ""},
        {"https://", "", "", ""},
        {"https://:8443/x", "", "", ""},
        {"https://gw.example:99999/", "", "", ""},
        {"https://gw.example:84a3/", "", "", ""},
        {"https://gw example/", "", "", ""},
        {"https://gw.example/a b", "", "", ""},
        {"https://gw.example/\x01", "", "", ""},
        {"https://[::1/", "", "", ""},
        {"1https://gw.example/", "", "", ""},
        {"https://a@b@gw.example/x", "", "", ""},
    };
    for (const Row& row : rows) {
        const std::string scheme = std::string(Url::Scheme(row.url));
        const std::string host = std::string(Url::Host(row.url));
        EXPECT_EQ(row.scheme, scheme) << row.url;
        EXPECT_EQ(row.host, host) << row.url;
        EXPECT_EQ(row.shown, std::string(Url::ForLog(row.url))) << row.url;
        if (!scheme.empty()) {
            EXPECT_EQ(CurlPart(row.url, CURLUPART_SCHEME), scheme) << row.url;
            EXPECT_EQ(CurlPart(row.url, CURLUPART_HOST), host) << row.url;
        }
    }
}

} // namespace
