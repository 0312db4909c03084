// A gate a test opens and closes: a thread under test waits at it, so the
// test knows where that thread stands. A gate ends only once no thread is
// inside it: its end opens it and waits for every waiter to leave, so a
// job still on its way out of Pass() (or held there by a test that
// returned early) never touches a gate that is gone.
#pragma once

#include "support/HangReport.h"
#include "support/Wait.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace devtest {

class Gate
{
public:
    Gate() = default;
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    ~Gate()
    {
        std::unique_lock<std::mutex> l(m_Mutex);
        m_bOpen = true;
        m_Changed.notify_all();
        if (!m_Changed.wait_for(l, kxtest::Patient(std::chrono::seconds(10)), [this] { return m_nWaiting == 0; }))
            kxtest::EndHungTest("a thread is still inside a gate at its end");
    }

    void Close()
    {
        std::lock_guard<std::mutex> l(m_Mutex);
        m_bOpen = false;
    }
    void Open()
    {
        {
            std::lock_guard<std::mutex> l(m_Mutex);
            m_bOpen = true;
        }
        m_Changed.notify_all();
    }
    void Pass()
    {
        std::unique_lock<std::mutex> l(m_Mutex);
        ++m_nWaiting;
        m_Changed.notify_all();
        m_Changed.wait(l, [this] { return m_bOpen; });
        --m_nWaiting;
        // The gate's end may be waiting for this thread to leave.
        m_Changed.notify_all();
    }
    bool WaitSomeoneWaits()
    {
        std::unique_lock<std::mutex> l(m_Mutex);
        return m_Changed.wait_for(l, kxtest::Patient(std::chrono::seconds(10)), [this] { return m_nWaiting > 0; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_bOpen = true;
    int m_nWaiting = 0;
};

} // namespace devtest
