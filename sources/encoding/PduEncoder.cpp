#include "encoding/PduEncoder.h"

#include "encoding/internal/Septets.h"
#include "encoding/internal/Utf16.h"

#include <ctime>
#include <memory>

namespace Encoding {

namespace {

const unsigned char c_ucPduEscape = 0x1B;
const unsigned int c_uMaxNumberOctets = 255;
const unsigned int c_uMaxUcs2Single = PduEncoder::MAX_DATA_LEN / 2;
const unsigned int c_uMaxUcs2WithHeader = PduEncoder::MAX_DATA_LEN_WITH_HEADER / 2;

int RelativeValidity(ValidityPeriod::TP_VP_Period period)
{
    switch (period) {
    case ValidityPeriod::OneHour: return 11;
    case ValidityPeriod::TwoHours: return 23;
    case ValidityPeriod::SixHours: return 71;
    case ValidityPeriod::TwelveHours: return 143;
    case ValidityPeriod::OneDay: return 167;
    case ValidityPeriod::OneWeek: return 173;
    case ValidityPeriod::Maximum: return 255;
    default: return 0;
    }
}

} // namespace

PduEncoder::PduEncoder(MessageTypeIndicator::TP_MTI_Type type)
    : m_uSmscAddressLength(0),
      m_bSmscDigitMode(false),
      m_uRecipientAddressLength(0),
      m_uOriginatorAddressLength(0),
      m_uPartSize(0),
      m_uGsmLength(0),
      m_ucReference(static_cast<unsigned char>(std::time(nullptr) % 256)),
      m_uPartLength(0),
      m_bHeaderFromEncode(false)
{
    m_eMessageType = type;
}

PduEncoder::~PduEncoder()
{
}

void PduEncoder::SetSmSType(MessageTypeIndicator::TP_MTI_Type type) { m_eMessageType = type; }
void PduEncoder::SetClass(MessageClass::Class messageClass) { m_eClass = messageClass; }

void PduEncoder::SetValidityPeriod(ValidityPeriod::TP_VP_Period period)
{
    m_eValidityPeriodFormat = 1;
    m_iValidityPeriod = RelativeValidity(period);
}

void PduEncoder::SetValidityPeriod(int octet)
{
    m_eValidityPeriodFormat = 1;
    m_iValidityPeriod = octet;
}

void PduEncoder::SetRequireStatusReport(bool request) { m_bStatusReportRequest = request; }
void PduEncoder::SetReject_Duplicates(bool reject) { m_bRejectDuplicates = reject; }
void PduEncoder::SetReplyPath(bool replyPath) { m_bReplyPath = replyPath; }
void PduEncoder::SetMessageReference(int reference) { m_iMessageReference = reference; }

void PduEncoder::SetHeader(int reference, int total, int sequence)
{
    m_iConcatReference = reference;
    m_iConcatTotal = total;
    m_iConcatSequence = sequence;
    m_bHeaderFromEncode = false;
}

void PduEncoder::RemoveHeader()
{
    m_iConcatTotal = 0;
    m_bHeaderFromEncode = false;
}

void PduEncoder::SetRecipient(const TString<wchar_t>& recipient)
{
    if (!recipient.empty())
        m_strRecipient = recipient;
}

void PduEncoder::SetSmsc(const TString<wchar_t>& smsc, bool digitMode)
{
    if (smsc.empty())
        return;
    m_strSmsc = smsc;
    m_bSmscDigitMode = digitMode;
}

void PduEncoder::SetText(const TString<wchar_t>& text)
{
    if (!text.empty())
        m_strText = text;
}

void PduEncoder::SetText(const TString<wchar_t>& text, Alphabet::Encoding alphabet)
{
    if (text.empty())
        return;
    m_strText = text;
    m_eAlphabet = alphabet;
}

void PduEncoder::AddTranslateTable(TranslateTable::TT type) { m_pCharSet->AddTranslateTable(type); }
void PduEncoder::ClearTranslateTable() { m_pCharSet->ClearTranslateTable(); }
bool PduEncoder::FindTable(TranslateTable::TT type) { return m_pCharSet->FindTable(type); }

unsigned int PduEncoder::GetPduCount(const TString<wchar_t>& text)
{
    m_eAlphabet = Alphabet::UCS2;
    m_uPartSize = MAX_DATA_LEN;
    m_strEncodedText = text;
    m_vCuts.assign(2, 0);
    if (text.empty())
        return 1;

    // The charset reads 4 little-endian bytes per character.
    std::vector<unsigned char> wide(4 * text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t c = static_cast<uint32_t>(text[i]);
        wide[4 * i] = static_cast<unsigned char>(c);
        wide[4 * i + 1] = static_cast<unsigned char>(c >> 8);
        wide[4 * i + 2] = static_cast<unsigned char>(c >> 16);
        wide[4 * i + 3] = static_cast<unsigned char>(c >> 24);
    }
    const unsigned int byteLength = static_cast<unsigned int>(wide.size());

    unsigned int count = 0;
    const bool counted = m_pCharSet->GetGsmBytes(wide.data(), byteLength, &count, nullptr);
    m_uGsmLength = counted ? count : 0;
    m_pGsmBytes.assign(m_uGsmLength + 1, 0);
    if (m_uGsmLength > 0) {
        unsigned char* buffer = m_pGsmBytes.data();
        m_pCharSet->GetGsmBytes(wide.data(), byteLength, &count, &buffer);
        const TString<wchar_t> back = m_pCharSet->GsmToUnicode(m_pGsmBytes.data(), m_uGsmLength);
        // The translated text is sent only when every character has come
        // through (each gives back exactly one): a character with neither a
        // code nor a replacement sends the whole text in UCS-2 instead.
        const int translated = m_pCharSet->GetTranslated();
        if (translated != 0 && m_pCharSet->FindTable(static_cast<TranslateTable::TT>(translated)) &&
            back.size() == text.size())
            m_strEncodedText = back;
        if (back == m_strEncodedText)
            m_eAlphabet = Alphabet::Gsm7Bit;
    }

    // A header of the caller's takes room in the single part too.
    const bool callerHeader = m_iConcatTotal != 0 && !m_bHeaderFromEncode;
    if (m_eAlphabet == Alphabet::Gsm7Bit) {
        const unsigned int single = callerHeader ? MAX_GSM_LEN_WITH_HEADER : MAX_7BITDATA_LEN;
        if (m_uGsmLength <= single) {
            m_uPartSize = single;
            m_vCuts.assign({0, m_uGsmLength});
            return 1;
        }
        return SplitParts(m_uGsmLength, MAX_GSM_LEN_WITH_HEADER);
    }

    unsigned int units = 0;
    for (wchar_t c : m_strEncodedText)
        units += detail::Utf16Units(c);
    const unsigned int single = callerHeader ? c_uMaxUcs2WithHeader : c_uMaxUcs2Single;
    if (units <= single) {
        m_uPartSize = single;
        m_vCuts.assign({0, static_cast<unsigned int>(m_strEncodedText.size())});
        return 1;
    }
    return SplitParts(static_cast<unsigned int>(m_strEncodedText.size()), c_uMaxUcs2WithHeader);
}

// Parts are filled up to their size, but an escape pair (7-bit) or a
// surrogate pair (UCS-2) is never cut: the part ends before it instead.
unsigned int PduEncoder::SplitParts(unsigned int limit, unsigned int partSize)
{
    m_uPartSize = partSize;
    m_vCuts.assign(1, 0);
    unsigned int start = 0;
    if (m_eAlphabet == Alphabet::Gsm7Bit) {
        while (start < limit) {
            unsigned int end = start + partSize < limit ? start + partSize : limit;
            if (end < limit && m_pGsmBytes[end - 1] == c_ucPduEscape)
                --end;
            m_vCuts.push_back(end);
            start = end;
        }
    } else {
        while (start < limit) {
            unsigned int units = 0;
            unsigned int end = start;
            while (end < limit) {
                const unsigned int u = detail::Utf16Units(m_strEncodedText[end]);
                if (units + u > partSize)
                    break;
                units += u;
                ++end;
            }
            m_vCuts.push_back(end);
            start = end;
        }
    }
    return static_cast<unsigned int>(m_vCuts.size() - 1);
}

void PduEncoder::Encode(std::vector<Toolkit::smart_ptr<Pdu>>& pdus)
{
    pdus.clear();
    if (m_bHeaderFromEncode)
        RemoveHeader();

    const unsigned int parts = GetPduCount(m_strText);
    if (parts > 1)
        ++m_ucReference;

    for (unsigned int i = 0; i < parts; ++i) {
        if (parts > 1) {
            SetHeader(m_ucReference, static_cast<int>(parts), static_cast<int>(i + 1));
            m_bHeaderFromEncode = true;
        }
        const unsigned int from = m_vCuts[i];
        const unsigned int to = m_vCuts[i + 1];
        m_pPartData.clear();
        m_uPartLength = 0;
        if (m_eAlphabet == Alphabet::Gsm7Bit) {
            m_pPartData.assign(m_pGsmBytes.begin() + from, m_pGsmBytes.begin() + to);
            m_uPartLength = to - from;
        } else {
            unsigned int length = 0;
            unsigned char* octets = nullptr;
            if (GetSubString(m_strEncodedText, from, to - from, &length, &octets)) {
                std::unique_ptr<unsigned char[]> owned(octets);
                m_pPartData.assign(octets, octets + length);
                m_uPartLength = length;
            }
        }

        Toolkit::smart_ptr<Pdu> pdu(new Pdu);
        WritePart(*pdu, i);
        pdus.push_back(pdu);
    }
}

unsigned char PduEncoder::FirstOctet(MessageTypeIndicator::TP_MTI_Type type, bool replyPath, bool header,
                                     bool statusReport, int validityFormat, bool rejectDuplicates)
{
    const bool submit = type == MessageTypeIndicator::SmsSubmit;
    unsigned char first = submit ? 0x01 : 0x00;
    if (replyPath)
        first |= 0x80;
    if (header)
        first |= 0x40;
    if (submit) {
        if (statusReport)
            first |= 0x20;
        if (validityFormat == 1)
            first |= 0x10;
        if (rejectDuplicates)
            first |= 0x04;
    }
    return first;
}

unsigned char PduEncoder::DataCodingScheme(Alphabet::Encoding alphabet, MessageClass::Class messageClass)
{
    unsigned char dcs = alphabet == Alphabet::Gsm7Bit ? 0x00 : 0x08;
    if (messageClass >= MessageClass::Class0 && messageClass <= MessageClass::Class3)
        dcs = static_cast<unsigned char>(dcs | 0x10 | messageClass);
    return dcs;
}

void PduEncoder::WriteSmsc(Pdu& pdu)
{
    m_pSmscAddress.clear();
    m_uSmscAddressLength = 0;
    if (!m_strSmsc.empty()) {
        unsigned int length = 0;
        unsigned char* octets = nullptr;
        TypeOfNumber::TON ton = TypeOfNumber::Unknown;
        if (EncodeNumber(m_strSmsc, m_bSmscDigitMode, &length, &octets, ton)) {
            std::unique_ptr<unsigned char[]> owned(octets);
            m_pSmscAddress.assign(octets, octets + length);
            m_uSmscAddressLength = length;
            m_eSmscTon = ton;
        }
    }
    if (m_uSmscAddressLength > 0) {
        pdu.Write(static_cast<unsigned char>(m_uSmscAddressLength));
        pdu.Write(m_pSmscAddress.data(), m_uSmscAddressLength);
    } else {
        pdu.Write(0x00);
    }
}

// SMS-SUBMIT after the service centre address (TS 23.040):
//   FO MR DA PID DCS [VP] UDL [05 00 03 ref total seq] UD
void PduEncoder::WritePart(Pdu& pdu, unsigned int index)
{
    WriteSmsc(pdu);
    const bool header = m_iConcatTotal != 0;
    const bool submit = m_eMessageType == MessageTypeIndicator::SmsSubmit;
    const bool deliver = m_eMessageType == MessageTypeIndicator::SmsDeliver;
    if (!submit && !deliver) {
        pdu.Write(0x00);
        return;
    }
    // Only the first part asks for a status report.
    pdu.Write(FirstOctet(m_eMessageType, m_bReplyPath, header, m_bStatusReportRequest && index == 0,
                         m_eValidityPeriodFormat, m_bRejectDuplicates));
    if (submit) {
        pdu.Write(static_cast<unsigned char>(m_iMessageReference & 0xFF));
        WriteAddress(pdu, m_strRecipient);
    } else {
        WriteAddress(pdu, m_strOriginator);
    }
    pdu.Write(static_cast<unsigned char>(m_iProtocolId & 0xFF));
    pdu.Write(DataCodingScheme(m_eAlphabet, m_eClass));
    if (submit && m_eValidityPeriodFormat == 1)
        pdu.Write(static_cast<unsigned char>(m_iValidityPeriod & 0xFF));
    WriteUserData(pdu, header);
}

// In the 7-bit alphabet the header takes whole septets (UDL counts them,
// fill bit included) and the text is packed after it.
void PduEncoder::WriteUserData(Pdu& pdu, bool header)
{
    const bool gsm = m_eAlphabet == Alphabet::Gsm7Bit;
    unsigned int udl = m_uPartLength;
    if (header)
        udl += gsm ? _7BITDATA_HEADER_SIZE : USER_DATA_HEADER_SIZE;
    pdu.Write(static_cast<unsigned char>(udl));

    if (header) {
        const unsigned char udh[6] = {0x05, 0x00, 0x03, static_cast<unsigned char>(m_iConcatReference & 0xFF),
                                      static_cast<unsigned char>(m_iConcatTotal & 0xFF),
                                      static_cast<unsigned char>(m_iConcatSequence & 0xFF)};
        pdu.Write(udh, sizeof udh);
    }

    if (m_uPartLength == 0)
        return;
    if (gsm) {
        std::vector<unsigned char> packed;
        detail::PackSeptets(m_pPartData.data(), m_uPartLength, header ? 1 : 0, packed);
        pdu.Write(packed.data(), static_cast<unsigned int>(packed.size()));
    } else {
        pdu.Write(m_pPartData.data(), m_uPartLength);
    }
}

void PduEncoder::WriteAddress(Pdu& pdu, const TString<wchar_t>& address)
{
    std::vector<unsigned char>& stored = m_eMessageType == MessageTypeIndicator::SmsSubmit ? m_pRecipientAddress
                                                                                          : m_pOriginatorAddress;
    unsigned int& storedLength = m_eMessageType == MessageTypeIndicator::SmsSubmit ? m_uRecipientAddressLength
                                                                                  : m_uOriginatorAddressLength;
    stored.clear();
    storedLength = 0;

    unsigned int length = 0;
    unsigned char* octets = nullptr;
    TypeOfNumber::TON ton = TypeOfNumber::Unknown;
    if (address.empty() || !EncodeNumber(address, false, &length, &octets, ton)) {
        const unsigned char empty[2] = {0x00, 0x80};
        pdu.Write(empty, 2);
        return;
    }
    std::unique_ptr<unsigned char[]> owned(octets);
    stored.assign(octets, octets + length);
    storedLength = length;
    m_eNumberTon = ton;

    const unsigned int digits = (octets[length - 1] >> 4) == 0x0F ? 2 * length - 3 : 2 * length - 2;
    pdu.Write(static_cast<unsigned char>(digits));
    pdu.Write(octets, length);
}

bool PduEncoder::EncodeNumber(const TString<wchar_t>& number, bool digitMode, unsigned int* length,
                              unsigned char** octets, TypeOfNumber::TON& ton)
{
    (void)digitMode;
    if (length)
        *length = 0;
    if (octets)
        *octets = nullptr;
    ton = TypeOfNumber::Unknown;
    if (number.empty() || !length || !octets)
        return false;

    unsigned char* out = new unsigned char[256]();
    const bool international = number[0] == L'+';
    out[0] = international ? 0x91 : 0x81;
    ton = international ? TypeOfNumber::International : TypeOfNumber::Unknown;

    // Digits, and the * and # of service codes; '+', blanks, dashes and the
    // rest are layout.
    unsigned int semiOctets = 0;
    for (wchar_t c : number) {
        unsigned int v;
        if (c >= L'0' && c <= L'9')
            v = static_cast<unsigned int>(c - L'0');
        else if (c == L'*')
            v = 0xA;
        else if (c == L'#')
            v = 0xB;
        else
            continue;
        // 255 octets with the type octet: further digits are dropped.
        if (semiOctets >= 2 * (c_uMaxNumberOctets - 1))
            break;
        unsigned char& octet = out[1 + semiOctets / 2];
        if (semiOctets % 2 == 0)
            octet = static_cast<unsigned char>(v);
        else
            octet = static_cast<unsigned char>(octet | (v << 4));
        ++semiOctets;
    }
    if (semiOctets % 2 == 1)
        out[1 + semiOctets / 2] |= 0xF0;

    *length = 1 + (semiOctets + 1) / 2;
    *octets = out;
    return true;
}

bool PduEncoder::GetSubString(const TString<wchar_t>& text, unsigned int start, unsigned int count,
                              unsigned int* length, unsigned char** octets)
{
    if (length)
        *length = 0;
    if (octets)
        *octets = nullptr;
    if (text.empty() || start >= text.size() || count == 0 || !length || !octets)
        return false;
    if (count > text.size() - start)
        count = static_cast<unsigned int>(text.size() - start);

    std::vector<uint16_t> units;
    units.reserve(count);
    for (unsigned int i = start; i < start + count; ++i)
        detail::AppendUtf16(text[i], units);

    unsigned char* out = new unsigned char[2 * units.size() + 2]();
    for (size_t i = 0; i < units.size(); ++i) {
        out[2 * i] = static_cast<unsigned char>(units[i] >> 8);
        out[2 * i + 1] = static_cast<unsigned char>(units[i] & 0xFF);
    }
    *length = static_cast<unsigned int>(2 * units.size());
    *octets = out;
    return true;
}

} // namespace Encoding
