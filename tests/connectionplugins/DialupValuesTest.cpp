#include "connection/LinuxPPPConnection/DialupValues.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Connection;

namespace {

DialupValues Good()
{
    DialupValues v;
    v.apn = "internet.t-d1.de";
    v.user = "web user@isp";
    v.password = "p4ss'word;$x";
    v.dns = "10.11.12.13";
    v.secondaryDns = "8.8.4.4";
    v.dialNumber = "*99***1#";
    v.checkDialNumber = true;
    return v;
}

} // namespace

TEST(DialupValuesTest, AcceptableValuesPass)
{
    EXPECT_EQ(nullptr, RefusedDialupValue(Good()));
    DialupValues empty;
    EXPECT_EQ(nullptr, RefusedDialupValue(empty));  // empty APN, user, password and DNS are allowed
    DialupValues utf8 = Good();
    utf8.user = "jürgen";
    EXPECT_EQ(nullptr, RefusedDialupValue(utf8));
}

TEST(DialupValuesTest, ARefusedValueIsNamedAndLoggedByItsFieldNeverByItsValue)
{
    struct Case
    {
        std::string DialupValues::*field;
        std::string value;
        const char* name;
    } cases[] = {
        {&DialupValues::apn, "inter\"net", "APN"},
        {&DialupValues::apn, "net\r\nATD123", "APN"},
        {&DialupValues::apn, "a,b", "APN"},
        {&DialupValues::apn, "a b", "APN"},
        {&DialupValues::apn, "apn;+CFUN=0", "APN"},
        {&DialupValues::user, "us\"er", "User"},
        {&DialupValues::user, "user\nPassword = x", "User"},
        {&DialupValues::user, std::string("us\0er", 5), "User"},
        {&DialupValues::password, "secret\"", "Password"},
        {&DialupValues::password, "sec\tret", "Password"},
        {&DialupValues::password, "secret\x7f", "Password"},
        {&DialupValues::dns, "10.0.0.256", "DNS"},
        {&DialupValues::dns, "dns.example", "DNS"},
        {&DialupValues::dns, "10.0.0.1\nX", "DNS"},
        {&DialupValues::secondaryDns, "::1", "SecondaryDNS"},
        {&DialupValues::dialNumber, "*99#;reboot", "Dial"},
        {&DialupValues::dialNumber, "", "Dial"},
    };
    for (const Case& c : cases) {
        kxtest::Log().Clear();
        DialupValues v = Good();
        v.*(c.field) = c.value;
        const char* refused = RefusedDialupValue(v);
        ASSERT_NE(nullptr, refused) << c.value;
        EXPECT_STREQ(c.name, refused) << c.value;
        const std::wstring log = kxtest::Log().Text();
        EXPECT_NE(std::wstring::npos, log.find(L"Refused connection value: " + std::wstring(c.name, c.name + strlen(c.name))));
        if (c.value.size() > 3) {
            const std::wstring wide(c.value.begin(), c.value.end());
            EXPECT_EQ(std::wstring::npos, log.find(wide)) << "the value reached the log";
        }
    }
}

TEST(DialupValuesTest, TheDialNumberIsCheckedOnlyForJobsThatDial)
{
    DialupValues v = Good();
    v.dialNumber = "";
    v.checkDialNumber = false;
    EXPECT_EQ(nullptr, RefusedDialupValue(v));
}
