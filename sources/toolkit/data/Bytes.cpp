/*
 * Holds one heap array with its length and sends each copy, in or out, through CopyBytes, which
 * frees the target's old array only after the new one is filled. Because CopyBytes refuses null or
 * empty input, Clear is the way back to empty. Deserialize reads the count that Serialize wrote,
 * then that many bytes.
 */
#include "toolkit/data/Bytes.h"

#include <cstring>

namespace Toolkit {

Bytes::Bytes() : m_pData(nullptr), m_uSize(0) {}

Bytes::Bytes(const unsigned char* data, unsigned int length) : m_pData(nullptr), m_uSize(0)
{
    // m_pData must already be null here, because CopyBytes runs delete[] on the old pointer.
    CopyBytes(data, length, &m_pData, &m_uSize);
}

Bytes::Bytes(const Bytes& other) : ISerialize(), m_pData(nullptr), m_uSize(0)
{
    CopyBytes(other.m_pData, other.m_uSize, &m_pData, &m_uSize);
}

Bytes& Bytes::operator=(const Bytes& other)
{
    if (this == &other)
        return *this;
    // CopyBytes refuses an empty source and would leave the old contents standing, so this case
    // clears instead.
    if (other.IsEmpty())
        Clear();
    else
        CopyBytes(other.m_pData, other.m_uSize, &m_pData, &m_uSize);
    return *this;
}

Bytes::~Bytes()
{
    Clear();
}

void Bytes::Clear()
{
    delete[] m_pData;
    m_pData = nullptr;
    m_uSize = 0;
}

bool Bytes::CopyBytes(const unsigned char* src, unsigned int length, unsigned char** out,
                      unsigned int* outLength) const
{
    if (!src || length == 0 || !out || !outLength)
        return false;
    // Copy first: `src` may be the very array that *out owns.
    unsigned char* copy = new unsigned char[length];
    std::memcpy(copy, src, length);
    delete[] *out;
    *out = copy;
    *outLength = length;
    return true;
}

bool Bytes::SetBytes(const unsigned char* data, unsigned int length)
{
    return CopyBytes(data, length, &m_pData, &m_uSize);
}

bool Bytes::GetBytes(unsigned char** out, unsigned int* outLength) const
{
    return CopyBytes(m_pData, m_uSize, out, outLength);
}

uint32_t Bytes::Serialize(IStream& stream) const
{
    if (IsEmpty())
        return IStream::c_uNothing;
    if (IStream::IsError(stream.Write(m_uSize)))
        return IStream::c_uErrorNoFile;
    if (IStream::IsError(stream.Write(m_pData, m_uSize)))
        return IStream::c_uErrorNoFile;
    return IStream::c_uSuccess;
}

uint32_t Bytes::Deserialize(IStream& stream)
{
    unsigned int count = 0;
    if (IStream::IsError(stream.Read(count)))
        return IStream::c_uErrorShort;
    // Done only once the count has been read: a failure before this point keeps the old contents.
    Clear();
    if (count == 0)
        return IStream::c_uSuccess;
    // A count larger than the whole stream comes from a damaged file; it is
    // refused rather than allocated.
    if (count > stream.Length())
        return IStream::c_uErrorShort;
    m_pData = new unsigned char[count];
    // Gives the bytes a defined value, because a failed read below leaves the buffer at its full
    // size.
    std::memset(m_pData, 0, count);
    m_uSize = count;
    if (IStream::IsError(stream.Read(m_pData, count)))
        return IStream::c_uErrorShort;
    return IStream::c_uSuccess;
}

} // namespace Toolkit
