// ByteCounter: one direction of a connection's traffic, fed with the byte
// totals a connection plug-in reads from its interface (bytes since the
// connection came up).
//
// A total below the previous one is a counter reset (the interface's base
// taken again), never a negative amount: the bytes already counted stay
// and the new reading is traffic since the reset. A total of 0 after
// traffic is a counter that could not be read and is ignored until a real
// reading comes. Plain value; the owner guards it.
#pragma once

#include "toolkit/core/Export.h"

namespace Toolkit {

class KX_EXPORT ByteCounter
{
public:
    explicit ByteCounter(unsigned long long start = 0) : m_uBase(0), m_uLast(start) {}

    // Counting starts again at `start` bytes, with nothing counted before.
    void Restart(unsigned long long start)
    {
        m_uBase = 0;
        m_uLast = start;
    }
    // Takes a reading; answers the bytes it adds.
    unsigned long long Advance(unsigned long long reading);
    // Every byte counted.
    unsigned long long Total() const { return m_uBase + m_uLast; }

private:
    unsigned long long m_uBase;   // bytes counted before the last reset
    unsigned long long m_uLast;   // last reading since then
};

} // namespace Toolkit
