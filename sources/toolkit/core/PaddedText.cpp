/*
 * Copies text up to its first NUL into a zero-filled, padded buffer.
 */
#include "toolkit/core/PaddedText.h"

#include <cstring>

namespace Toolkit {

PaddedText::PaddedText(const char* data, size_t size)
{
    const void* nul = data && size ? std::memchr(data, '\0', size) : nullptr;
    m_bWhole = nul == nullptr;
    // Null data gives size 0; the four bytes "ab\0c" give size 2 and a six-byte buffer.
    m_uSize = data ? (nul ? static_cast<size_t>(static_cast<const char*>(nul) - data) : size) : 0;
    m_Bytes.assign(m_uSize + c_uPadding, '\0');
    if (m_uSize)
        std::memcpy(m_Bytes.data(), data, m_uSize);
}

} // namespace Toolkit
