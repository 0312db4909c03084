// One check for every listener list of the system: listeners that add,
// remove or destroy listeners during a notification, nested notifications,
// the at-most-once rule, insertion order, the release of listeners with the
// sender, and a removal from another thread waiting for a pass to end.
//
// A library's test fills in how to make its sender and a listener, and how
// to send the notification under test, then calls Run():
//
//   kxtest::ListenerListCheck<Sender, SenderEvent> check;
//   check.makeSender = [] { return std::make_unique<Sender>(); };
//   check.makeListener = [](std::function<void()> onCall) {
//       return SenderEvent::Ptr(new CallingListener(onCall)); };
//   check.send = [](Sender& s) { s.SendSomething(); };
//   check.Run();
#pragma once

#include "toolkit/core/SmartPtr.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kxtest {

// Run() plays ten scenarios, and each one builds its own Record, sender and listeners, so that one
// failure leaves nothing behind for the next. A scenario reads the order of callbacks from
// Record::calls and the end of a listener from Record::destroyed. The Record is declared before
// the sender in each scenario: locals are destroyed in reverse order, so listeners that go with
// the sender can still write into it.
template <class Sender, class Listener>
class ListenerListCheck
{
public:
    typedef Toolkit::smart_ptr<Listener, Toolkit::smart_ptr_policy> ListenerPtr;

    // A fresh sender for each scenario.
    std::function<std::unique_ptr<Sender>()> makeSender;
    // A listener whose callback for the notification under test calls
    // `onCall` (and does nothing else that is observable).
    std::function<ListenerPtr(std::function<void()> onCall)> makeListener;
    // One notification pass on the sender.
    std::function<void(Sender&)> send;
    // Registration; AddListener and RemoveListener of the sender when left
    // empty.
    std::function<void(Sender&, ListenerPtr)> add;
    std::function<void(Sender&, ListenerPtr)> remove;

    // makeSender, makeListener and send have no default; an empty one throws
    // std::bad_function_call in the first scenario. The checks inside the scenarios are mostly
    // EXPECT, so one that fails is reported and the others still run.
    void Run()
    {
        if (!add)
            add = [](Sender& s, ListenerPtr l) { s.AddListener(l); };
        if (!remove)
            remove = [](Sender& s, ListenerPtr l) { s.RemoveListener(l); };
        InsertionOrder();
        AddedOnceOnly();
        RemovingAStrangerChangesNothing();
        AddedDuringAPassIsCalledInThatPass();
        RemovesItselfDuringAPass();
        RemovesALaterListenerDuringAPass();
        RemovesAnEarlierListenerDuringAPass();
        NestedPass();
        SenderReleasesItsListeners();
        RemovalFromAnotherThreadWaitsForThePass();
    }

private:
    // What the listeners of one scenario did, in order. Both lists hold names as given to Make(),
    // so a name must be unique within a scenario.
    struct Record
    {
        std::vector<std::string> calls;
        std::vector<std::string> destroyed;
        bool Destroyed(const std::string& name) const
        {
            for (const auto& d : destroyed)
                if (d == name)
                    return true;
            return false;
        }
    };

    // Action attached to a listener that notes its name once the listener has been released. It
    // keeps a plain pointer, so the Record must outlive the listener.
    struct DestroyRecorder : Toolkit::smart_ptr_custom_action
    {
        DestroyRecorder(Record* r, std::string n) : record(r), name(std::move(n)) {}
        void AfterRelease() override { record->destroyed.push_back(name); }
        Record* record;
        std::string name;
    };

    // Builds a listener that notes its name and then runs `extra`. The name goes in first, so
    // whatever `extra` triggers, such as a nested pass, shows up after it in the calls. The
    // reference counts checked below also need makeListener to keep no reference of its own.
    ListenerPtr Make(Record& record, const std::string& name, std::function<void()> extra = {})
    {
        Record* r = &record;
        ListenerPtr l = makeListener([r, name, extra] {
            r->calls.push_back(name);
            if (extra)
                extra();
        });
        l.AddCustomAction(new DestroyRecorder(r, name));
        return l;
    }

    typedef std::vector<std::string> Calls;

    void InsertionOrder()
    {
        SCOPED_TRACE("insertion order");
        Record r;
        auto s = makeSender();
        add(*s, Make(r, "a"));
        add(*s, Make(r, "b"));
        add(*s, Make(r, "c"));
        send(*s);
        // The second pass shows that a pass neither consumes nor reorders the list.
        send(*s);
        EXPECT_EQ((Calls{"a", "b", "c", "a", "b", "c"}), r.calls);
        s.reset();
        // The pointers from Make() were temporaries, so the list held the last references and all
        // three listeners must go with the sender.
        EXPECT_EQ(3u, r.destroyed.size());
    }

    void AddedOnceOnly()
    {
        SCOPED_TRACE("the same listener added twice");
        Record r;
        auto s = makeSender();
        ListenerPtr a = Make(r, "a");
        // A second smart pointer to the same object: the list has to recognise a duplicate by the
        // object and not by the pointer instance.
        ListenerPtr copy(a);
        add(*s, a);
        add(*s, copy);
        EXPECT_EQ(3, a.GetRefCount()); // a, copy and one list entry
        send(*s);
        EXPECT_EQ((Calls{"a"}), r.calls);
        remove(*s, a);
        // One removal must undo both additions. A list with two entries would still hold one here,
        // giving 3, and would call the listener again below.
        EXPECT_EQ(2, a.GetRefCount());
        send(*s);
        EXPECT_EQ((Calls{"a"}), r.calls);
    }

    void RemovingAStrangerChangesNothing()
    {
        SCOPED_TRACE("removing a listener that is not registered");
        Record r;
        auto s = makeSender();
        add(*s, Make(r, "a"));
        ListenerPtr stranger = Make(r, "x");
        remove(*s, stranger);
        // The unsuccessful removal must neither keep a reference nor drop one too many; the local
        // pointer is the single owner left.
        EXPECT_EQ(1, stranger.GetRefCount());
        send(*s);
        EXPECT_EQ((Calls{"a"}), r.calls);
    }

    void AddedDuringAPassIsCalledInThatPass()
    {
        SCOPED_TRACE("a listener added during a pass");
        Record r;
        auto s = makeSender();
        Sender* sender = s.get();
        // The callback runs in both passes, and the flag limits the addition to the first.
        bool added = false;
        ListenerPtr d = Make(r, "d");
        add(*s, Make(r, "a", [&] {
                if (!added) {
                    added = true;
                    add(*sender, d);
                }
            }));
        add(*s, Make(r, "b"));
        send(*s);
        // d is appended behind b while a is being called, so the running pass has to look at the
        // list's current end and not at the length it had at the start.
        EXPECT_EQ((Calls{"a", "b", "d"}), r.calls);
        r.calls.clear();
        send(*s);
        EXPECT_EQ((Calls{"a", "b", "d"}), r.calls);
    }

    void RemovesItselfDuringAPass()
    {
        SCOPED_TRACE("a listener removes itself during a pass and is destroyed");
        Record r;
        auto s = makeSender();
        Sender* sender = s.get();
        // Only the list holds b; the callback finds it through a raw pointer
        // so that it holds no reference of its own.
        ListenerPtr* self = new ListenerPtr();
        add(*s, Make(r, "a"));
        *self = Make(r, "b", [&, self] {
            // The local copy keeps b alive while it is being removed. Clearing *self first leaves
            // the list and this copy as holders, so b can go once the callback is over. The
            // removal runs on the notifying thread, so a list lock which that thread could not
            // take again would hang here.
            ListenerPtr me(*self);
            *self = ListenerPtr();
            remove(*sender, me);
        });
        add(*s, *self);
        add(*s, Make(r, "c"));
        send(*s);
        // c must still be called although the entry before it vanished during its own call.
        EXPECT_EQ((Calls{"a", "b", "c"}), r.calls);
        EXPECT_TRUE(r.Destroyed("b"));
        r.calls.clear();
        send(*s);
        EXPECT_EQ((Calls{"a", "c"}), r.calls);
        delete self;
    }

    void RemovesALaterListenerDuringAPass()
    {
        SCOPED_TRACE("a listener removes one that has not been called yet");
        Record r;
        auto s = makeSender();
        Sender* sender = s.get();
        // The callback clears this pointer after the removal. Otherwise the test's own reference
        // would keep c alive and the check for its destruction would fail.
        ListenerPtr* later = new ListenerPtr(Make(r, "c"));
        add(*s, Make(r, "a", [&, later] {
                // In the second pass the pointer is already null, so there is nothing left to
                // remove.
                if (!later->IsNull()) {
                    remove(*sender, *later);
                    *later = ListenerPtr();
                }
            }));
        add(*s, Make(r, "b"));
        add(*s, *later);
        send(*s);
        // c was registered when the pass began, yet it must not be called: a pass over a copy of
        // the list made at the start would fail here.
        EXPECT_EQ((Calls{"a", "b"}), r.calls);
        EXPECT_TRUE(r.Destroyed("c"));
        r.calls.clear();
        send(*s);
        EXPECT_EQ((Calls{"a", "b"}), r.calls);
        delete later;
    }

    void RemovesAnEarlierListenerDuringAPass()
    {
        SCOPED_TRACE("a listener removes one that was already called");
        Record r;
        auto s = makeSender();
        Sender* sender = s.get();
        ListenerPtr* earlier = new ListenerPtr(Make(r, "a"));
        add(*s, *earlier);
        add(*s, Make(r, "b", [&, earlier] {
                if (!earlier->IsNull()) {
                    remove(*sender, *earlier);
                    *earlier = ListenerPtr();
                }
            }));
        add(*s, Make(r, "c"));
        send(*s);
        // Removing a moves the later entries forward. A pass that just counts up would be at index
        // 1 with b, find c moved from 2 to 1, go on to index 2 and skip c.
        EXPECT_EQ((Calls{"a", "b", "c"}), r.calls);
        EXPECT_TRUE(r.Destroyed("a"));
        r.calls.clear();
        send(*s);
        EXPECT_EQ((Calls{"b", "c"}), r.calls);
        delete earlier;
    }

    void NestedPass()
    {
        SCOPED_TRACE("a listener sends again from inside a pass");
        Record r;
        auto s = makeSender();
        Sender* sender = s.get();
        int depth = 0;
        add(*s, Make(r, "a", [&] {
                // Only the first call sends again; without the counter each nested pass would
                // start another without end.
                if (depth++ == 0)
                    send(*sender);
            }));
        add(*s, Make(r, "b"));
        send(*s);
        // The outer pass calls a, which starts the inner pass: a, then b. Afterwards the outer
        // pass goes on with its own b, so it must keep its position apart from the inner one.
        EXPECT_EQ((Calls{"a", "a", "b", "b"}), r.calls);
    }

    void SenderReleasesItsListeners()
    {
        SCOPED_TRACE("destroying the sender releases its listeners");
        Record r;
        auto s = makeSender();
        ListenerPtr kept = Make(r, "kept");
        add(*s, kept);
        add(*s, Make(r, "owned"));
        // One reference is the local pointer, the other the list's entry. After the sender is gone
        // just the local one may remain.
        EXPECT_EQ(2, kept.GetRefCount());
        s.reset();
        EXPECT_TRUE(r.Destroyed("owned"));
        EXPECT_FALSE(r.Destroyed("kept"));
        EXPECT_EQ(1, kept.GetRefCount());
    }

    void RemovalFromAnotherThreadWaitsForThePass()
    {
        SCOPED_TRACE("a removal from another thread waits for the pass to end");
        Record r;
        auto s = makeSender();
        Sender* sender = s.get();
        ListenerPtr b = Make(r, "b");
        // Atomic because the other thread writes them while the notifying thread polls them.
        std::atomic<bool> removing(false), removed(false);
        std::thread other;
        bool started = false;
        add(*s, Make(r, "a", [&] {
                if (started)
                    return;
                started = true;
                other = std::thread([&] {
                    removing = true;
                    remove(*sender, b);
                    removed = true;
                });
                // Waits until the thread has reached the removal; otherwise the check below could
                // pass just because the thread had not started yet.
                ASSERT_TRUE(WaitFor([&] { return removing.load(); }));
                // The pass holds the list: the removal must not get through.
                EXPECT_FALSE(WaitFor([&] { return removed.load(); }, std::chrono::milliseconds(50)));
            }));
        add(*s, b);
        send(*s);
        // The thread can finish only after the pass has let go of the list, so the join has to
        // come after send() and not inside the callback.
        other.join();
        EXPECT_TRUE(removed.load());
        // b is still called in this pass since its removal had to wait; the next pass no longer
        // finds it.
        EXPECT_EQ((Calls{"a", "b"}), r.calls);
        r.calls.clear();
        send(*s);
        EXPECT_EQ((Calls{"a"}), r.calls);
    }
};

} // namespace kxtest
