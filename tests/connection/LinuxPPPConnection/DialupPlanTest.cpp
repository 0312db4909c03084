// The dial-up plan from the sample device database's models.
#include "connection/LinuxPPPConnection/DialupPlan.h"

#include "support/DeviceConfigSupport.h"
#include "device/configuration/DriverManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Connection;

namespace {

class DialupPlanTest : public ::testing::Test
{
protected:
    Devices::ParametersPtr Model(const wchar_t* name)
    {
        Devices::ParametersPtr p = m_Drivers.Find(L"KXTEST", name);
        // An ASSERT would need a function returning void, so a missing model is only recorded here
        // and the tests assert on the returned pointer before they use it.
        EXPECT_TRUE(p) << "model missing from the sample database";
        return p;
    }
    ConnectionProfile Profile(const std::wstring& apn = L"internet")
    {
        ConnectionProfile profile(L"test");
        profile.SetAPN(apn);
        profile.SetUser(L"web");
        profile.SetPassword(L"s\u00e9cret");
        return profile;
    }

    // Members are built in the order of declaration: the sample folder must be in place before the
    // driver manager is built, and it outlives it.
    kxtest::ConfigFolderScope m_Config{kxtest::SampleConfigDir()};
    Devices::DriverManager m_Drivers;
};

} // namespace

TEST_F(DialupPlanTest, TheModelsContextDialNumberAndContextCommand)
{
    // KX-100 carries its context 1 in both the number and the command. KX-PPP has context 3 in the
    // command only, its number being plain "*99#".
    struct Case
    {
        const wchar_t* model;
        unsigned int context;
        const char* number;
        const char* command;
    } cases[] = {
        {L"KX-100", 1, "*99***1#", "AT+CGDCONT=1,\"IP\",\"internet\""},
        {L"KX-PPP", 3, "*99#", "AT+CGDCONT=3,\"IP\",\"internet\""},
    };
    for (const Case& c : cases) {
        Devices::ParametersPtr model = Model(c.model);
        ASSERT_TRUE(model);
        DialupPlan plan;
        ASSERT_TRUE(MakeDialupPlan(*model, Profile(), L"/dev/ttyUSB0", true, plan));
        EXPECT_EQ(c.context, plan.context);
        EXPECT_EQ(c.number, plan.values.dialNumber);
        EXPECT_EQ("/dev/ttyUSB0", plan.port);
        // The wide U+00E9 arrives as the UTF-8 bytes c3 a9. The literal is divided because "\xa9c"
        // would read the c as a further hex digit.
        EXPECT_EQ("s\xc3\xa9" "cret", plan.values.password);
        ASSERT_TRUE(plan.contextCommand);
        EXPECT_EQ(c.command, plan.contextCommand->text);
    }
}

TEST_F(DialupPlanTest, AModelWithoutContextCommandEndsThePlanForPppButNotForWvdial)
{
    Devices::ParametersPtr model = Model(L"KX-PPP-NOCTX");
    ASSERT_TRUE(model);
    kxtest::Log().Clear();
    DialupPlan plan;
    EXPECT_FALSE(MakeDialupPlan(*model, Profile(), L"/dev/ttyUSB0", true, plan));
    EXPECT_TRUE(kxtest::Log().Contains(L"No CGDCONT_S command in the model"));
    DialupPlan wvdial;
    // With false the same model gives a plan, only without a context command.
    EXPECT_TRUE(MakeDialupPlan(*model, Profile(), L"/dev/ttyUSB0", false, wvdial));
    EXPECT_FALSE(wvdial.contextCommand);
}

TEST_F(DialupPlanTest, ARefusedProfileValueEndsThePlanBeforeAnyCommandIsMade)
{
    Devices::ParametersPtr model = Model(L"KX-100");
    ASSERT_TRUE(model);
    kxtest::Log().Clear();
    DialupPlan plan;
    // Inside the quoted AT parameter this APN would close the quotes and, after the line end,
    // begin a second command.
    EXPECT_FALSE(MakeDialupPlan(*model, Profile(L"internet\",\"x\"\r\nATH"), L"/dev/ttyUSB0", true, plan));
    EXPECT_FALSE(plan.contextCommand);
    EXPECT_TRUE(kxtest::Log().Contains(L"Refused connection value: APN"));
    // The log names the refused field but does not repeat its value.
    EXPECT_FALSE(kxtest::Log().Contains(L"ATH"));
}
