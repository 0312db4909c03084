// Toolkit::IStream: a stream of unsigned 32-bit numbers, raw bytes and wide
// strings that serialisable objects write themselves to and read themselves
// from. Every operation answers a 32-bit result code: 0 success,
// c_uNothing for an empty string or byte buffer (not an error), and codes
// with bit 28 set for errors. A stream is used by one thread at a time.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <cstdint>

namespace Toolkit {

class KX_EXPORT IStream
{
public:
    static const uint32_t c_uSuccess = 0;
    // An empty string or byte buffer: nothing was transferred.
    static const uint32_t c_uNothing = 0x01000000;
    // Bit 28: the code is an error.
    static const uint32_t c_uErrorBit = 0x10000000;
    // A number was not written in full.
    static const uint32_t c_uErrorNumber = 0x10000000;
    // No open file; or writing a byte buffer failed.
    static const uint32_t c_uErrorNoFile = 0x10000002;
    // Fewer bytes than asked for; or reading a byte buffer failed.
    static const uint32_t c_uErrorShort = 0x10000003;
    static const uint32_t c_uErrorWriteCount = 0x10000005;
    static const uint32_t c_uErrorReadCount = 0x10000006;

    static bool IsError(uint32_t code) { return (code & c_uErrorBit) != 0; }

    virtual ~IStream() {}
    virtual uint32_t Write(const TString<wchar_t>& text) = 0;
    virtual uint32_t Write(unsigned int value) = 0;
    virtual uint32_t Write(const void* data, unsigned int length) = 0;
    virtual uint32_t Read(TString<wchar_t>& text) = 0;
    virtual uint32_t Read(unsigned int& value) = 0;
    virtual uint32_t Read(void* data, unsigned int length) = 0;
    // Total length in bytes.
    virtual unsigned int Length() const = 0;
};

} // namespace Toolkit
