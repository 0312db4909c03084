// Deadline: one time limit shared by several waits in a row (the requests
// of a discovery pass), counted from its making. Any thread; copied freely.
#pragma once

#include "toolkit/core/Mutex.h"
#include "toolkit/core/Thread.h"

namespace LinuxNMWifi {

class Deadline
{
public:
    // No limit by default.
    explicit Deadline(unsigned int ms = Toolkit::c_uWaitForever) : m_uStart(Toolkit::GetTickCount()), m_uLength(ms) {}

    // Milliseconds left: c_uWaitForever without a limit, 0 once passed.
    unsigned int Left() const
    {
        if (m_uLength == Toolkit::c_uWaitForever)
            return Toolkit::c_uWaitForever;
        const unsigned int spent = Toolkit::GetTickCount() - m_uStart;
        return spent >= m_uLength ? 0 : m_uLength - spent;
    }
    bool Passed() const { return Left() == 0; }
    unsigned int Length() const { return m_uLength; }

private:
    unsigned int m_uStart;
    unsigned int m_uLength;
};

} // namespace LinuxNMWifi
