// A gate a test opens and closes: a thread under test waits at it, so the
// test knows where that thread stands.
#pragma once

#include "support/Wait.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace devtest {

class Gate
{
public:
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
