// UIKit::Drawing::ContentAlignment: one of nine placements, one bit each.
#pragma once

#include "toolkit/core/Export.h"

#include <cstdint>

namespace UIKit {
namespace Drawing {

// Wraps a placement as an integer that converts both ways without a cast. The lowest hex digit
// stands for top, the next for middle, the third for bottom; within a digit 1, 2 and 4 mean left,
// center and right, so 0x40 is MiddleRight.
class KX_EXPORT ContentAlignment
{
public:
    // Any integer is accepted unchecked.
    ContentAlignment(int32_t value = MiddleRight) : m_value(value) {}
    operator int32_t() const { return m_value; }

    static constexpr int32_t TopLeft = 1;
    static constexpr int32_t TopCenter = 2;
    static constexpr int32_t TopRight = 4;
    static constexpr int32_t MiddleLeft = 0x10;
    static constexpr int32_t MiddleCenter = 0x20;
    static constexpr int32_t MiddleRight = 0x40;
    static constexpr int32_t BottomLeft = 0x100;
    static constexpr int32_t BottomCenter = 0x200;
    static constexpr int32_t BottomRight = 0x400;

    int32_t m_value;
};

} // namespace Drawing
} // namespace UIKit
