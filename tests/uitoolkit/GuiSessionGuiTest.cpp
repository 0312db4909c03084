// The GUI tests' own session: a test process ends when its test ends,
// whatever wxWidgets logged on the way; the windows a test leaves are off
// the screen when it ends.
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/WxGui.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/log.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>

TEST(GuiSessionGuiTest, AnErrorLoggedThroughWxWidgetsDoesNotHoldTheExit)
{
    KX_REQUIRE_GUI();
    if (std::getenv("KX_GUI_SESSION_EXIT_CHILD")) {
        // As the program's logger leaves it when it went: no log target, so
        // wxWidgets makes its own on the next message.
        delete wxLog::SetActiveTarget(nullptr);
        wxLogError("an error logged while no logger listens");
        // As a failed test ends: the exit handlers close the session.
        std::exit(3);
    }
    char self[PATH_MAX] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    kxtest::TempDir dir;
    const std::string output = dir.Path() + "/child.txt";
    kxtest::ChildProcess child;
    ASSERT_TRUE(child.Start({self, "--gtest_filter=GuiSessionGuiTest.AnErrorLoggedThroughWxWidgetsDoesNotHoldTheExit"},
                            {{"KX_GUI_SESSION_EXIT_CHILD", "1"},
                             {kxtest::GuiSession::c_szSharedDisplay, kxtest::GuiSession::Get().Display()}},
                            output));
    EXPECT_EQ(3, child.WaitExitCode(std::chrono::seconds(60))) << kxtest::ReadFile(output);
    EXPECT_NE(std::string::npos, kxtest::ReadFile(output).find("an error logged while no logger listens"));
}

// The last shown window of a test, as a test leaves it: once the test ended
// the X server no longer shows it, before this process's loop runs again
// (the next test may first start a program whose window it would cover).
TEST(GuiSessionGuiTest, AWindowATestLeavesIsOffTheScreenWhenItEnds)
{
    KX_REQUIRE_GUI();
    const char* const title = "left shown by its test";
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, title, wxPoint(20, 20), wxSize(200, 100));
    frame->Show();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return kxtest::StackLevel(title) >= 0; })) << "the window never showed";
    kxtest::CloseTestWindows();
    EXPECT_EQ(-1, kxtest::StackLevel(title));
    EXPECT_TRUE(wxTopLevelWindows.empty());
}
