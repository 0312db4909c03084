// A restarted start: the program started with "-restart" waits until the
// instance that restarted it has let go (the restart semaphore's name is
// gone), goes on, and then holds the single-instance lock itself, so that
// a later start is turned away.
#include "app/ProgramFixture.h"

namespace kxtest {
namespace {

TEST_F(ProgramGuiTest, ARestartedStartWaitsThenHoldsTheLock)
{
    ProgramProcess previous(m_Runtime.Path());
    ASSERT_TRUE(StartShown(previous));
    ASSERT_TRUE(previous.WaitForLog("***** N O R M A L *****:0"));
    RestartRequest request(m_Runtime.Path());
    ASSERT_TRUE(request.Ok());

    ProgramProcess restarted(m_Runtime.Path());
    ASSERT_TRUE(restarted.Start({"-apr", "sample", "-restart"}));
    ASSERT_TRUE(restarted.WaitForLog("Application was restarted."));
    EXPECT_EQ(std::string::npos, restarted.Log().find("R E S T A R T")) << "it waits";
    EXPECT_EQ(0, previous.Terminate());
    request.Release();
    // No other instance runs once it has taken the lock after its wait.
    ASSERT_TRUE(restarted.WaitForLog("***** R E S T A R T *****:0")) << restarted.Log();
    ASSERT_TRUE(WaitForTopLevel(c_szProgramWindow, m_Area));

    // It hands over to the restarted instance and ends by itself, leaving
    // that instance's log as it was.
    const std::string log = restarted.Log();
    ProgramProcess later(m_Runtime.Path());
    ASSERT_TRUE(later.Start());
    EXPECT_EQ(0, later.Process().WaitExitCode(std::chrono::milliseconds(15000)))
        << "a later start finds the restarted instance running\n" << later.Output();
    EXPECT_EQ(0u, restarted.Log().find(log)) << restarted.Log();
    EXPECT_EQ(0, restarted.Terminate());
    EXPECT_TRUE(LockFiles(m_Runtime).empty());
}

// SIGTERM while the start waits (here for a restart hand-over): the start
// ends cleanly once the wait is over, without a window, a lock or a crash.
TEST_F(ProgramGuiTest, SigtermDuringTheStartEndsItCleanly)
{
    RestartRequest request(m_Runtime.Path());
    ASSERT_TRUE(request.Ok());
    ProgramProcess program(m_Runtime.Path());
    ASSERT_TRUE(program.Start({"-apr", "sample", "-restart"}));
    ASSERT_TRUE(program.WaitForLog("Application was restarted."));
    program.Process().Signal(SIGTERM);
    request.Release();
    const int code = program.Process().WaitExitCode();
    EXPECT_NE(0, code) << "a start that did not complete";
    EXPECT_NE(-1, code) << "ended by its own exit path, not by the signal";
    EXPECT_NE(std::string::npos, program.Log().find("SIGTERM during the start")) << program.Log();
    EXPECT_EQ(std::string::npos, program.Log().find("ApplicationStartInit"));
    EXPECT_FALSE(FindShownTopLevel(c_szProgramWindow, m_Area));
    EXPECT_TRUE(LockFiles(m_Runtime).empty()) << "left behind";
}

} // namespace
} // namespace kxtest
