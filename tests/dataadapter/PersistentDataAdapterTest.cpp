// The persistent cache in front of a source: imports answered from memory
// once one succeeded, partial imports shown but asked again, the
// initialisation gate, the data-change events that keep it current, the
// progress relay, and the loss of its device (the source dropped without
// holding the cache's lock, while the source still reports).
#include "TestAdapters.h"

#include "data/IPersistentDataAdapter.h"

#include "support/Wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace datatest;
using Data::DataAdapterError;

namespace {

// Any value but 0, which GetDeviceId returns once the source is lost.
const unsigned long long c_uDevice = 353270040000001ULL;

typedef Data::IPersistentDataAdapter<SourceAdapter, Note> Cache;
typedef Toolkit::smart_ptr<Cache, Toolkit::smart_ptr_policy> CachePtr;

// The cache wired as its creator wires it: listener of the source's data
// changes and progress.
struct Wired
{
    // The cache is registered with the source twice, once for each listener list. changes listens
    // to the cache, so it records what the cache passes on and not what the source sends.
    Wired() : source(new SourceAdapter), cache(new Cache(c_uDevice, source)), changes(new ChangeLines)
    {
        source->AddListener(AsyncEventPtr(cache));
        source->AddListener(ProgressionPtr(cache));
        cache->AddListener(AsyncEventPtr(changes));
    }
    ~Wired()
    {
        // A test that dropped its reference to the source has nothing left here to unregister
        // from.
        if (!source)
            return;
        // Source and cache refer to each other, the cache to the source it wraps and the source to
        // its listener. Removing the listener undoes that link before the members go.
        source->RemoveListener(AsyncEventPtr(cache));
        source->RemoveListener(ProgressionPtr(cache));
    }

    // Declared before cache, since members are built in this order and the cache takes the source
    // in its constructor.
    SourcePtr source;
    CachePtr cache;
    ChangeLinesPtr changes;
};

// Texts come in the order of the notes. Every pointer in the list is followed, so none may be
// empty.
std::vector<std::string> Texts(const Notes& notes)
{
    std::vector<std::string> texts;
    for (const NotePtr& n : notes)
        texts.push_back(n->text);
    return texts;
}

} // namespace

TEST(PersistentDataAdapterTest, FirstGoodImportIsCachedAndAnsweredFromMemory)
{
    Wired w;
    w.source->SetItems({MakeNote("a"), MakeNote("b"), MakeNote("c")});
    Notes first;
    EXPECT_EQ(Data::DataOk, w.cache->DoImport(first));
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Texts(first));
    Notes second;
    EXPECT_EQ(Data::DataOk, w.cache->DoImport(second));
    EXPECT_EQ(first, second) << "the same objects";
    EXPECT_EQ(1u, w.source->Count("import"));
    // total starts at 9 so that the 0 below shows it was written.
    unsigned long long used = 0, total = 9;
    EXPECT_EQ(Data::DataOk, w.cache->DoGetDataCount(used, total));
    EXPECT_EQ(3u, used);
    EXPECT_EQ(0u, total) << "whatever the source's capacity";
}

TEST(PersistentDataAdapterTest, ImportThatSucceedsOnlyInPartIsShownAndAskedAgain)
{
    // A partial success (bit 28 clear) fills the cache and is returned; it
    // does not count as the import. A failure changes nothing.
    struct Case
    {
        DataAdapterError inner;
        bool filled;
    } cases[] = {
        {Data::DataPartial, true},
        {Data::DataPartialNotStored, true},
        {Data::DataCommandFailed, false},
        {Data::DataCancelled, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inner));
        Wired w;
        w.source->SetItems({MakeNote("a"), MakeNote("b")});
        w.source->importResult = c.inner;
        // The list starts with a note of its own, so the failing rows can show that a failure
        // leaves the caller's list as it was.
        Notes out{MakeNote("untouched")};
        EXPECT_EQ(c.inner, w.cache->DoImport(out));
        const std::vector<std::string> expected =
            c.filled ? std::vector<std::string>{"a", "b"} : std::vector<std::string>{"untouched"};
        EXPECT_EQ(expected, Texts(out));
        unsigned long long used = 0, total = 0;
        w.cache->DoGetDataCount(used, total);
        // A partial import leaves its two items in the cache, a failed one none.
        EXPECT_EQ(c.filled ? 2u : 0u, used);

        w.source->SetItems({MakeNote("a"), MakeNote("b"), MakeNote("c")});
        w.source->importResult = Data::DataOk;
        EXPECT_EQ(Data::DataOk, w.cache->DoImport(out));
        EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Texts(out)) << "the next import asks the source";
        EXPECT_EQ(Data::DataOk, w.cache->DoImport(out));
        // Two requests for three imports: the first result did not count, the second was DataOk,
        // and the third came from memory.
        EXPECT_EQ(2u, w.source->Count("import"));
    }
}

TEST(PersistentDataAdapterTest, SourceThatCannotBeInitialisedGoesThroughTheGate)
{
    Wired w;
    w.source->initResult = Data::DataNotInitialized;
    Notes out;
    EXPECT_EQ(Data::DataNotInitialized, w.cache->DoImport(out));
    EXPECT_EQ(Data::DataNotInitialized, w.cache->DoExport(out));
    EXPECT_EQ(Data::DataNotAvailable, w.cache->DoBeginAsyncProcess()) << "every code is 0x10000002 there";
    w.source->initResult = Data::DataCommandFailed;
    // InitializationGate turns DataCommandFailed into DataFailed, while DataNotInitialized above
    // came through unchanged.
    EXPECT_EQ(Data::DataFailed, w.cache->DoExport(out));
    EXPECT_EQ(Data::DataFailed, w.cache->DoClear());
    EXPECT_EQ(Data::DataNotAvailable, w.cache->DoTerminateAsyncProcess());
    // The failed initialisation ends DoImport before the source is asked for its items.
    EXPECT_EQ(0u, w.source->Count("import"));
    EXPECT_EQ(Data::DataOk, w.cache->CheckInit()) << "the cache itself needs nothing";
}

TEST(PersistentDataAdapterTest, OperationsGoToTheSourceAndLeaveTheCacheAlone)
{
    Wired w;
    Notes items{MakeNote("a"), MakeNote("b")};
    EXPECT_EQ(Data::DataOk, w.cache->DoExport(items));
    EXPECT_EQ(Data::DataOk, w.cache->DoClear(items));
    EXPECT_EQ(Data::DataOk, w.cache->DoClear());
    Data::IDataAdapter<Note>::UpdatePairs pairs{{MakeNote("a"), MakeNote("z")}};
    EXPECT_EQ(Data::DataMemoryFull, w.cache->DoUpdate(pairs)) << "the source's result";
    EXPECT_EQ(Data::DataNotAvailable, w.cache->DoIsAsyncProcessSupported());
    EXPECT_EQ(Data::DataNotAvailable, w.cache->DoBeginAsyncProcess()) << "not offered by the source";
    // DoBeginAsyncProcess depends on the source's support: it answered DataNotAvailable above and
    // begins once the source says DataOk.
    w.source->asyncSupported = Data::DataOk;
    EXPECT_EQ(Data::DataOk, w.cache->DoBeginAsyncProcess());
    // The number in each line is that of the items or pairs handed over.
    EXPECT_TRUE(w.source->Has("export 2"));
    EXPECT_TRUE(w.source->Has("clear 2"));
    EXPECT_TRUE(w.source->Has("update 1"));
    EXPECT_TRUE(w.source->Has("begin"));
    unsigned long long used = 1, total = 1;
    w.cache->DoGetDataCount(used, total);
    // An export does not put its notes into the cache; imports and the source's change events fill
    // it.
    EXPECT_EQ(0u, used);
}

TEST(PersistentDataAdapterTest, DataChangesOfTheSourceKeepTheCacheCurrent)
{
    Wired w;
    w.source->SetItems({MakeNote("a"), MakeNote("b")});
    Notes out;
    w.cache->DoImport(out);

    // The cache holds a and b, and c is added. The creation of a, already cached, is reported as
    // an update. Then b becomes b2, and the update of an unknown item is neither stored nor
    // reported.
    w.source->SendDataCreated(MakeNote("c"));
    w.source->SendDataCreated(MakeNote("a"));
    w.source->SendDataUpdated(MakeNote("b"), MakeNote("b2"));
    w.source->SendDataUpdated(MakeNote("not cached"), MakeNote("x"));
    // Reported while the item is still cached.
    w.changes->onRemoved = [&] {
        unsigned long long used = 0, total = 0;
        w.cache->DoGetDataCount(used, total);
        w.changes->Add("size " + std::to_string(used));
    };
    w.source->SendDataRemoved(MakeNote("c"));
    w.source->SendDataRemoved(MakeNote("not cached"));

    EXPECT_EQ((std::vector<std::string>{"created c", "updated a -> a", "updated b -> b2", "removed c", "size 3"}),
              w.changes->All());
    w.cache->DoImport(out);
    EXPECT_EQ((std::vector<std::string>{"a", "b2"}), Texts(out));
}

TEST(PersistentDataAdapterTest, ChangesBeforeTheFirstImportGiveWayToIt)
{
    Wired w;
    // Both notes enter the cache, but the first successful import replaces its contents instead of
    // merging. early, which the source does not hold, is gone afterwards, and kept appears once.
    w.source->SendDataCreated(MakeNote("early"));
    w.source->SendDataCreated(MakeNote("kept"));
    w.source->SetItems({MakeNote("kept"), MakeNote("b")});
    Notes out;
    EXPECT_EQ(Data::DataOk, w.cache->DoImport(out));
    EXPECT_EQ((std::vector<std::string>{"kept", "b"}), Texts(out));
}

TEST(PersistentDataAdapterTest, ProgressOfTheSourceReachesTheCachesListenersWithTheirCancel)
{
    Wired w;
    ProgressLinesPtr progress(new ProgressLines);
    progress->cancelAt = 1;
    w.cache->AddListener(ProgressionPtr(progress));
    // Passed by reference from the source through the cache to the listener, so the cancel asked
    // at the first report is what the source finds here afterwards.
    Data::DataProgressionState state = Data::ProgressRunning;
    w.source->SendProgressBegin();
    w.source->SendProgress(0, 2, 1, state, MakeNote("a"));
    w.source->SendProgressEnd(Data::ProgressCancelAsked);
    EXPECT_EQ(Data::ProgressCancelAsked, state);
    EXPECT_EQ((std::vector<std::string>{"begin", "progress 0/2/1 a", "end 4"}), progress->All());
}

TEST(PersistentDataAdapterTest, LostDeviceLeavesTheCacheWithoutItsSource)
{
    Wired w;
    w.source->SetItems({MakeNote("a"), MakeNote("b")});
    Notes out;
    w.cache->DoImport(out);

    // The id ties the cache to its source, and a notice with any other id has to leave both in
    // place.
    w.cache->OnSourceLost(c_uDevice + 1);
    EXPECT_TRUE(w.cache->GetAdapter()) << "another device changes nothing";
    EXPECT_EQ(c_uDevice, w.cache->GetDeviceId());

    // Now the cache lets go of the source and its id becomes 0. Operations that need the source
    // answer DataNotAvailable, while the imported notes stay and still answer DoImport and
    // DoGetDataCount.
    w.cache->OnSourceLost(c_uDevice);
    EXPECT_FALSE(w.cache->GetAdapter());
    EXPECT_EQ(0u, w.cache->GetDeviceId());
    Notes items{MakeNote("x")};
    EXPECT_EQ(Data::DataNotAvailable, w.cache->DoExport(items));
    EXPECT_EQ(Data::DataNotAvailable, w.cache->DoClear());
    EXPECT_EQ(Data::DataNotAvailable, w.cache->DoBeginAsyncProcess());
    EXPECT_EQ(Data::DataOk, w.cache->DoImport(out));
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), Texts(out));
    unsigned long long used = 0, total = 0;
    w.cache->DoGetDataCount(used, total);
    EXPECT_EQ(2u, used);
}

TEST(PersistentDataAdapterTest, LostDeviceBeforeAnyImportAnswersWithWhatArrived)
{
    Wired w;
    w.source->SendDataCreated(MakeNote("arrived"));
    // No import has succeeded yet, so with a source DoImport would ask it. Without one it returns
    // DataOk and the notes that came by events.
    w.cache->OnSourceLost(c_uDevice);
    Notes out;
    EXPECT_EQ(Data::DataOk, w.cache->DoImport(out));
    EXPECT_EQ((std::vector<std::string>{"arrived"}), Texts(out));
}

TEST(PersistentDataAdapterTest, SourceDroppedWhileItsJobReportsDoesNotDeadlock)
{
    // The source waits in its destructor for a job of its own whose report
    // takes the cache's lock: dropping the source under that lock would
    // never end.
    Wired w;
    devtest::Gate go;
    // The job waits at this gate and the source's destructor opens it, so the report comes while
    // the source is being destroyed. Closing it before StartJob keeps the report from coming
    // early.
    go.Close();
    w.source->onDestroy = [&go] { go.Open(); };
    w.source->StartJob(MakeNote("late"), go);
    // With this reference gone, OnSourceLost releases the last one and the destructor runs inside
    // that call.
    w.source = SourcePtr(); // only the cache holds it now
    // The time limit turns a deadlock into a failed expectation.
    EXPECT_TRUE(kxtest::FinishesWithin(std::chrono::seconds(10), [&] { w.cache->OnSourceLost(c_uDevice); }));
    EXPECT_TRUE(w.changes->Has("created late")) << "the report was heard";
    EXPECT_FALSE(w.cache->GetAdapter());
}

TEST(PersistentDataAdapterTest, SourceLostDuringAForwardedOperationStaysAliveForIt)
{
    Wired w;
    // The closed gate holds the export inside the source while the test takes the source away from
    // the cache.
    w.source->exportGate.Close();
    Notes items{MakeNote("a")};
    std::thread exporting([&] { EXPECT_EQ(Data::DataOk, w.cache->DoExport(items)); });
    ASSERT_TRUE(w.source->exportGate.WaitSomeoneWaits());
    // A raw pointer, which does not keep the source alive: after the next two statements it is
    // valid only through the reference held by the export in progress.
    SourceAdapter* inner = w.source.get();
    w.source = SourcePtr();
    w.cache->OnSourceLost(c_uDevice);
    // The operation in progress keeps its own reference to the source.
    EXPECT_TRUE(inner->Has("export 1"));
    // Last use of inner. Once the export returns, its reference goes and the source may be
    // destroyed with it.
    inner->exportGate.Open();
    exporting.join();
}
