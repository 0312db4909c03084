// Pdu: the octets of one SMS or cell broadcast PDU as a modem exchanges it in
// PDU mode, built from the hexadecimal text of a reply or octet by octet by
// the encoder, and written back as hexadecimal text.
// Filled by one owner, then only read (also when shared through smart_ptr).
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Encoding {

class KX_EXPORT Pdu
{
public:
    static constexpr unsigned int c_uCapacity = 512;

    Pdu();
    // Copies the first `count` octets, at most 512.
    Pdu(const unsigned char* bytes, unsigned int count);
    // Two hexadecimal digits per octet; an odd last digit is ignored. Text
    // of more than 512 octets is refused whole: the PDU stays empty.
    explicit Pdu(const TString<char>& hex);

    // Appends while the length stays at most 511 octets; otherwise nothing.
    void Write(unsigned char byte);
    void Write(const unsigned char* bytes, unsigned int count);
    // Replaces the content by 1 to 512 octets; otherwise nothing.
    void SetBytes(const unsigned char* bytes, unsigned int count);
    void Clear();
    // Upper-case hexadecimal, two digits per octet.
    TString<char> GetString() const;

    const unsigned char* GetBytes() const { return m_aBytes; }
    unsigned int GetLength() const { return m_uLength; }
    unsigned char operator[](unsigned int i) const { return m_aBytes[i]; }

private:
    unsigned char m_aBytes[c_uCapacity];
    unsigned int m_uLength;
};

} // namespace Encoding
