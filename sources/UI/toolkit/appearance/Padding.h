// UIKit::Padding: four margins. The constructor and the written form take
// them as left, top, right, bottom; each keeps its low 16 bits.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

#include <cstdint>

namespace UIKit {

class KX_EXPORT Padding
{
public:
    Padding() : m_top(0), m_bottom(0), m_left(0), m_right(0) {}
    Padding(int left, int top, int right, int bottom)
        : m_top(static_cast<int16_t>(top)), m_bottom(static_cast<int16_t>(bottom)),
          m_left(static_cast<int16_t>(left)), m_right(static_cast<int16_t>(right))
    {
    }
    virtual ~Padding() {}

    int16_t m_top;
    int16_t m_bottom;
    int16_t m_left;
    int16_t m_right;

    // The one shared padding that stands for none; created by its first user
    // (see EmptyPadding) and never changed.
    static Toolkit::smart_ptr<Padding> _EmptyPadding;
    // _EmptyPadding, created when it holds no object yet.
    static Toolkit::smart_ptr<Padding> EmptyPadding();
};

} // namespace UIKit
