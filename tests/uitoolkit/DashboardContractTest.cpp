// The dashboard contract: the application controller's listeners, the
// dashboard's modal wait, links opened through the dashboard as an
// argument vector (a recording xdg-open on PATH), and what is refused.
#include "UI/toolkit/controls/AppController.h"
#include "UI/toolkit/controls/OpenUrlOperation.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "support/LogCapture.h"
#include "support/XdgOpenStub.h"
#include "uitoolkit/GalleryFixture.h"
#include "uitoolkit/TestDashboard.h"

#include <wx/timer.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace {

using namespace UIKit;
// Follows the application's closing and its links through the controller, the dashboard and the
// link helpers. The controller tests need no window and use listeners that record or throw; the
// fixture's tests run against a live TestDashboard. A link passes from OpenBrowserUrl to the
// dashboard as a post and is started while GUI events run, so a test must pump before it reads the
// stub's calls. The last test needs the opposite state, with no dashboard installed.
typedef TString<wchar_t> WStr;

// Writes "<name> close" or "<name> stopping" into a list shared by several listeners, so one
// comparison checks who was told and in which order. The list is held by reference and must still
// exist at every dispatch.
class RecordingListener : public AppEvent
{
public:
    RecordingListener(std::vector<std::string>& calls, const std::string& name, bool agree)
        : m_Calls(calls), m_Name(name), m_bAgree(agree)
    {
    }
    bool OnAppRequestClose() override
    {
        m_Calls.push_back(m_Name + " close");
        return m_bAgree;
    }
    void OnAppStopping() override { m_Calls.push_back(m_Name + " stopping"); }

private:
    std::vector<std::string>& m_Calls;
    std::string m_Name;
    bool m_bAgree;
};

TEST(AppControllerTest, CloseRequestsAndStopping)
{
    AppController controller;
    EXPECT_TRUE(controller.DispatchAppRequestClose()) << "no listener refuses";
    std::vector<std::string> calls;
    AppEventPtr first(new RecordingListener(calls, "first", false));
    AppEventPtr second(new RecordingListener(calls, "second", true));
    controller.AddListener(first);
    controller.AddListener(second);
    EXPECT_FALSE(controller.DispatchAppRequestClose());
    EXPECT_EQ(std::vector<std::string>{"first close"}, calls) << "the second is not asked once the first refuses";

    calls.clear();
    // The entries are now first, second, first. Removal takes the front one and leaves second,
    // first, which is the order the dispatch then follows.
    controller.AddListener(first);  // twice now
    controller.RemoveListener(first);
    controller.DispatchAppStopping();
    EXPECT_EQ((std::vector<std::string>{"second stopping", "first stopping"}), calls)
        << "only the first of two entries went";
    controller.RemoveListener(AppEventPtr(new RecordingListener(calls, "stranger", true)));
    calls.clear();
    controller.DispatchAppStopping();
    EXPECT_EQ(2u, calls.size()) << "removing an unknown listener changes nothing";
}

// Throws from both callbacks, with different texts so that the log shows which of them failed.
class ThrowingListener : public AppEvent
{
public:
    bool OnAppRequestClose() override { throw std::runtime_error("close check broke"); }
    void OnAppStopping() override { throw std::runtime_error("stop broke"); }
};

TEST(AppControllerTest, AThrowingListenerIsLogged)
{
    AppController controller;
    std::vector<std::string> calls;
    // Registered ahead of the recording listener, whose entries then prove that the dispatch goes
    // on after the exception.
    controller.AddListener(AppEventPtr(new ThrowingListener));
    controller.AddListener(AppEventPtr(new RecordingListener(calls, "after", true)));
    // A listener that throws counts as agreeing; only a returned false refuses the close.
    EXPECT_TRUE(controller.DispatchAppRequestClose()) << "a broken plug-in does not keep the program open";
    controller.DispatchAppStopping();
    EXPECT_EQ((std::vector<std::string>{"after close", "after stopping"}), calls) << "the others are still told";
    EXPECT_TRUE(kxtest::Log().Contains(L"Failed in OnAppRequestClose : close check broke"));
    EXPECT_TRUE(kxtest::Log().Contains(L"Failed in OnAppStopping : stop broke"));
}

// Gives each test a dashboard of its own inside a SampleGui. The sample must outlive the window,
// which fixes the order in both SetUp and TearDown.
class DashboardGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KX_REQUIRE_GUI();
        m_Sample.reset(new kxtest::SampleGui);
        m_pDashboard = new kxtest::TestDashboard;
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp ended early; without a sample there is no
        // dashboard to destroy.
        if (!m_Sample)
            return;
        // Destroy on a top-level window only schedules the deletion. The weak reference turns null
        // once the window is really gone, and pumping until then keeps the sample from being
        // released under it.
        wxWeakRef<wxWindow> gone(m_pDashboard);
        m_pDashboard->Destroy();
        kxtest::PumpUntil([&] { return !gone; });
        m_Sample.reset();
    }

    std::unique_ptr<kxtest::SampleGui> m_Sample;
    kxtest::TestDashboard* m_pDashboard = nullptr;
};

TEST_F(DashboardGuiTest, TitleAndCloseButton)
{
    EXPECT_EQ(wxTheApp->GetAppDisplayName(), m_pDashboard->GetTitle()) << "the application's name";
    // Masked, because the window may carry further style bits.
    EXPECT_EQ(IDashboard::c_lStyle, m_pDashboard->GetWindowStyleFlag() & IDashboard::c_lStyle);
    EXPECT_FALSE(m_pDashboard->IsClosing());

    Toolkit::smart_ptr<AppController> controller(new AppController);
    controller->ShowCloseButton(false);  // no button: nothing happens
    // The identifier c_nCloseId is what marks this panel as the close button.
    PanelCtrl* close = new PanelCtrl(m_pDashboard, wxSkinFrameBase::c_nCloseId, wxRect(0, 0, 10, 10), 0);
    PanelCtrl* inner = new PanelCtrl(close, wxID_ANY, wxRect(0, 0, 5, 5), 0);
    controller->ShowCloseButton(false);
    EXPECT_FALSE(close->IsShown());
    // IsShown reports a window's own flag, not whether its parent is visible, so it would be false
    // here had the child been hidden separately.
    EXPECT_TRUE(inner->IsShown()) << "not its children";
    controller->ShowCloseButton(true);
    EXPECT_TRUE(close->IsShown());
}

TEST_F(DashboardGuiTest, WaitAndDispatch)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(m_pDashboard->WaitAndDispatch());
    EXPECT_LT(kxtest::ElapsedMs(start), 1000) << "not modal: at once";

    // Modal on the GUI thread: events keep running, among them the one
    // that closes.
    m_pDashboard->ModalStateEnter();
    int ticks = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // Closing waits for the third tick, so the wait can end only if timer events are still
        // delivered during it.
        if (++ticks == 3)
            m_pDashboard->CloseApplication();
    });
    timer.Start(10);
    bool closing = false;
    // The condition returns true whatever the wait gives, so the pump is done after a single
    // WaitAndDispatch, which itself blocks until the close.
    kxtest::PumpUntil([&] {
        closing = m_pDashboard->WaitAndDispatch();
        return true;
    });
    timer.Stop();
    EXPECT_TRUE(closing);
    EXPECT_EQ(3, ticks) << "the loop ran while waiting";
}

TEST_F(DashboardGuiTest, WaitAndDispatchOffTheGuiThread)
{
    m_pDashboard->ModalStateEnter();
    // Only this flag is read while the worker runs. The plain bool closing is written before it
    // and read after the join, so it needs no atomic.
    std::atomic<bool> returned{false};
    bool closing = false;
    std::thread worker([&] {
        closing = m_pDashboard->WaitAndDispatch();
        returned = true;
    });
    EXPECT_FALSE(kxtest::WaitFor([&] { return returned.load(); }, std::chrono::milliseconds(100)))
        << "waits while modal";
    // Leaving the modal state ends the wait as well, but with false, as nobody asked to close.
    m_pDashboard->ModalStateLeave();
    EXPECT_TRUE(kxtest::WaitFor([&] { return returned.load(); }));
    worker.join();
    EXPECT_FALSE(closing);
}

TEST_F(DashboardGuiTest, LinksOpenThroughAnArgumentVector)
{
    kxtest::XdgOpenStub xdg;
    // Spaces, quotes and shell syntax would be split or run if a shell saw them. The second
    // address has no scheme, and none is added to it.
    const WStr urls[] = {L"http://example.com/a b?x=1&y=\"2\"", L"www.example.org/$(touch nope);rm -rf x",
                         L"https://example.net/'quoted'"};
    for (const WStr& url : urls)
        EXPECT_TRUE(Util::OpenBrowserUrl(url));
    // From a pool-like thread too: it only posts.
    std::thread worker([] { EXPECT_TRUE(Util::OpenBrowserUrl(L"http://example.com/thread")); });
    // Joining before any pumping works only because the call does not wait for the GUI thread;
    // otherwise both threads would block here.
    worker.join();
    EXPECT_TRUE(kxtest::PumpUntil([&] { return xdg.Calls().size() == 4; })) << xdg.Calls().size();
    std::vector<std::vector<std::string>> expected;
    for (const WStr& url : urls)
        expected.push_back({Toolkit::UTF8::ToUTF8(url)});
    expected.push_back({"http://example.com/thread"});
    // The programs run side by side: their records may come in any order.
    std::vector<std::vector<std::string>> calls = xdg.Calls();
    std::sort(expected.begin(), expected.end());
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(expected, calls) << "each address is the one argument, as it stands";
}

TEST_F(DashboardGuiTest, UnsafeLinksAreRefused)
{
    kxtest::XdgOpenStub xdg;
    // An empty address, two with a leading dash that a program would read as options, and three
    // with control characters: newline, 0x7f and 0x1b.
    const WStr refused[] = {L"", L"-e", L"--version", L"http://a.b/\nrm", WStr(L"http://a.b/\x7f"),
                            WStr(L"http://a.b/\x1b[1m")};
    for (const WStr& url : refused) {
        // Cleared each round, so that every address has to produce its own refusal line.
        kxtest::Log().Clear();
        EXPECT_FALSE(Util::OpenBrowserUrl(url)) << Toolkit::UTF8::ToUTF8(url);
        EXPECT_TRUE(kxtest::Log().Contains(L"Refused link address")) << Toolkit::UTF8::ToUTF8(url);
    }
    // A queued operation takes the same road.
    Toolkit::smart_ptr<Toolkit::BackgroundOperation> operation(new OpenUrlOperation(L"-x"));
    // Run directly on this thread, without a queue. The zero count after it covers the six
    // addresses above as well.
    operation->DoOperation();
    EXPECT_EQ(0, m_pDashboard->m_nPosted.load()) << "nothing reached the dashboard, so nothing is started";
}

TEST(OpenBrowserUrlTest, NoDashboardRefusesAndLogs)
{
    // A dashboard left by an earlier test would make the link open instead of being refused, so
    // the test stops here if there is one.
    ASSERT_EQ(nullptr, App::m_pDashboard);
    EXPECT_FALSE(Util::OpenBrowserUrl(L"http://example.com/"));
    EXPECT_TRUE(kxtest::Log().Contains(L"No dashboard to open the link"));
    OpenUrlOperation operation(L"http://example.com/");
    operation.DoOperation();  // no crash either way
}

} // namespace
