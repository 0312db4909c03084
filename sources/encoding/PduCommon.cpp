#include "encoding/PduCommon.h"

#include "toolkit/core/Hex.h"

namespace Encoding {

PduCommon::PduCommon()
    : m_eSmscNpi(NumberingPlan::Unknown),
      m_eSmscTon(TypeOfNumber::Unknown),
      m_eNumberNpi(NumberingPlan::Unknown),
      m_eNumberTon(TypeOfNumber::Unknown),
      m_eMessageType(MessageTypeIndicator::Reserved),
      m_bReplyPath(false),
      m_bUserDataHeader(false),
      m_bStatusReportRequest(false),
      m_eValidityPeriodFormat(0),
      m_bRejectDuplicates(false),
      m_iMessageReference(0),
      m_iProtocolId(0),
      m_iDataCodingScheme(0),
      m_iValidityPeriod(0),
      m_iUserDataLength(0),
      m_eStatus(0),
      m_eCodingGroup(CodingGroup::GeneralDataCoding),
      m_eClass(MessageClass::NoClass),
      m_eAlphabet(Alphabet::Gsm7Bit),
      m_iConcatReference(0),
      m_iConcatTotal(0),
      m_iConcatSequence(0),
      m_pCharSet(new GSMCharSet)
{
}

PduCommon::~PduCommon()
{
}

namespace {

// A character that is not a hexadecimal digit counts as 0.
int HexDigit(unsigned char c)
{
    const int value = Toolkit::HexDigitValue(c);
    return value < 0 ? 0 : value;
}

} // namespace

unsigned char PduCommon::HexaToInt(const unsigned char* text)
{
    if (!text || text[0] == 0)
        return 0;
    const int high = HexDigit(text[0]);
    if (text[1] == 0)
        return static_cast<unsigned char>(high * 16);
    return static_cast<unsigned char>(high * 16 + HexDigit(text[1]));
}

unsigned char PduCommon::SwapNumber(unsigned char value)
{
    return static_cast<unsigned char>((value & 0x0F) * 10 + (value >> 4));
}

} // namespace Encoding
