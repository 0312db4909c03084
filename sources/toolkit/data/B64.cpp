#include "toolkit/data/B64.h"

#include "toolkit/core/UTF8.h"

#include <cstring>

namespace Toolkit {

namespace {

const int alph[64] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P',
                      'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', 'a', 'b', 'c', 'd', 'e', 'f',
                      'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v',
                      'w', 'x', 'y', 'z', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '+', '/'};

int ValueOf(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return 0;
}

} // namespace

unsigned int GetCodeLength(unsigned int n)
{
    return 4 * (n / 3 + (n % 3 ? 1 : 0));
}

unsigned int GetDataLength(unsigned int n)
{
    return n - n / 4;
}

bool b64_encode_binary(const unsigned char* text, unsigned int length, unsigned char** out, unsigned int* outLength)
{
    if (!text || !out || !outLength || static_cast<int>(length) <= 0)
        return false;
    const unsigned int size = GetDataLength(length);
    if (size == 0)
        return false;
    unsigned char* buffer = new unsigned char[size];
    std::memset(buffer, 0, size);
    unsigned int emitted = 0;
    unsigned int position = 0;
    unsigned long group = 0;
    for (unsigned int i = 0; i < length; ++i) {
        const unsigned char c = text[i];
        // Text folded into lines decodes as if it were one line.
        if (c == '\r' || c == '\n')
            continue;
        if (c == '=') {
            // A group with no character carries no byte.
            if (position > 0)
                buffer[emitted++] = static_cast<unsigned char>(group >> 16);
            if (position == 3)
                buffer[emitted++] = static_cast<unsigned char>(group >> 8);
            break;
        }
        group |= static_cast<unsigned long>(ValueOf(c)) << (18 - 6 * position);
        if (++position == 4) {
            buffer[emitted++] = static_cast<unsigned char>(group >> 16);
            buffer[emitted++] = static_cast<unsigned char>(group >> 8);
            buffer[emitted++] = static_cast<unsigned char>(group);
            group = 0;
            position = 0;
        }
    }
    *out = buffer;
    *outLength = emitted;
    return true;
}

bool b64_decode_binary(const unsigned char* data, unsigned int length, unsigned char** out, unsigned int* outLength)
{
    if (!data || !out || !outLength || static_cast<int>(length) <= 0)
        return false;
    const unsigned int size = GetCodeLength(length);
    if (size == 0)
        return false;
    unsigned char* buffer = new unsigned char[size];
    std::memset(buffer, 0, size);
    unsigned int o = 0;
    for (unsigned int i = 0; i < length; i += 3) {
        const unsigned int left = length - i;
        const unsigned long group = static_cast<unsigned long>(data[i]) << 16 |
                                    (left > 1 ? static_cast<unsigned long>(data[i + 1]) << 8 : 0) |
                                    (left > 2 ? static_cast<unsigned long>(data[i + 2]) : 0);
        buffer[o++] = static_cast<unsigned char>(alph[(group >> 18) & 63]);
        buffer[o++] = static_cast<unsigned char>(alph[(group >> 12) & 63]);
        buffer[o++] = left > 1 ? static_cast<unsigned char>(alph[(group >> 6) & 63]) : '=';
        buffer[o++] = left > 2 ? static_cast<unsigned char>(alph[group & 63]) : '=';
    }
    *out = buffer;
    *outLength = size;
    return true;
}

smart_ptr<Bytes, smart_ptr_policy> B64::ToB64(const TString<wchar_t>& text)
{
    smart_ptr<Bytes, smart_ptr_policy> bytes(new Bytes());
    const TString<char> utf8 = UTF8::ToUTF8(text);
    unsigned char* buffer = nullptr;
    unsigned int length = 0;
    if (utf8.size() <= 0x7FFFFFFF &&
        b64_encode_binary(reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<unsigned int>(utf8.size()),
                          &buffer, &length)) {
        bytes->SetBytes(buffer, length);
        delete[] buffer;
    }
    return bytes;
}

TString<wchar_t> B64::ToUNICODE(const smart_ptr<Bytes, smart_ptr_policy>& bytes)
{
    if (bytes.IsNull() || bytes->IsEmpty())
        return TString<wchar_t>();
    unsigned char* buffer = nullptr;
    unsigned int length = 0;
    if (!b64_decode_binary(bytes->GetData(), bytes->GetSize(), &buffer, &length))
        return TString<wchar_t>();
    TString<wchar_t> text(buffer, buffer + length);
    delete[] buffer;
    return text;
}

} // namespace Toolkit
