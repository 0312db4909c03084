// The event dispatcher: copies of an event queued to each registered
// handler from any thread, processed on the GUI thread by the event loop.
#include "UI/toolkit/controls/EventDispatcher.h"
#include "support/Wait.h"
#include "support/WxGui.h"

#include <atomic>
#include <thread>

namespace {

using UIKit::EventDispatcher;

wxDEFINE_EVENT(c_Type, wxCommandEvent);

// A handler that records the events it processes and the thread.
class Recorder : public wxEvtHandler
{
public:
    Recorder() { Bind(c_Type, &Recorder::OnEvent, this); }
    void OnEvent(wxCommandEvent& event)
    {
        m_Ints.push_back(event.GetInt());
        m_Strings.push_back(event.GetString());
        m_bOnGuiThread = m_bOnGuiThread && wxIsMainThread();
    }
    std::vector<int> m_Ints;
    std::vector<wxString> m_Strings;
    bool m_bOnGuiThread = true;
};

wxCommandEvent Event(int value, const wxString& text = wxString())
{
    wxCommandEvent event(c_Type, -1);
    event.SetInt(value);
    event.SetString(text);
    return event;
}

TEST(EventDispatcherGuiTest, OneCopyPerHandler)
{
    KX_REQUIRE_GUI();
    EventDispatcher dispatcher;
    wxCommandEvent nobody = Event(0);
    dispatcher.DispatchEvent(nobody);  // no listener: nothing
    Recorder a, b, stranger;
    dispatcher.AddListener(&a);
    dispatcher.AddListener(&a);
    dispatcher.AddListener(&b);
    dispatcher.AddListener(nullptr);  // skipped when dispatching
    dispatcher.RemoveListener(&stranger);
    wxCommandEvent event = Event(7, "text");
    dispatcher.DispatchEvent(event);
    event.SetInt(8);  // the caller keeps its event; the copies were made
    ASSERT_TRUE(kxtest::PumpUntil([&] { return a.m_Ints.size() == 1 && b.m_Ints.size() == 1; }));
    EXPECT_EQ(std::vector<int>{7}, a.m_Ints) << "added twice, one copy";
    EXPECT_EQ(wxString("text"), b.m_Strings[0]);
    EXPECT_TRUE(stranger.m_Ints.empty());
}

TEST(EventDispatcherGuiTest, FromAWorkerThreadInOrderOnTheGuiThread)
{
    KX_REQUIRE_GUI();
    EventDispatcher dispatcher;
    Recorder handler;
    dispatcher.AddListener(&handler);
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            wxCommandEvent event = Event(i);
            dispatcher.DispatchEvent(event);
        }
        returned = true;
    });
    worker.join();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(handler.m_Ints.empty()) << "nothing runs before the loop does";
    ASSERT_TRUE(kxtest::PumpUntil([&] { return handler.m_Ints.size() == 100; }));
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(i, handler.m_Ints[i]);
    EXPECT_TRUE(handler.m_bOnGuiThread);
}

TEST(EventDispatcherGuiTest, ARemovedHandlerGetsNoFurtherCopy)
{
    KX_REQUIRE_GUI();
    EventDispatcher dispatcher;
    Recorder kept, removed;
    dispatcher.AddListener(&kept);
    dispatcher.AddListener(&removed);
    // The sender stops after a known count: the loop's pending-event pass
    // runs as long as some handler has events, so an endless sender would
    // keep the GUI thread in it for ever.
    const int before = 50, after = 200;
    std::atomic<bool> gone{false};
    std::atomic<int> sent{0};
    std::thread worker([&] {
        for (int i = 0; i < before + after; ++i) {
            if (i == before && !kxtest::WaitFor([&] { return gone.load(); }))
                break;
            wxCommandEvent event = Event(i);
            dispatcher.DispatchEvent(event);
            ++sent;
        }
    });
    const bool halfway = kxtest::WaitFor([&] { return sent == before; });
    dispatcher.RemoveListener(&removed);
    gone = true;
    // Whatever was queued to it before the removal is ahead of this marker.
    wxCommandEvent marker = Event(-1);
    removed.AddPendingEvent(marker);
    const bool marked = kxtest::PumpUntil([&] { return !removed.m_Ints.empty() && removed.m_Ints.back() == -1; });
    worker.join();
    ASSERT_TRUE(halfway);
    ASSERT_TRUE(marked);
    ASSERT_EQ(before + after, sent.load());
    ASSERT_TRUE(kxtest::PumpUntil([&] { return kept.m_Ints.size() == static_cast<size_t>(before + after); }));
    EXPECT_EQ(static_cast<size_t>(before + 1), removed.m_Ints.size()) << "its copies before the removal and the marker";
}

} // namespace
