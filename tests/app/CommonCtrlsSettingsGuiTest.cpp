// The staged program with the common UI plug-in's setting items, as a user
// meets them outside the settings screen.
#include "app/ProgramFixture.h"

namespace kxtest {
namespace {

// HOME cannot hold the user's preferences (a folder under a plain file):
// the shortcut groups find no end in a store that cannot be opened, and
// the start went on for ever. Now the dashboard shows and the program ends
// cleanly.
TEST_F(ProgramGuiTest, AStartWithAnUnwritableHomeShowsTheDashboard)
{
    ProgramProcess program(m_Runtime.Path());
    const std::string plainFile = program.Tmp().File("not-a-folder");
    WriteFile(plainFile, "x");
    ASSERT_TRUE(program.Start({"-apr", "sample"}, {{"HOME", plainFile + "/home"}}));
    ASSERT_TRUE(WaitForTopLevel(c_szProgramWindow, m_Area)) << program.Log() << "\n" << program.Output();
    ASSERT_TRUE(program.WaitForLog("cannot be opened: no further Tool shortcuts are read")) << program.Log();
    EXPECT_TRUE(program.WaitForLog("cannot be opened: no further Link shortcuts are read")) << program.Log();
    EXPECT_EQ(0, program.Terminate()) << program.Output();
}

} // namespace
} // namespace kxtest
