#include "toolkit/data/ByteCounter.h"

namespace Toolkit {

unsigned long long ByteCounter::Advance(unsigned long long reading)
{
    if (reading >= m_uLast) {
        const unsigned long long added = reading - m_uLast;
        m_uLast = reading;
        return added;
    }
    // A failed read: the counter itself carried on.
    if (reading == 0)
        return 0;
    // Counting starts again from a new base: what was counted stays, and
    // the new reading is traffic since then.
    m_uBase += m_uLast;
    m_uLast = reading;
    return reading;
}

} // namespace Toolkit
