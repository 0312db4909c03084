// The record of what a listener heard, for tests: entries in arrival order
// with the thread that added each, read as copies, and waits with a
// deadline for a condition on them (tested every millisecond, as
// kxtest::WaitFor does). Listeners add from any thread. A recording
// listener derives from it (or holds one) and adds in its callbacks:
//
//   class PortRecorder : public Detection::DiscoveryEvent, public kxtest::Recorder<std::string>
//   {
//       void OnPortFound(unsigned short port) override { Add("+" + std::to_string(port)); }
//   };
//   ASSERT_TRUE(recorder->WaitFor("+3"));
#pragma once

#include "support/Wait.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kxtest {

template <class T>
class Recorder
{
public:
    typedef std::vector<T> Entries;

    Recorder() = default;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void Add(const T& value)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Entries.push_back(value);
        m_Threads.push_back(std::this_thread::get_id());
    }
    // Adds `value` unless the last entry is the same (a status reported
    // again while it holds); true when added.
    bool AddChange(const T& value)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Entries.empty() && m_Entries.back() == value)
            return false;
        m_Entries.push_back(value);
        m_Threads.push_back(std::this_thread::get_id());
        return true;
    }

    Entries All() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Entries;
    }
    size_t Size() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Entries.size();
    }
    bool Empty() const { return Size() == 0; }
    size_t Count(const T& value) const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return static_cast<size_t>(std::count(m_Entries.begin(), m_Entries.end(), value));
    }
    bool Has(const T& value) const { return Count(value) > 0; }
    // The newest entry; `ifEmpty` when there is none.
    T Last(const T& ifEmpty = T()) const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Entries.empty() ? ifEmpty : m_Entries.back();
    }
    // The entries from the `from`-th on, with repeats in a row folded into
    // one.
    Entries Distinct(size_t from = 0) const
    {
        Entries all = All();
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())));
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }
    // The thread that added each entry, in the entries' order.
    std::vector<std::thread::id> Threads() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Threads;
    }
    // The entries so far; the record starts again empty.
    Entries Take()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        Entries taken;
        taken.swap(m_Entries);
        m_Threads.clear();
        return taken;
    }
    void Clear() { Take(); }

    // True as soon as `condition` holds on the entries, false when
    // `deadline` passed first. The condition runs with the record locked:
    // it reads only what it is given.
    bool WaitUntil(const std::function<bool(const Entries&)>& condition,
                   std::chrono::milliseconds deadline = std::chrono::milliseconds(10000)) const
    {
        return kxtest::WaitFor([&] {
            std::lock_guard<std::mutex> lock(m_Mutex);
            return condition(m_Entries);
        }, deadline);
    }
    // Until `value` was added `times` times in all.
    bool WaitFor(const T& value, size_t times = 1,
                 std::chrono::milliseconds deadline = std::chrono::milliseconds(10000)) const
    {
        return WaitUntil([&](const Entries& entries) {
            return static_cast<size_t>(std::count(entries.begin(), entries.end(), value)) >= times;
        }, deadline);
    }
    // Until there are at least `size` entries.
    bool WaitForSize(size_t size, std::chrono::milliseconds deadline = std::chrono::milliseconds(10000)) const
    {
        return WaitUntil([&](const Entries& entries) { return entries.size() >= size; }, deadline);
    }

private:
    mutable std::mutex m_Mutex;
    Entries m_Entries;
    std::vector<std::thread::id> m_Threads;
};

} // namespace kxtest
