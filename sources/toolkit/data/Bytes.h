// Toolkit::Bytes: a byte buffer that owns its memory and serialises itself
// as its size (a number) followed by the bytes; an empty buffer writes
// nothing at all. Empty exactly when the data is null and the size 0.
// One thread at a time.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/data/ISerialize.h"

#include <cstdint>

namespace Toolkit {

class KX_EXPORT Bytes : public ISerialize
{
public:
    Bytes();
    // A copy of `length` bytes; null data or a zero length leaves it empty.
    Bytes(const unsigned char* data, unsigned int length);
    Bytes(const Bytes& other);
    Bytes& operator=(const Bytes& other);
    virtual ~Bytes();

    // Frees *out (when not null), then hands out a new array[] copy of
    // `length` bytes from `src`. False, touching nothing, when any argument
    // is null or the length 0.
    bool CopyBytes(const unsigned char* src, unsigned int length, unsigned char** out, unsigned int* outLength) const;
    // Replaces the contents; false (contents unchanged) for null data or a
    // zero length.
    bool SetBytes(const unsigned char* data, unsigned int length);
    // A new array[] copy for the caller, who frees it with delete[]; the
    // array *out pointed to is freed first. False, touching nothing, when
    // the buffer is empty.
    bool GetBytes(unsigned char** out, unsigned int* outLength) const;

    const unsigned char* GetData() const { return m_pData; }
    unsigned int GetSize() const { return m_uSize; }
    bool IsEmpty() const { return m_pData == nullptr || m_uSize == 0; }

    virtual uint32_t Serialize(IStream& stream) const;
    virtual uint32_t Deserialize(IStream& stream);

private:
    void Clear();

    unsigned char* m_pData;
    unsigned int m_uSize;
};

} // namespace Toolkit
