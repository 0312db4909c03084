#include "encoding/Pdu.h"

#include "encoding/PduCommon.h"

#include <cstring>

namespace Encoding {

namespace {
// Appends keep one octet free; that is the limit the PDU users expect.
const unsigned int c_uWriteLimit = Pdu::c_uCapacity - 1;
}

Pdu::Pdu() : m_uLength(0)
{
    std::memset(m_aBytes, 0, sizeof m_aBytes);
}

Pdu::Pdu(const unsigned char* bytes, unsigned int count) : m_uLength(0)
{
    std::memset(m_aBytes, 0, sizeof m_aBytes);
    if (!bytes)
        return;
    m_uLength = count < c_uCapacity ? count : c_uCapacity;
    std::memcpy(m_aBytes, bytes, m_uLength);
}

Pdu::Pdu(const TString<char>& hex) : m_uLength(0)
{
    std::memset(m_aBytes, 0, sizeof m_aBytes);
    const size_t octets = hex.size() / 2;
    if (octets > c_uCapacity)
        return;
    const unsigned char* text = reinterpret_cast<const unsigned char*>(hex.c_str());
    for (size_t i = 0; i < octets; ++i)
        m_aBytes[i] = PduCommon::HexaToInt(text + 2 * i);
    m_uLength = static_cast<unsigned int>(octets);
}

void Pdu::Write(unsigned char byte)
{
    if (m_uLength + 1 > c_uWriteLimit)
        return;
    m_aBytes[m_uLength++] = byte;
}

void Pdu::Write(const unsigned char* bytes, unsigned int count)
{
    // A PDU built or set to all 512 octets is already past the limit.
    if (!bytes || count == 0 || m_uLength >= c_uWriteLimit || count > c_uWriteLimit - m_uLength)
        return;
    std::memcpy(m_aBytes + m_uLength, bytes, count);
    m_uLength += count;
}

void Pdu::SetBytes(const unsigned char* bytes, unsigned int count)
{
    if (!bytes || count == 0 || count > c_uCapacity)
        return;
    std::memmove(m_aBytes, bytes, count);
    m_uLength = count;
}

void Pdu::Clear()
{
    std::memset(m_aBytes, 0, sizeof m_aBytes);
    m_uLength = 0;
}

TString<char> Pdu::GetString() const
{
    static const char c_digits[] = "0123456789ABCDEF";
    TString<char> out;
    out.reserve(2 * m_uLength);
    for (unsigned int i = 0; i < m_uLength; ++i) {
        out.push_back(c_digits[m_aBytes[i] >> 4]);
        out.push_back(c_digits[m_aBytes[i] & 0x0F]);
    }
    return out;
}

} // namespace Encoding
