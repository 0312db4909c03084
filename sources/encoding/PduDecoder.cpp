#include "encoding/PduDecoder.h"

#include "encoding/internal/Septets.h"
#include "encoding/internal/Utf16.h"
#include "toolkit/data/Calendar.h"

#include <string>
#include <vector>

namespace Encoding {

namespace {

const unsigned int c_uMaxNumberLength = 255;

// Address semi-octets 10 to 14; 15 is the filler of an odd digit count.
const wchar_t c_AddressSymbols[5] = {L'*', L'#', L'a', L'b', L'c'};

// The number's kind (bits 4-6 of its type octet), for the kinds of digits.
TypeOfNumber::TON TypeOfNumberOf(unsigned int kind)
{
    switch (kind) {
    case 0x1: return TypeOfNumber::International;
    case 0x7: return TypeOfNumber::Reserved;
    default: return TypeOfNumber::Unknown;
    }
}

// The numbering plan (the type octet's low nibble).
NumberingPlan::NPI NumberingPlanOf(unsigned char type)
{
    switch (type & 0x0F) {
    case 0x1: return NumberingPlan::IsdnTelephone;
    case 0x3: return NumberingPlan::Data;
    case 0x4: return NumberingPlan::Telex;
    case 0x8: return NumberingPlan::National;
    case 0x9: return NumberingPlan::Private;
    case 0xA: return NumberingPlan::Ermes;
    case 0xF: return NumberingPlan::ReservedForExtension;
    default: return NumberingPlan::Unknown;
    }
}

// Swapped BCD semi-octets, low nibble first, fillers skipped, at most
// c_uMaxNumberLength digits.
void AppendDigits(const unsigned char* value, unsigned int semiOctets, TString<wchar_t>& number)
{
    unsigned int digits = 0;
    for (unsigned int k = 0; k < semiOctets && digits < c_uMaxNumberLength; ++k) {
        const unsigned char octet = value[k / 2];
        const unsigned int v = (k % 2 == 0) ? (octet & 0x0F) : (octet >> 4);
        if (v == 0x0F)
            continue;
        number.push_back(v < 10 ? static_cast<wchar_t>(L'0' + v) : c_AddressSymbols[v - 10]);
        ++digits;
    }
}

} // namespace

PduDecoder::PduDecoder()
{
}

PduDecoder::~PduDecoder()
{
}

MessageTypeIndicator::TP_MTI_Type PduDecoder::ReadSmsType(int firstOctet)
{
    switch (firstOctet & 0x03) {
    case 0x00:
        return MessageTypeIndicator::SmsDeliver;
    case 0x01:
        return MessageTypeIndicator::SmsSubmit;
    case 0x02:
        return MessageTypeIndicator::SmsStatusReport;
    default:
        return MessageTypeIndicator::Reserved;
    }
}

int PduDecoder::ReadDCS(int dcs)
{
    switch ((dcs >> 4) & 0x0F) {
    case 0x0C:
        return CodingGroup::MessageWaitingDiscard;
    case 0x0D:
        return CodingGroup::MessageWaitingStoreGsm;
    case 0x0E:
        return CodingGroup::MessageWaitingStoreUcs2;
    case 0x0F:
        return CodingGroup::DataCodingMessageClass;
    default:
        return CodingGroup::GeneralDataCoding;
    }
}

MessageClass::Class PduDecoder::ReadClass(int dcs)
{
    switch (m_eCodingGroup) {
    case CodingGroup::GeneralDataCoding:
        if (dcs & 0x10)
            return static_cast<MessageClass::Class>(dcs & 0x03);
        return MessageClass::NoClass;
    case CodingGroup::DataCodingMessageClass:
        return static_cast<MessageClass::Class>(dcs & 0x03);
    default:
        return MessageClass::NoClass;
    }
}

Alphabet::Encoding PduDecoder::ReadAlphabet(int dcs)
{
    switch (m_eCodingGroup) {
    case CodingGroup::GeneralDataCoding:
        return static_cast<Alphabet::Encoding>((dcs >> 2) & 0x03);
    case CodingGroup::MessageWaitingStoreUcs2:
        return Alphabet::UCS2;
    case CodingGroup::DataCodingMessageClass:
        return (dcs & 0x04) ? Alphabet::Data8Bit : Alphabet::Gsm7Bit;
    default:
        return Alphabet::Gsm7Bit;
    }
}

int PduDecoder::ReadStatus(unsigned char status)
{
    switch (status) {
    case 0x00: return 0;
    case 0x01: return 1;
    case 0x02: return 2;
    case 0x20: return 3;
    case 0x21: return 4;
    case 0x22: return 5;
    case 0x23: return 6;
    case 0x24:
    case 0x44: return 7;
    case 0x25: return 8;
    case 0x40: return 9;
    case 0x41: return 10;
    case 0x42: return 11;
    case 0x43: return 12;
    case 0x45: return 13;
    case 0x46: return 14;
    case 0x47: return 15;
    case 0x48: return 16;
    case 0x49: return 17;
    default: return 18;
    }
}

// Packed default-alphabet text in `octets`. `digits` is the address's digit
// count (0 for the service centre's form, counted in octets): it tells how
// many septets there are, so a zero septet is the character @.
TString<wchar_t> PduDecoder::ReadAlphanumeric(const unsigned char* value, unsigned int octets,
                                              unsigned int digits) const
{
    size_t septets;
    if (digits != 0) {
        septets = digits * 4 / 7;
    } else {
        septets = octets * 8 / 7;
        // Seven whole octets leave a last septet of padding.
        if (octets % 7 == 0 && septets > 0 &&
            detail::UnpackSeptets(value, octets, 7 * (septets - 1), 1) == std::string(1, '\0'))
            --septets;
    }
    const std::string codes = detail::UnpackSeptets(value, octets, 0, septets);
    return m_pCharSet->GsmToUnicode(reinterpret_cast<const unsigned char*>(codes.data()),
                                    static_cast<unsigned int>(codes.size()));
}

// Address field (length octet, type-of-address octet, value):
//   service centre  <octets after the length> <type> <BCD digits>
//   TP-OA/DA/RA     <digits in the value>     <type> <BCD digits or packed
//                                                     7-bit text>
unsigned int PduDecoder::ReadNumber(Toolkit::smart_ptr<Pdu> pdu, unsigned int position, bool digitForm,
                                    TString<wchar_t>& number, NumberingPlan::NPI& npi, TypeOfNumber::TON& ton)
{
    if (!pdu)
        return c_uFailure;
    npi = NumberingPlan::Unknown;
    ton = TypeOfNumber::Unknown;
    number.clear();

    const unsigned int n = pdu->GetLength();
    if (position >= n)
        return c_uFailure;
    const unsigned int announced = (*pdu)[position];
    const unsigned int length = digitForm ? (announced + 1) / 2 + 1 : announced;
    if (position + length >= n)
        return c_uFailure;
    if (length == 0)
        return position + 1;

    const unsigned char type = (*pdu)[position + 1];
    const unsigned char* value = pdu->GetBytes() + position + 2;
    const unsigned int octets = length - 1;

    const unsigned int kind = (type >> 4) & 0x07;
    if (kind == 0x5) {
        ton = TypeOfNumber::Alphanumeric;
        number = ReadAlphanumeric(value, octets, digitForm ? announced : 0);
    } else {
        ton = TypeOfNumberOf(kind);
        if (ton == TypeOfNumber::International)
            number.push_back(L'+');
        AppendDigits(value, digitForm ? announced : 2 * octets, number);
    }
    npi = NumberingPlanOf(type);
    return position + length + 1;
}

// Time stamp: seven octets of swapped BCD, year (from 2000), month, day,
// hour, minute, second, then the zone in quarter hours east of UTC with
// bit 3 as the sign.
unsigned int PduDecoder::ReadTimeStamp(Toolkit::smart_ptr<Pdu> pdu, unsigned int position,
                                       Toolkit::smart_ptr<Toolkit::DateTime>& time, bool ignoreZone)
{
    if (!pdu || position + 7 >= pdu->GetLength())
        return c_uFailure;
    const Pdu& p = *pdu;
    const unsigned int year = 2000u + SwapNumber(p[position]);
    const unsigned int month = SwapNumber(p[position + 1]);
    const unsigned int day = SwapNumber(p[position + 2]);
    const unsigned int hour = SwapNumber(p[position + 3]);
    const unsigned int minute = SwapNumber(p[position + 4]);
    const unsigned int second = SwapNumber(p[position + 5]);
    if (month > 12 || day > 31 || hour > 24 || minute > 59 || second > 59)
        return position + 7;

    const unsigned char zoneOctet = p[position + 6];
    const int quarters = SwapNumber(static_cast<unsigned char>(zoneOctet & ~0x08));
    const int zoneMinutes = (zoneOctet & 0x08 ? -quarters : quarters) * 15;

    if (ignoreZone) {
        time = Toolkit::smart_ptr<Toolkit::DateTime>(new Toolkit::DateTime(year, month, day, hour, minute, second));
        return position + 7;
    }
    // The fields are the clock in the sender's zone; the instant is that
    // clock read as UTC minus the zone's whole offset, quarter hours kept.
    if (month < 1 || day < 1 || day > Toolkit::Calendar::DaysInMonth(year, month) || hour > 23) {
        // Not a calendar time: left invalid as the fields give it.
        time = Toolkit::smart_ptr<Toolkit::DateTime>(new Toolkit::DateTime(year, month, day, hour, minute, second, 0));
        return position + 7;
    }
    long long seconds = Toolkit::Calendar::DaysFromCivil(year, month, day) * 86400LL + hour * 3600LL + minute * 60LL + second;
    seconds -= zoneMinutes * 60LL;
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    long long y;
    unsigned int m, d;
    Toolkit::Calendar::CivilFromDays(days, y, m, d);
    time = Toolkit::smart_ptr<Toolkit::DateTime>(new Toolkit::DateTime(
        static_cast<unsigned int>(y), m, d, static_cast<unsigned int>(rest / 3600),
        static_cast<unsigned int>(rest / 60 % 60), static_cast<unsigned int>(rest % 60), 0));
    return position + 7;
}

void PduDecoder::ReadFirstOctet(unsigned char first)
{
    m_eMessageType = ReadSmsType(first);
    switch (m_eMessageType) {
    case MessageTypeIndicator::SmsSubmit:
        m_bReplyPath = (first & 0x80) != 0;
        m_bUserDataHeader = (first & 0x40) != 0;
        m_bStatusReportRequest = (first & 0x20) != 0;
        switch ((first >> 3) & 0x03) {
        case 0x2: m_eValidityPeriodFormat = 1; break;
        case 0x1: m_eValidityPeriodFormat = 2; break;
        case 0x3: m_eValidityPeriodFormat = 3; break;
        default: m_eValidityPeriodFormat = 0; break;
        }
        m_bRejectDuplicates = (first & 0x04) != 0;
        break;
    case MessageTypeIndicator::SmsDeliver:
        m_bReplyPath = (first & 0x80) != 0;
        m_bUserDataHeader = (first & 0x40) != 0;
        break;
    default:
        break;
    }
}

unsigned int PduDecoder::ReadAddresses(Toolkit::smart_ptr<Pdu> pdu, unsigned int p)
{
    if (m_eMessageType != MessageTypeIndicator::SmsSubmit && m_eMessageType != MessageTypeIndicator::SmsStatusReport)
        return ReadNumber(pdu, p, true, m_strOriginator, m_eNumberNpi, m_eNumberTon);
    m_iMessageReference = (*pdu)[p++];
    if (p >= pdu->GetLength())
        return c_uFailure;
    return ReadNumber(pdu, p, true, m_strRecipient, m_eNumberNpi, m_eNumberTon);
}

unsigned int PduDecoder::ReadCoding(const Pdu& pdu, unsigned int p)
{
    const unsigned int n = pdu.GetLength();
    m_iProtocolId = pdu[p];
    if (p + 1 >= n)
        return c_uFailure;
    m_iDataCodingScheme = pdu[p + 1];
    p += 2;
    if (p >= n)
        return c_uFailure;
    m_eCodingGroup = ReadDCS(m_iDataCodingScheme);
    m_eClass = ReadClass(m_iDataCodingScheme);
    m_eAlphabet = ReadAlphabet(m_iDataCodingScheme);
    return p;
}

unsigned int PduDecoder::ReadValidityPeriod(Toolkit::smart_ptr<Pdu> pdu, unsigned int p, bool localTime)
{
    switch (m_eValidityPeriodFormat) {
    case 1:
        m_iValidityPeriod = (*pdu)[p];
        return p + 1;
    case 3:
        return ReadTimeStamp(pdu, p, m_pValidityPeriodDate, localTime);
    case 2:
        // Enhanced format: seven octets, not kept.
        return p + 7;
    default:
        return p;
    }
}

bool PduDecoder::ReadReport(Toolkit::smart_ptr<Pdu> pdu, unsigned int p, bool localTime)
{
    const unsigned int n = pdu->GetLength();
    p = ReadTimeStamp(pdu, p, m_pServiceCentreTimeStamp, localTime);
    if (p >= n)
        return false;
    p = ReadTimeStamp(pdu, p, m_pDischargeTime, localTime);
    if (p >= n)
        return false;
    m_eStatus = ReadStatus((*pdu)[p]);
    return true;
}

// Layouts after the service centre address (TS 23.040):
//   SMS-DELIVER        FO OA PID DCS SCTS(7) UDL UD
//   SMS-SUBMIT         FO MR DA PID DCS [VP: 0, 1 or 7 octets] UDL UD
//   SMS-STATUS-REPORT  FO MR RA SCTS(7) DT(7) ST [...not read]
// Every field but the last must be followed by at least one more octet.
bool PduDecoder::Decode(Toolkit::smart_ptr<Pdu> pdu, bool noSmsc, bool localTime)
{
    if (!pdu)
        return false;
    const unsigned int n = pdu->GetLength();
    unsigned int p = 0;
    if (!noSmsc)
        p = ReadNumber(pdu, 0, false, m_strSmsc, m_eSmscNpi, m_eSmscTon);
    if (p >= n)
        return false;
    ReadFirstOctet((*pdu)[p++]);
    if (p >= n)
        return false;
    p = ReadAddresses(pdu, p);
    if (p >= n)
        return false;

    const bool submit = m_eMessageType == MessageTypeIndicator::SmsSubmit;
    const bool deliver = m_eMessageType == MessageTypeIndicator::SmsDeliver;
    if (submit || deliver) {
        p = ReadCoding(*pdu, p);
        if (p >= n)
            return false;
    }
    if (m_eMessageType == MessageTypeIndicator::SmsStatusReport)
        return ReadReport(pdu, p, localTime);
    if (!submit && !deliver)
        return true;
    if (submit)
        p = ReadValidityPeriod(pdu, p, localTime);
    else
        p = ReadTimeStamp(pdu, p, m_pServiceCentreTimeStamp, localTime);
    if (p >= n)
        return false;
    return ReadUserData(*pdu, p);
}

// User data: UDL, then with TP-UDHI a header (UDHL and its information
// elements) before the text. UDL counts septets in the 7-bit alphabet
// (header and fill bits included) and octets otherwise.
bool PduDecoder::ReadUserData(const Pdu& pdu, unsigned int p)
{
    const unsigned int n = pdu.GetLength();
    const unsigned int udl = pdu[p++];
    m_iUserDataLength = static_cast<int>(udl);
    if (p == n && udl == 0) {
        m_strText.clear();
        return true;
    }
    if (m_eAlphabet == Alphabet::Reserved)
        return false;

    const unsigned int available = n - p;
    const bool septets = m_eAlphabet == Alphabet::Gsm7Bit;
    const unsigned int udOctets = septets ? static_cast<unsigned int>(detail::SeptetOctets(0, udl)) : udl;
    if (udOctets > available)
        return false;

    unsigned int headerOctets = 0;
    if (m_bUserDataHeader) {
        const unsigned int udhl = pdu[p];
        headerOctets = udhl + 1;
        if (headerOctets > udOctets)
            return false;
        if (!ReadHeader(pdu, p + 1, udhl))
            return false;
    }

    m_strText.clear();
    const unsigned char* data = pdu.GetBytes() + p;
    if (septets) {
        // The header takes whole septets; the fill bits up to the next
        // septet boundary are skipped with it.
        const unsigned int headerSeptets = (8 * headerOctets + 6) / 7;
        if (headerSeptets > udl)
            return false;
        const std::string codes =
            detail::UnpackSeptets(data, udOctets, 7 * headerSeptets, udl - headerSeptets);
        m_strText = m_pCharSet->GsmToUnicode(reinterpret_cast<const unsigned char*>(codes.data()),
                                             static_cast<unsigned int>(codes.size()));
        return true;
    }

    const unsigned char* text = data + headerOctets;
    const unsigned int count = udl - headerOctets;
    if (m_eAlphabet == Alphabet::Data8Bit) {
        m_strText.reserve(count);
        for (unsigned int i = 0; i < count; ++i)
            m_strText.push_back(static_cast<wchar_t>(text[i]));
        return true;
    }
    // UCS-2, high octet first; a lone last octet is dropped.
    std::vector<uint16_t> units;
    units.reserve(count / 2);
    for (unsigned int i = 0; i + 1 < count; i += 2)
        units.push_back(static_cast<uint16_t>((text[i] << 8) | text[i + 1]));
    m_strText = detail::FromUtf16(units);
    return true;
}

// Information elements: IEI, IEDL, IEDL octets, until the header length is
// used up. An element that runs past the header makes the header malformed.
bool PduDecoder::ReadHeader(const Pdu& pdu, unsigned int start, unsigned int headerLength)
{
    if (headerLength == 0)
        return false;
    unsigned int offset = 0;
    while (offset < headerLength) {
        if (offset + 2 > headerLength)
            return false;
        const unsigned int iei = pdu[start + offset];
        const unsigned int iedl = pdu[start + offset + 1];
        if (offset + 2 + iedl > headerLength)
            return false;
        const unsigned int data = start + offset + 2;
        switch (iei) {
        case 0x00:
            // Concatenated short message, 8-bit reference.
            if (iedl >= 3) {
                m_iConcatReference = pdu[data];
                m_iConcatTotal = pdu[data + 1];
                m_iConcatSequence = pdu[data + 2];
            }
            break;
        case 0x08:
            // Concatenated short message, 16-bit reference.
            if (iedl >= 4) {
                m_iConcatReference = pdu[data] * 256 + pdu[data + 1];
                m_iConcatTotal = pdu[data + 2];
                m_iConcatSequence = pdu[data + 3];
            }
            break;
        default:
            // Special message indication (0x01) and all others carry no
            // concatenation.
            break;
        }
        offset += 2 + iedl;
    }
    return true;
}

} // namespace Encoding
