// Screens with their worker on the gallery: the progress shown while the
// query runs, started and finished events in pairs, no new query while one
// runs, destruction idle and during a query; OK, Cancel, add, delete and
// edit reaching the delegate and data source handed down to the list.
#include "UI/toolkit/navigation/ScreenCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "support/Gate.h"
#include "support/LogCapture.h"
#include "support/Wait.h"
#include "uitoolkit/ListFixture.h"

#include <atomic>

namespace {

using namespace UIKit;
using namespace std::chrono_literals;
using kxtest::list::Rows;

// A screen whose query waits at the test's gate. It does not stop its
// worker itself: the screen part must.
class QueryScreen : public ScreenCtrl
{
public:
    QueryScreen(wxWindow* parent, int id, const wxRect& bounds) : ScreenCtrl(parent, id, bounds, s_bUsesWorker) {}
    ~QueryScreen() override
    {
        if (s_pOpenOnDestroy)
            s_pOpenOnDestroy->Open();
    }
    void OnDoWork() override
    {
        s_pGate->Pass();
        ++s_nPieces;
    }
    // Events the worker posts, seen as it posts them (on its thread).
    void QueueEvent(wxEvent* event) override
    {
        if (event->GetEventType() == WorkerCtrl::EVT_WORKER_THREAD_FINISHED) {
            ++s_nFinishedPosted;
            if (IsWorkerBusy())
                ++s_nFinishedWhileBusy;
        }
        ScreenCtrl::QueueEvent(event);
    }

    static devtest::Gate* s_pGate;
    static devtest::Gate* s_pOpenOnDestroy;
    static std::atomic<int> s_nPieces;
    static std::atomic<int> s_nFinishedPosted;
    static std::atomic<int> s_nFinishedWhileBusy;
    static bool s_bUsesWorker;
};
devtest::Gate* QueryScreen::s_pGate = nullptr;
devtest::Gate* QueryScreen::s_pOpenOnDestroy = nullptr;
std::atomic<int> QueryScreen::s_nPieces{0};
std::atomic<int> QueryScreen::s_nFinishedPosted{0};
std::atomic<int> QueryScreen::s_nFinishedWhileBusy{0};
bool QueryScreen::s_bUsesWorker = true;

class QueryScreenGenerator : public ControlGenerator<ScreenDescriptor, QueryScreen>
{
};

const char* const c_szScreen = R"(<Control class="Test::QueryScreen" name="Query" bounds="12,228,260,120">
  <Control class="UIKit::PanelCtrl" name="ProgressPanel" bounds="0,0,100,20" visible="no">
    <Control class="UIKit::PanelCtrl" name="Spinner" bounds="0,0,10,10" visible="no"/>
  </Control>
  <Control class="UIKit::ListCtrl" name="List" bounds="0,20,190,60"/>
  <Control class="UIKit::PanelCtrl" name="View" bounds="0,80,100,20"/>
  <Control class="UIKit::ButtonCtrl" name="Ok" bounds="200,0,30,20" id="ID_OK"><Enabled>gallery/tool_enabled.png</Enabled></Control>
  <Control class="UIKit::ButtonCtrl" name="Cancel" bounds="200,30,30,20" id="ID_CANCEL"><Enabled>gallery/tool_enabled.png</Enabled></Control>
  <Control class="UIKit::ButtonCtrl" name="Edit" bounds="200,60,30,20" id="ID_EDIT"><Enabled>gallery/tool_enabled.png</Enabled></Control>
  <Control class="UIKit::ButtonCtrl" name="Add" bounds="230,0,30,20" id="ID_ADD"><Enabled>gallery/tool_enabled.png</Enabled></Control>
  <Control class="UIKit::ButtonCtrl" name="Delete" bounds="230,30,30,20" id="ID_DELETE"><Enabled>gallery/tool_enabled.png</Enabled></Control>
</Control>)";

class ScreenWorkerGuiTest : public kxtest::ListGuiFixture
{
protected:
    void SetUp() override
    {
        kxtest::ListGuiFixture::SetUp();
        if (!m_pFrame)
            return;
        m_Sample->Factory().AddGenerator(L"Test::QueryScreen", CtrlFactoryGeneratorPtr(new QueryScreenGenerator));
        QueryScreen::s_pGate = &m_Gate;
        QueryScreen::s_pOpenOnDestroy = nullptr;
        QueryScreen::s_nPieces = 0;
        QueryScreen::s_nFinishedPosted = 0;
        QueryScreen::s_nFinishedWhileBusy = 0;
        QueryScreen::s_bUsesWorker = true;
    }
    void TearDown() override
    {
        // No query may wait on a gate that goes with the test.
        m_Gate.Open();
        kxtest::ListGuiFixture::TearDown();
    }

    QueryScreen* MakeScreen()
    {
        QueryScreen* screen = kxtest::Build<QueryScreen>(c_szScreen, m_pFrame);
        EXPECT_TRUE(screen);
        if (screen)
            screen->Show(true);
        return screen;
    }
    bool Shown(QueryScreen* screen, const wchar_t* name) { return screen->FindWindow(name)->IsShown(); }
    bool Enabled(QueryScreen* screen, int id) { return screen->FindWindow(id)->IsEnabled(); }

    devtest::Gate m_Gate;
};

TEST_F(ScreenWorkerGuiTest, TheProgressShowsWhileTheQueryRuns)
{
    QueryScreen* screen = MakeScreen();
    ASSERT_TRUE(screen);
    kxtest::EventCount started(screen, WorkerCtrl::EVT_WORKER_THREAD_STARTED);
    kxtest::EventCount finished(screen, WorkerCtrl::EVT_WORKER_THREAD_FINISHED);
    m_Gate.Close();
    screen->ScreenSlideEnter();
    // At once, before the thread says anything.
    EXPECT_TRUE(Shown(screen, L"ProgressPanel"));
    EXPECT_TRUE(Shown(screen, L"Spinner")) << "the panel's children too";
    EXPECT_FALSE(Shown(screen, L"List"));
    EXPECT_FALSE(Shown(screen, L"View"));
    EXPECT_FALSE(Enabled(screen, ScreenCtrl::c_nOkId));
    EXPECT_FALSE(Enabled(screen, ScreenCtrl::c_nCancelId));
    EXPECT_FALSE(Enabled(screen, ScreenCtrl::c_nEditId));
    ASSERT_TRUE(m_Gate.WaitSomeoneWaits());
    EXPECT_TRUE(screen->IsWorkerBusy());
    // Back to the screen while its query runs: no second query.
    screen->ScreenSlideEnter();
    ASSERT_TRUE(started.WaitFor(1));

    m_Gate.Open();
    ASSERT_TRUE(finished.WaitFor(1));
    EXPECT_EQ(1, QueryScreen::s_nPieces);
    EXPECT_FALSE(Shown(screen, L"ProgressPanel"));
    EXPECT_FALSE(Shown(screen, L"Spinner"));
    EXPECT_TRUE(Shown(screen, L"List"));
    EXPECT_TRUE(Shown(screen, L"View"));
    EXPECT_TRUE(Enabled(screen, ScreenCtrl::c_nOkId));
    EXPECT_TRUE(Enabled(screen, ScreenCtrl::c_nCancelId));
    EXPECT_FALSE(Enabled(screen, ScreenCtrl::c_nEditId)) << "the screen enables edit itself";

    // Each slide runs one query, its events in pairs.
    screen->ScreenSlideEnter();
    ASSERT_TRUE(finished.WaitFor(2));
    kxtest::Settle();
    EXPECT_EQ(2, QueryScreen::s_nPieces);
    EXPECT_EQ(2, started.Count());
    EXPECT_EQ(2, finished.Count());
    // The worker was idle when it told the screen of each end: sliding in
    // again once the end is handled starts the next query.
    EXPECT_EQ(2, QueryScreen::s_nFinishedPosted);
    EXPECT_EQ(0, QueryScreen::s_nFinishedWhileBusy);

    // An idle worker screen goes at once.
    const auto start = std::chrono::steady_clock::now();
    delete screen;
    EXPECT_LT(kxtest::ElapsedMs(start), 1000);
}

TEST_F(ScreenWorkerGuiTest, AScreenWithoutWorkerShowsNoProgress)
{
    QueryScreen::s_bUsesWorker = false;
    QueryScreen* screen = MakeScreen();
    ASSERT_TRUE(screen);
    screen->ScreenSlideEnter();
    kxtest::RunLoopFor(50);
    EXPECT_FALSE(Shown(screen, L"ProgressPanel"));
    EXPECT_TRUE(Shown(screen, L"List"));
    EXPECT_TRUE(Enabled(screen, ScreenCtrl::c_nOkId));
    EXPECT_TRUE(Enabled(screen, ScreenCtrl::c_nEditId));
    EXPECT_EQ(0, QueryScreen::s_nPieces);
}

TEST_F(ScreenWorkerGuiTest, AScreenDestroyedDuringItsQueryStopsItsWorkerFirst)
{
    QueryScreen* screen = MakeScreen();
    ASSERT_TRUE(screen);
    kxtest::Log().Clear();
    m_Gate.Close();
    screen->ScreenSlideEnter();
    ASSERT_TRUE(m_Gate.WaitSomeoneWaits());
    // The derived part goes first and lets the query end; the screen part
    // then waits for it, before its own parts go.
    QueryScreen::s_pOpenOnDestroy = &m_Gate;
    {
        kxtest::Watchdog watchdog(20s, "destroying a screen during its query");
        delete screen;
    }
    EXPECT_EQ(1, QueryScreen::s_nPieces);
    EXPECT_FALSE(kxtest::Log().Contains(L"still running")) << kxtest::Log().Text();
    kxtest::Settle();
}

// Counts what the screen hands its delegate and data source.
class Behind : public ListCtrlDelegate
{
public:
    void doFlush() override { ++flushes; }
    void doRollback() override { ++rollbacks; }
    int flushes = 0;
    int rollbacks = 0;
};
class BehindRows : public Rows
{
public:
    BehindRows() : Rows(L"UIKit::ListItemCtrl", 3) {}
    void doAddItem() override { ++adds; }
    void doDeleteItemFromRowIndex(unsigned int row) override { deleted.push_back(row); }
    void doEditItemFromRowIndex(unsigned int row) override { edited.push_back(row); }
    int adds = 0;
    std::vector<unsigned int> deleted;
    std::vector<unsigned int> edited;
};

TEST_F(ScreenWorkerGuiTest, CommandsReachTheDelegateAndDataSourceHandedDown)
{
    QueryScreen::s_bUsesWorker = false;
    QueryScreen* screen = MakeScreen();
    ASSERT_TRUE(screen);
    ListCtrl* list = Util::FindControl<ListCtrl>(screen, L"List", true);
    ASSERT_TRUE(list);
    Behind delegate;
    BehindRows rows;
    screen->SetDelegate(&delegate);
    screen->SetDataSource(&rows);
    EXPECT_EQ(&delegate, screen->GetDelegate());
    EXPECT_EQ(&delegate, list->GetListDelegate()) << "handed down";
    EXPECT_EQ(3u, list->GetItems().size()) << "the list filled itself";

    auto click = [&](int id, int integer) {
        wxCommandEvent event(wxEVT_COMMAND_BUTTON_CLICKED, id);
        event.SetInt(integer);
        screen->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
    };
    click(ScreenCtrl::c_nOkId, -1);
    click(ScreenCtrl::c_nCancelId, -1);
    click(ScreenCtrl::c_nAddId, -1);
    click(ScreenCtrl::c_nDeleteId, 2);
    click(ScreenCtrl::c_nEditId, 1);
    EXPECT_EQ(1, delegate.flushes);
    EXPECT_EQ(1, delegate.rollbacks);
    EXPECT_EQ(1, rows.adds);
    EXPECT_EQ((std::vector<unsigned int>{2}), rows.deleted);
    EXPECT_EQ((std::vector<unsigned int>{1}), rows.edited);

    // Enter presses OK; Escape does nothing while Cancel is hidden.
    wxCommandEvent enter(PanelCtrl::EVT_KEYPRESSED_ENTER, -1);
    screen->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(2, delegate.flushes);
    screen->FindWindow(ScreenCtrl::c_nCancelId)->Show(false);
    wxCommandEvent escape(PanelCtrl::EVT_KEYPRESSED_ESC, -1);
    screen->GetEventHandler()->ProcessEvent(escape);
    EXPECT_EQ(1, delegate.rollbacks);
    screen->FindWindow(ScreenCtrl::c_nCancelId)->Show(true);
    screen->GetEventHandler()->ProcessEvent(escape);
    EXPECT_EQ(2, delegate.rollbacks);

    // Back to its own: the list too.
    screen->SetDelegate(nullptr);
    screen->SetDataSource(nullptr);
    EXPECT_EQ(static_cast<IDelegate*>(screen), screen->GetDelegate());
    EXPECT_EQ(static_cast<ListCtrlDelegate*>(list), list->GetListDelegate());
    EXPECT_TRUE(screen->VirtualDataSource());
    delete screen;
}

} // namespace
