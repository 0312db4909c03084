// The URL helpers of the HTTP client's users.
#include "webclient/Url.h"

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

} // namespace
