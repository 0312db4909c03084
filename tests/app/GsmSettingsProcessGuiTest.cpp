// The GSM settings plug-in in the staged program: the core bundle loads
// it; a scripted modem with a roaming SIM of 262-01 plugged through the
// real discovery path puts its operator in the device area, drawn in the
// roaming colour (checked on the screen's pixels), and the operator's best
// profile becomes the user's stored profile (read with sqlite3).
#include "app/ModemProgramFixture.h"

#include "support/SqliteCli.h"

#include <unistd.h>

namespace kxtest {
namespace {

class GsmSettingsProcessGuiTest : public ModemProgramGuiTest
{
};

TEST_F(GsmSettingsProcessGuiTest, ThePluggedModemsOperatorAndItsDefaultProfile)
{
    GuiSession::Get().ShareDisplay();
    if (!InsideNamespace())
        return;
    Sandbox box("cdc-acm-modem");
    ScriptedModem modem;
    modem.WithState([](ModemState& st) {
        st.imsi = "262011234567890";
        st.operatorNumeric = "26201";
        st.cregStatus = 5;
        st.cgregStatus = 5;
    });
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartThenPlug(program, box, modem));
    EXPECT_TRUE(program.WaitForLog("named 'gsmsettings'")) << program.Log();
    EXPECT_TRUE(ShowsInArea(c_OperatorLabel, c_Roaming, 24)) << "the operator, roaming\n" << program.Log();
    const std::string profiles = program.UserFolder() + "/User Profiles.kxf";
    // Read once the program has made its table (sqlite3 would make the
    // file, and fail on a missing table).
    EXPECT_TRUE(WaitFor(
        [&] {
            return ::access(profiles.c_str(), R_OK) == 0 &&
                   SqliteQuery(profiles, "SELECT name FROM sqlite_master;").find("UserProfiles") != std::string::npos &&
                   SqliteQuery(profiles, "SELECT Name FROM UserProfiles;").find("Kx Internet") != std::string::npos;
        },
        std::chrono::milliseconds(20000)))
        << "the operator's best profile stored\n" << program.Log();
    EXPECT_EQ(0, program.Terminate());
}

} // namespace
} // namespace kxtest
