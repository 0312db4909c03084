// The preferences the program reads at start, written into its folders
// before it runs: the names from the user's "App" dictionary, and
// "ShowMinimized" (read from the folder "-cache" gives), under a window
// manager that can minimise.
#include "app/ProgramFixture.h"
#include "preferences/AppPreferences.h"
#include "toolkit/core/UTF8.h"

namespace kxtest {
namespace {

TEST_F(ProgramGuiTest, ShownThenMinimisedWhenAskedTo)
{
    WindowManagerScope manager;
    if (!manager.Ok())
        GTEST_SKIP() << manager.Why();
    TempDir cache;
    SetPreference(cache.Path(), "ShowMinimized", true);
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartShown(program, {"-apr", "sample", "-cache", cache.Path()}));
    // About a second later the frame minimises itself, once.
    EXPECT_TRUE(WaitForTopLevel(c_szProgramWindow, m_Area, false)) << program.Log();
    EXPECT_TRUE(program.Process().Running());
    EXPECT_EQ(0, program.Terminate());
}

TEST_F(ProgramGuiTest, StaysShownWithoutThePreference)
{
    WindowManagerScope manager;
    if (!manager.Ok())
        GTEST_SKIP() << manager.Why();
    TempDir cache;
    SetPreference(cache.Path(), "ShowMinimized", false);
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(StartShown(program, {"-apr", "sample", "-cache", cache.Path()}));
    EXPECT_FALSE(WaitForTopLevel(c_szProgramWindow, m_Area, false, std::chrono::milliseconds(2500)));
    EXPECT_EQ(0, program.Terminate());
}

// The display name replaces the product's in the log; the log file keeps
// the executable's name (the logger comes before the preferences).
TEST_F(ProgramGuiTest, DisplayNameFromThePreferences)
{
    ProgramProcess program(m_Runtime.Path());
    SetPreference(program.UserFolder(), "DISPLAYNAME", L"Quorrel Test");
    ASSERT_TRUE(StartShown(program));
    EXPECT_TRUE(program.WaitForLog("ApplicationStartInit : Quorrel Test, 1.2.199.1")) << program.Log();
    EXPECT_EQ(0, program.Terminate());
}

} // namespace
} // namespace kxtest
