/*
 * Checks RefusedProfileValue, which takes the values of a connection profile and returns null when
 * they are acceptable, or else the name of a refused field. The tests start from one acceptable
 * set, change single fields and look at the returned name and at the captured log, so a refusal
 * can be put down to the field that was changed.
 */
#include "connection/ProfileValues.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Connection;

namespace {

ProfileValues Good()
{
    ProfileValues v;
    v.apn = "internet.t-d1.de";
    // The space here, and the quote, semicolon and dollar sign in the password below, must pass; a
    // space or a semicolon in an APN is refused.
    v.user = "web user@isp";
    v.password = "p4ss'word;$x";
    v.dns = "10.11.12.13";
    v.secondaryDns = "8.8.4.4";
    v.dialNumber = "*99***1#";
    v.checkDialNumber = true;
    return v;
}

} // namespace

TEST(ProfileValuesTest, AcceptableValuesPass)
{
    EXPECT_EQ(nullptr, RefusedProfileValue(Good()));
    ProfileValues empty;
    EXPECT_EQ(nullptr, RefusedProfileValue(empty));  // empty APN, user, password and DNS are allowed
    ProfileValues utf8 = Good();
    utf8.user = "jürgen";
    EXPECT_EQ(nullptr, RefusedProfileValue(utf8));
}

TEST(ProfileValuesTest, ARefusedValueIsNamedAndLoggedByItsFieldNeverByItsValue)
{
    struct Case
    {
        std::string ProfileValues::*field;
        // A std::string with an explicit length keeps the zero byte inside "us\0er"; a plain
        // literal would end at "us".
        std::string value;
        const char* name;
    } cases[] = {
        {&ProfileValues::apn, "inter\"net", "APN"},
        {&ProfileValues::apn, "net\r\nATD123", "APN"},
        {&ProfileValues::apn, "a,b", "APN"},
        {&ProfileValues::apn, "a b", "APN"},
        {&ProfileValues::apn, "apn;+CFUN=0", "APN"},
        {&ProfileValues::user, "us\"er", "User"},
        {&ProfileValues::user, "user\nPassword = x", "User"},
        {&ProfileValues::user, std::string("us\0er", 5), "User"},
        {&ProfileValues::password, "secret\"", "Password"},
        {&ProfileValues::password, "sec\tret", "Password"},
        {&ProfileValues::password, "secret\x7f", "Password"},
        {&ProfileValues::dns, "10.0.0.256", "DNS"},
        {&ProfileValues::dns, "dns.example", "DNS"},
        {&ProfileValues::dns, "10.0.0.1\nX", "DNS"},
        {&ProfileValues::secondaryDns, "::1", "SecondaryDNS"},
        {&ProfileValues::dialNumber, "*99#;reboot", "Dial"},
        {&ProfileValues::dialNumber, "", "Dial"},
    };
    for (const Case& c : cases) {
        // The log is shared by all rows, so without this an earlier row's line could satisfy the
        // search below.
        kxtest::Log().Clear();
        ProfileValues v = Good();
        v.*(c.field) = c.value;
        const char* refused = RefusedProfileValue(v);
        ASSERT_NE(nullptr, refused) << c.value;
        EXPECT_STREQ(c.name, refused) << c.value;
        const std::wstring log = kxtest::Log().Text();
        EXPECT_NE(std::wstring::npos, log.find(L"Refused connection value: " + std::wstring(c.name, c.name + strlen(c.name))));
        // Values of up to three characters are skipped: "a,b" could turn up by chance, and the
        // empty dial number would be found in any text.
        if (c.value.size() > 3) {
            const std::wstring wide(c.value.begin(), c.value.end());
            EXPECT_EQ(std::wstring::npos, log.find(wide)) << "the value reached the log";
        }
    }
}

TEST(ProfileValuesTest, TheDialNumberIsCheckedOnlyForJobsThatDial)
{
    ProfileValues v = Good();
    // The table above has this same empty number refused, because Good() sets the flag.
    v.dialNumber = "";
    v.checkDialNumber = false;
    EXPECT_EQ(nullptr, RefusedProfileValue(v));
}
