// The item, the adapter and the listeners the framework's tests drive. The
// adapter plays a source: its answers are set by the test, each operation
// is recorded, and it can hold an operation at a gate or, like a device
// adapter, wait in its destructor for a job of its own that reports a data
// change on its own thread.
#pragma once

#include "data/IDataAdapter.h"

#include "support/Gate.h"
#include "support/Recorder.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace datatest {

struct Note
{
    explicit Note(const std::string& t) : text(t) {}
    bool operator==(const Note& other) const { return text == other.text; }
    std::string text;
};

typedef Toolkit::smart_ptr<Note, Toolkit::smart_ptr_policy> NotePtr;
typedef Data::IDataAdapter<Note>::Items Notes;

inline NotePtr MakeNote(const std::string& text)
{
    return NotePtr(new Note(text));
}

class SourceAdapter : public Data::IDataAdapter<Note>, public kxtest::Recorder<std::string>
{
public:
    ~SourceAdapter() override
    {
        if (onDestroy)
            onDestroy();
        // As a device adapter waits for its jobs: the job's report runs
        // while this destructor waits.
        if (m_Job.joinable())
            m_Job.join();
    }

    Data::DataAdapterError InitializeAdapter() override
    {
        Add("init");
        return initResult;
    }
    Data::DataAdapterError DoImport(Items& out) override
    {
        Add("import");
        importGate.Pass();
        std::lock_guard<std::mutex> lock(m_Mutex);
        out = m_Items;
        return importResult;
    }
    Data::DataAdapterError DoExport(const Items& items) override
    {
        Add("export " + std::to_string(items.size()));
        exportGate.Pass();
        return Data::DataOk;
    }
    Data::DataAdapterError DoClear() override
    {
        Add("clear");
        return Data::DataOk;
    }
    Data::DataAdapterError DoClear(const Items& items) override
    {
        Add("clear " + std::to_string(items.size()));
        return Data::DataOk;
    }
    Data::DataAdapterError DoUpdate(const UpdatePairs& pairs) override
    {
        Add("update " + std::to_string(pairs.size()));
        return Data::DataMemoryFull;
    }
    Data::DataAdapterError DoGetDataCount(unsigned long long& used, unsigned long long& total) override
    {
        used = 40;
        total = 50;
        return Data::DataOk;
    }
    Data::DataAdapterError DoIsAsyncProcessSupported() override { return asyncSupported; }
    Data::DataAdapterError DoBeginAsyncProcess() override
    {
        Add("begin");
        return Data::DataOk;
    }

    void SetItems(const Items& items)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Items = items;
    }

    // A job of the source's own, on its own thread, that reports `created`
    // once `go` lets it; the destructor waits for it.
    void StartJob(NotePtr created, devtest::Gate& go)
    {
        m_Job = std::thread([this, created, &go] {
            go.Pass();
            SendDataCreated(created);
        });
    }

    // Called first thing in the destructor.
    std::function<void()> onDestroy;
    std::atomic<Data::DataAdapterError> initResult{Data::DataOk};
    std::atomic<Data::DataAdapterError> importResult{Data::DataOk};
    std::atomic<Data::DataAdapterError> asyncSupported{Data::DataNotAvailable};
    devtest::Gate importGate;
    devtest::Gate exportGate;

private:
    std::mutex m_Mutex;
    Items m_Items;
    std::thread m_Job;
};

typedef Toolkit::smart_ptr<SourceAdapter, Toolkit::smart_ptr_policy> SourcePtr;

// Every progress event as a line; writes `cancelAt` into the state of the
// position-`cancelAt` OnProgress it hears (0: never).
class ProgressLines : public Data::IDataProgression<Note>, public kxtest::Recorder<std::string>
{
public:
    void OnProgressInitBegin() override { Add("init begin"); }
    void OnProgressInitEnd(Data::DataProgressionState r) override { Add("init end " + std::to_string(r)); }
    void OnProgressBegin() override { Add("begin"); }
    void OnProgressEnd(Data::DataProgressionState r) override { Add("end " + std::to_string(r)); }
    void OnProgressSpinning(Data::DataProgressionState& s, const NotePtr& item) override
    {
        Add("spin " + Text(item));
    }
    void OnProgress(unsigned int min, unsigned int max, unsigned int pos, Data::DataProgressionState& s,
                    const NotePtr& item) override
    {
        Add("progress " + std::to_string(min) + "/" + std::to_string(max) + "/" + std::to_string(pos) + " " +
            Text(item));
        if (cancelAt != 0 && pos == cancelAt)
            s = Data::ProgressCancelAsked;
    }
    void OnProgressError(Data::DataAdapterError e, Data::DataProgressionState& s, const NotePtr& item) override
    {
        Add("error " + std::to_string(e) + " " + Text(item));
    }

    unsigned int cancelAt = 0;

private:
    static std::string Text(const NotePtr& item) { return item ? item->text : "-"; }
};

// Every data change as a line; `onRemoved` runs inside OnDataRemoved.
class ChangeLines : public Data::IDataAsyncEvent<Note>, public kxtest::Recorder<std::string>
{
public:
    void OnDataCreated(NotePtr item) override { Add("created " + item->text); }
    void OnDataRemoved(NotePtr item) override
    {
        Add("removed " + item->text);
        if (onRemoved)
            onRemoved();
    }
    void OnDataUpdated(NotePtr o, NotePtr n) override { Add("updated " + o->text + " -> " + n->text); }

    std::function<void()> onRemoved;
};

typedef Toolkit::smart_ptr<ProgressLines, Toolkit::smart_ptr_policy> ProgressLinesPtr;
typedef Toolkit::smart_ptr<ChangeLines, Toolkit::smart_ptr_policy> ChangeLinesPtr;
typedef Toolkit::smart_ptr<Data::IDataProgression<Note>, Toolkit::smart_ptr_policy> ProgressionPtr;
typedef Toolkit::smart_ptr<Data::IDataAsyncEvent<Note>, Toolkit::smart_ptr_policy> AsyncEventPtr;

} // namespace datatest
