// The adapter contract: the lazy initialisation and its gate, the two
// listener lists, the asynchronous defaults, the end state of a job, and
// the forwarders through which a wrapping adapter relays its inner
// adapter's events.
#include "TestAdapters.h"

#include "data/DataAdapterEventsHelper.h"

#include "support/ListenerListCheck.h"
#include "support/ThreadWait.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <thread>

using namespace datatest;
using Data::DataAdapterError;

namespace {

// A listener whose every callback calls one function, for the list check.
class CallingProgression : public Data::IDataProgression<Note>
{
public:
    // OnProgressBegin is the one callback routed to f, so a check built on this class has to send
    // that event.
    explicit CallingProgression(std::function<void()> f) : m_Call(std::move(f)) {}
    void OnProgressBegin() override { m_Call(); }

private:
    std::function<void()> m_Call;
};

// The same for data changes: OnDataCreated alone reaches the function, which is why the list check
// below sends a creation.
class CallingChanges : public Data::IDataAsyncEvent<Note>
{
public:
    explicit CallingChanges(std::function<void()> f) : m_Call(std::move(f)) {}
    void OnDataCreated(NotePtr) override { m_Call(); }

private:
    std::function<void()> m_Call;
};

// A wrapping adapter as the SMS decorator is one: it relays its inner
// adapter's events through the two forwarders.
class Wrapper : public SourceAdapter
{
public:
    // Both forwarders get the wrapper's own address and are registered with the inner adapter.
    // They are kept as members because the destructor needs the same pointers to remove them.
    explicit Wrapper(SourcePtr inner)
        : m_pInner(inner), m_pProgress(new Data::DataAdapterEventsHelper<Note, Wrapper>(this)),
          m_pChanges(new Data::DataAdapterAsyncEventsHelper<Note, Wrapper>(this))
    {
        m_pInner->AddListener(m_pProgress);
        m_pInner->AddListener(m_pChanges);
    }
    // The inner adapter is shared and can outlive the wrapper. A forwarder left in its lists would
    // then pass events to a destroyed object.
    ~Wrapper() override
    {
        m_pInner->RemoveListener(m_pProgress);
        m_pInner->RemoveListener(m_pChanges);
    }
    // The owner decides what to relay of the data changes.
    void OnDataCreated(NotePtr item) { SendDataCreated(MakeNote("wrapped " + item->text)); }
    // Removals and updates pass unchanged; a creation gets the prefix "wrapped ", which shows that
    // the event went through the owner.
    void OnDataRemoved(NotePtr item) { SendDataRemoved(item); }
    void OnDataUpdated(NotePtr o, NotePtr n) { SendDataUpdated(o, n); }

private:
    SourcePtr m_pInner;
    ProgressionPtr m_pProgress;
    AsyncEventPtr m_pChanges;
};

} // namespace

TEST(DataAdapterTest, SuccessfulInitialisationIsAnnouncedOnceAndNeverRunsAgain)
{
    SourceAdapter source;
    ProgressLinesPtr progress(new ProgressLines);
    source.AddListener(ProgressionPtr(progress));
    EXPECT_EQ(Data::DataOk, source.CheckInit());
    // The second check finds the adapter initialised: it adds no progress line and no second
    // "init".
    EXPECT_EQ(Data::DataOk, source.CheckInit());
    EXPECT_EQ((std::vector<std::string>{"init begin", "init end 1"}), progress->All());
    EXPECT_EQ(1u, source.Count("init"));
}

TEST(DataAdapterTest, FailedInitialisationIsTriedAgainAtEveryCheck)
{
    SourceAdapter source;
    ProgressLinesPtr progress(new ProgressLines);
    source.AddListener(ProgressionPtr(progress));
    source.initResult = Data::DataNotInitialized;
    EXPECT_EQ(Data::DataNotInitialized, source.CheckInit());
    // A different code the second time shows that the result comes from a new attempt and not from
    // a remembered one.
    source.initResult = Data::DataCommandFailed;
    EXPECT_EQ(Data::DataCommandFailed, source.CheckInit()) << "the code is returned unchanged";
    source.initResult = Data::DataOk;
    EXPECT_EQ(Data::DataOk, source.CheckInit());
    EXPECT_EQ((std::vector<std::string>{"init begin", "init end 0", "init begin", "init end 0", "init begin",
                                        "init end 1"}),
              progress->All());
}

TEST(DataAdapterTest, ConcurrentChecksWaitForTheAttemptInProgress)
{
    // The attempt holds the initialisation lock; one that succeeded ends
    // the others' wait without a second attempt.
    class SlowInit : public SourceAdapter
    {
    public:
        // The thread stops at the gate before the base implementation runs, so the attempt stays
        // open for as long as the test wants.
        Data::DataAdapterError InitializeAdapter() override
        {
            gate.Pass();
            return SourceAdapter::InitializeAdapter();
        }
        devtest::Gate gate;
    } source;
    source.gate.Close();
    std::thread first([&] { EXPECT_EQ(Data::DataOk, source.CheckInit()); });
    // The first thread has to be inside its attempt before the second starts; otherwise the second
    // could make the attempt itself.
    ASSERT_TRUE(source.gate.WaitSomeoneWaits());
    pid_t secondId = 0;
    std::thread second([&] {
        secondId = kxtest::ThreadId();
        EXPECT_EQ(Data::DataOk, source.CheckInit());
    });
    ASSERT_TRUE(kxtest::WaitFor([&] { return secondId != 0; }));
    // Opening the gate before the second thread blocks would let it arrive after the attempt had
    // ended, and the wait would go untested.
    ASSERT_TRUE(kxtest::WaitUntilBlockedInLock(secondId));
    source.gate.Open();
    first.join();
    second.join();
    // A second attempt would have gone through the open gate and made this 2.
    EXPECT_EQ(1u, source.Count("init"));
}

TEST(DataAdapterTest, InitialisationGatePassesOnTwoCodesAndFoldsTheRest)
{
    // DataOk, DataNotAvailable and DataNotInitialized come through unchanged, and the other codes
    // tried become DataFailed. DataPartial is one of these: a success in part does not count as an
    // initialised adapter.
    struct Case
    {
        DataAdapterError init;
        DataAdapterError gate;
    } cases[] = {
        {Data::DataOk, Data::DataOk},
        {Data::DataNotAvailable, Data::DataNotAvailable},
        {Data::DataNotInitialized, Data::DataNotInitialized},
        {Data::DataCommandFailed, Data::DataFailed},
        {Data::DataNotConfigured, Data::DataFailed},
        {Data::DataPartial, Data::DataFailed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.gate, Data::InitializationGate(c.init)) << std::hex << c.init;
}

TEST(DataAdapterTest, EndStateBecomesTheJobsResultAndBit28TellsFailure)
{
    // DataCommandFailed goes along with the first three states to show that the second argument is
    // ignored there. It becomes the result only for ProgressFailed.
    EXPECT_EQ(Data::DataOk, Data::ResultOfEndState(Data::ProgressSucceeded, Data::DataCommandFailed));
    EXPECT_EQ(Data::DataPartial, Data::ResultOfEndState(Data::ProgressPartial, Data::DataCommandFailed));
    EXPECT_EQ(Data::DataCancelled, Data::ResultOfEndState(Data::ProgressCancelAsked, Data::DataCommandFailed));
    EXPECT_EQ(Data::DataNotConfigured, Data::ResultOfEndState(Data::ProgressFailed, Data::DataNotConfigured));
    // Bit 28 is 0x10000000. 0x01000001 has bits 24 and 0 set but not 28, so it is no failure;
    // 0x1000000b has bit 28 and is one.
    for (uint32_t success : {0x0u, 0x01000000u, 0x01000001u})
        EXPECT_FALSE(Data::IsFailure(success)) << std::hex << success;
    for (uint32_t failure : {0x10000000u, 0x10000002u, 0x1000000bu})
        EXPECT_TRUE(Data::IsFailure(failure)) << std::hex << failure;
}

TEST(DataAdapterTest, AsynchronousProcessIsNotOfferedByDefault)
{
    // The qualified calls bypass virtual dispatch and reach the defaults of IDataAdapter past
    // whatever SourceAdapter overrides.
    class Plain : public SourceAdapter
    {
    public:
        Data::DataAdapterError DoIsAsyncProcessSupported() override
        {
            return Data::IDataAdapter<Note>::DoIsAsyncProcessSupported();
        }
        Data::DataAdapterError DoBeginAsyncProcess() override { return Data::IDataAdapter<Note>::DoBeginAsyncProcess(); }
    } plain;
    EXPECT_EQ(Data::DataNotAvailable, plain.DoIsAsyncProcessSupported());
    EXPECT_EQ(Data::DataNotAvailable, plain.DoBeginAsyncProcess());
    EXPECT_EQ(Data::DataNotAvailable, plain.DoTerminateAsyncProcess());
}

TEST(DataAdapterTest, ProgressListListIsSound)
{
    // The check knows the sender only through these five functions. What send raises has to be the
    // event that the listener from makeListener passes to onCall, here OnProgressBegin; with
    // another event onCall would not run.
    kxtest::ListenerListCheck<SourceAdapter, Data::IDataProgression<Note>> check;
    check.makeSender = [] { return std::unique_ptr<SourceAdapter>(new SourceAdapter); };
    check.makeListener = [](std::function<void()> onCall) { return ProgressionPtr(new CallingProgression(onCall)); };
    check.send = [](SourceAdapter& s) { s.SendProgressBegin(); };
    check.add = [](SourceAdapter& s, ProgressionPtr l) { s.AddListener(l); };
    check.remove = [](SourceAdapter& s, ProgressionPtr l) { s.RemoveListener(l); };
    check.Run();
}

TEST(DataAdapterTest, DataChangeListIsSound)
{
    kxtest::ListenerListCheck<SourceAdapter, Data::IDataAsyncEvent<Note>> check;
    check.makeSender = [] { return std::unique_ptr<SourceAdapter>(new SourceAdapter); };
    check.makeListener = [](std::function<void()> onCall) { return AsyncEventPtr(new CallingChanges(onCall)); };
    check.send = [](SourceAdapter& s) { s.SendDataCreated(MakeNote("x")); };
    // The pointer type picks the overload: AsyncEventPtr goes to the data-change list,
    // ProgressionPtr to the progress list.
    check.add = [](SourceAdapter& s, AsyncEventPtr l) { s.AddListener(l); };
    check.remove = [](SourceAdapter& s, AsyncEventPtr l) { s.RemoveListener(l); };
    check.Run();
}

TEST(DataAdapterTest, WrapperRelaysItsInnerAdaptersEventsAndTheirCancel)
{
    SourcePtr inner(new SourceAdapter);
    Wrapper wrapper(inner);
    ProgressLinesPtr progress(new ProgressLines);
    // The listener asks for a cancel at the second progress report, so the first leaves state at
    // ProgressRunning. The answer travels back through state, which passes by reference from the
    // inner adapter through the forwarder to the wrapper's listener.
    progress->cancelAt = 2;
    ChangeLinesPtr changes(new ChangeLines);
    wrapper.AddListener(ProgressionPtr(progress));
    wrapper.AddListener(AsyncEventPtr(changes));

    inner->CheckInit();
    Data::DataProgressionState state = Data::ProgressRunning;
    inner->SendProgressBegin();
    // An empty item, which appears as "-" in the recorded line.
    inner->SendProgressSpinning(state, NotePtr());
    inner->SendProgress(0, 3, 1, state, MakeNote("a"));
    EXPECT_EQ(Data::ProgressRunning, state);
    inner->SendProgress(0, 3, 2, state, MakeNote("b"));
    EXPECT_EQ(Data::ProgressCancelAsked, state) << "the wrapper's listener cancels the inner adapter's job";
    inner->SendProgressError(Data::DataCommandFailed, state, MakeNote("c"));
    inner->SendProgressEnd(Data::ProgressCancelAsked);
    // 268435459 is 0x10000003, the value of DataCommandFailed, and the 4 after "end" is
    // ProgressCancelAsked. The two "init" lines come from the inner adapter's CheckInit, although
    // the listener is registered with the wrapper only.
    EXPECT_EQ((std::vector<std::string>{"init begin", "init end 1", "begin", "spin -", "progress 0/3/1 a",
                                        "progress 0/3/2 b", "error 268435459 c", "end 4"}),
              progress->All());

    inner->SendDataCreated(MakeNote("n"));
    inner->SendDataUpdated(MakeNote("o"), MakeNote("p"));
    inner->SendDataRemoved(MakeNote("r"));
    EXPECT_EQ((std::vector<std::string>{"created wrapped n", "updated o -> p", "removed r"}), changes->All());
}

TEST(DataAdapterTest, ForwardersAreTheInnerAdaptersOnlyHoldOnTheWrapper)
{
    SourcePtr inner(new SourceAdapter);
    {
        Wrapper wrapper(inner);
        // SourceAdapter has a GetListenerCount from each of its two notifiers, so the call has to
        // name the base.
        EXPECT_EQ(1u, inner->Data::DataProgressionNotifier<Note>::GetListenerCount());
        EXPECT_EQ(1u, inner->Data::DataAsyncEventNotifier<Note>::GetListenerCount());
    }
    // The inner adapter is still alive here; only the wrapper has gone, and its destructor took
    // both forwarders off the lists.
    EXPECT_EQ(0u, inner->Data::DataProgressionNotifier<Note>::GetListenerCount());
    EXPECT_EQ(0u, inner->Data::DataAsyncEventNotifier<Note>::GetListenerCount());
    inner->SendDataCreated(MakeNote("after the wrapper")); // nobody to call
}
