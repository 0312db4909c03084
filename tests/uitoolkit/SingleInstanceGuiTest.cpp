// Single-instance activation between two real processes of a small program
// on the test display, over the toolkit's real IPC channel: the second start
// raises the first one's window above another window (X stacking order) and
// exits without a window of its own. Also the activation handler's own
// rules in this process.
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/app/IPC.h"
#include "support/ChildProcess.h"
#include "support/SystemTestEnvironment.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "support/WxGui.h"

#include <wx/frame.h>

namespace {

bool Reported(const std::string& status, const std::string& line)
{
    return kxtest::ReadFile(status).find(line + "\n") != std::string::npos;
}

class SingleInstanceGuiTest : public ::testing::Test
{
protected:
    // The display first: the environment below gives the processes a
    // temporary folder of their own (lock file and channel).
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        m_pEnv.reset(new kxtest::SystemTestEnvironment);
        m_strStatus = Tmp().File("first.status");
        m_strSecondStatus = Tmp().File("second.status");
    }
    const kxtest::TempDir& Tmp() const { return m_pEnv->Tmp(); }

    // The first instance, listening (and, unless minimised, on top of the
    // root window's stack: with a window manager it sits in a frame).
    bool StartFirst(kxtest::ChildProcess& first, bool iconize = false)
    {
        std::vector<std::string> argv = {KX_SINGLE_INSTANCE_PROGRAM, m_strStatus, "KX first"};
        if (iconize)
            argv.push_back("--iconize");
        return first.Start(argv, {}, Tmp().File("first.out"), true) &&
               kxtest::WaitFor([&] { return Reported(m_strStatus, "served=1"); }) &&
               (iconize || kxtest::WaitFor([&] { return kxtest::StackLevel("KX first") >= 0; }));
    }
    int StartSecond()
    {
        kxtest::ChildProcess second;
        if (!second.Start({KX_SINGLE_INSTANCE_PROGRAM, m_strSecondStatus, "KX second"}, {},
                          Tmp().File("second.out")))
            return -1;
        return second.WaitExitCode();
    }

    std::unique_ptr<kxtest::SystemTestEnvironment> m_pEnv;
    std::string m_strStatus;
    std::string m_strSecondStatus;
};

TEST_F(SingleInstanceGuiTest, SecondStartRaisesTheRunningWindowAndExits)
{
    kxtest::ChildProcess first;
    ASSERT_TRUE(StartFirst(first)) << kxtest::ReadFile(Tmp().File("first.out"));
    wxFrame* cover = new wxFrame(nullptr, wxID_ANY, "KX cover", wxPoint(10, 10), wxSize(300, 200));
    cover->Show();
    ASSERT_TRUE(kxtest::PumpUntil([&] { return kxtest::StackLevel("KX cover") > kxtest::StackLevel("KX first"); }));

    EXPECT_EQ(3, StartSecond()) << kxtest::ReadFile(Tmp().File("second.out"));
    EXPECT_TRUE(Reported(m_strSecondStatus, "second sent=1"));
    EXPECT_TRUE(kxtest::PumpUntil([&] { return kxtest::StackLevel("KX first") > kxtest::StackLevel("KX cover"); }))
        << "the running window was not raised";
    EXPECT_EQ(-1, kxtest::StackLevel("KX second")) << "the second start showed a window";

    cover->Destroy();
    first.CloseStdin();
    EXPECT_EQ(0, first.WaitExitCode());
}

// With a window manager, a minimised running window is restored by the
// second start (raising alone would leave it minimised).
TEST_F(SingleInstanceGuiTest, SecondStartRestoresAMinimisedWindow)
{
    kxtest::WindowManagerScope manager;
    if (!manager.Ok())
        GTEST_SKIP() << manager.Why();
    kxtest::ChildProcess first;
    ASSERT_TRUE(StartFirst(first, true)) << kxtest::ReadFile(Tmp().File("first.out"));
    ASSERT_TRUE(kxtest::WaitFor([&] { return Reported(m_strStatus, "iconized=1"); })) << kxtest::ReadFile(m_strStatus);

    EXPECT_EQ(3, StartSecond());
    EXPECT_TRUE(kxtest::WaitFor([&] { return Reported(m_strStatus, "raised"); }));
    EXPECT_TRUE(kxtest::WaitFor([&] { return Reported(m_strStatus, "iconized=0"); })) << kxtest::ReadFile(m_strStatus);

    first.CloseStdin();
    EXPECT_EQ(0, first.WaitExitCode());
}

// Only the exact command, and only with a window to raise; a minimised
// window is restored as well. (The test display has no window manager, so
// the minimised state is the frame's own, as wxWidgets reports it.)
TEST_F(SingleInstanceGuiTest, OnlyTheExactCommandRaisesTheTopWindow)
{
    struct RaiseCounter : wxFrame
    {
        RaiseCounter() : wxFrame(nullptr, wxID_ANY, "KX counter") {}
        void Raise() override { events.push_back(iconized ? "raise while minimised" : "raise"); }
        void Iconize(bool iconize) override
        {
            events.push_back(iconize ? "minimise" : "restore");
            iconized = iconize;
        }
        bool IsIconized() const override { return iconized; }
        std::vector<std::string> events;
        bool iconized = false;
    };
    UIKit::IPCActivateAppConnection handler;
    wxApp* const savedApp = UIKit::App::m_wxApp;
    UIKit::App::m_wxApp = nullptr;
    handler.OnExecute(L"IPC_ACTIVATE");  // no application object yet
    UIKit::App::m_wxApp = wxTheApp;
    wxWindow* const savedTop = wxTheApp->GetTopWindow();
    RaiseCounter* frame = new RaiseCounter;
    wxTheApp->SetTopWindow(frame);
    for (const wchar_t* other : {L"ipc_activate", L"IPC_ACTIVATE ", L"", L"IPC_ACTIVAT"})
        handler.OnExecute(other);
    EXPECT_TRUE(frame->events.empty());
    handler.OnExecute(L"IPC_ACTIVATE");
    EXPECT_EQ(std::vector<std::string>{"raise"}, frame->events);

    frame->events.clear();
    frame->iconized = true;
    handler.OnExecute(L"IPC_ACTIVATE");
    EXPECT_EQ((std::vector<std::string>{"restore", "raise"}), frame->events) << "a minimised window stays minimised";
    wxTheApp->SetTopWindow(savedTop);
    frame->Destroy();
    UIKit::App::m_wxApp = savedApp;
}

} // namespace
