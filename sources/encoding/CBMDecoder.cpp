#include "encoding/CBMDecoder.h"

#include "encoding/internal/Septets.h"

#include <string>

namespace Encoding {

namespace {

const unsigned int c_uHeaderLength = 6;

// Removes the characters of `set` from both ends of `text`.
void TrimEnds(TString<wchar_t>& text, const wchar_t* set)
{
    const size_t first = text.find_first_not_of(set);
    if (first == TString<wchar_t>::npos) {
        text.clear();
        return;
    }
    const size_t last = text.find_last_not_of(set);
    text = TString<wchar_t>(text.substr(first, last - first + 1));
}

} // namespace

CBMDecoder::CBMDecoder()
    : m_uSerialNumber(0), m_uMessageIdentifier(0), m_ucDataCodingScheme(0), m_ucPageParameter(0)
{
}

CBMDecoder::~CBMDecoder()
{
}

// Page (TS 23.041): serial number (2), message identifier (2), data coding
// scheme (1), page parameter (1), content. Every page is read as packed
// default-alphabet text; a short page is padded with carriage returns.
bool CBMDecoder::Decode(Toolkit::smart_ptr<Pdu> page)
{
    if (!page)
        return false;
    const Pdu& p = *page;
    const unsigned int n = p.GetLength();
    if (n < c_uHeaderLength)
        return false;

    m_uSerialNumber = static_cast<uint16_t>(p[0] << 8 | p[1]);
    m_uMessageIdentifier = static_cast<uint16_t>(p[2] << 8 | p[3]);
    m_ucDataCodingScheme = p[4];
    m_ucPageParameter = p[5];

    const unsigned int contentOctets = n - c_uHeaderLength;
    const std::string codes =
        detail::UnpackSeptets(p.GetBytes() + c_uHeaderLength, contentOctets, 0, 8 * contentOctets / 7);
    m_strText = m_pCharSet->GsmToUnicode(reinterpret_cast<const unsigned char*>(codes.data()),
                                         static_cast<unsigned int>(codes.size()));

    TrimEnds(m_strText, L" \t");
    TrimEnds(m_strText, L"\r");
    TrimEnds(m_strText, L" \t");
    TrimEnds(m_strText, L"\n");
    return true;
}

} // namespace Encoding
