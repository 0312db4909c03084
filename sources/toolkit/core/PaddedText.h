// Toolkit::PaddedText: outside bytes as a C string for readers that may
// step past its end. A UTF-8 reader that skips a whole sequence by the
// length its lead byte announces (TinyXML does) goes past the terminator
// when the text ends inside a sequence, and reads on until it meets a NUL.
// Here the terminator is followed by enough NULs that such a step lands on
// one inside the copy. A value; any thread.
#pragma once

#include "toolkit/core/Export.h"

#include <cstddef>
#include <vector>

namespace Toolkit {

class KX_EXPORT PaddedText
{
public:
    // The NULs after the text, its terminator included: as many as the
    // longest UTF-8 sequence, so a step from a lead byte in the last
    // position ends on the last of them.
    static constexpr size_t c_uPadding = 4;

    // A copy of the bytes up to the first NUL: a reader stepping over a
    // sequence must not go on into what follows an inner NUL either.
    PaddedText(const char* data, size_t size);

    const char* c_str() const { return m_Bytes.data(); }
    // Bytes before the first NUL.
    size_t size() const { return m_uSize; }
    // False when the bytes held a NUL, so the text is cut short.
    bool IsWhole() const { return m_bWhole; }

private:
    std::vector<char> m_Bytes;
    size_t m_uSize;
    bool m_bWhole;
};

} // namespace Toolkit
