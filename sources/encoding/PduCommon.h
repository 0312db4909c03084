// PduCommon: one short message in decoded form (addresses, first-octet
// flags, protocol identifier, data coding, validity period, time stamps,
// status, class, alphabet, text and concatenation), plus the GSM alphabet
// converter of its owner. The PDU decoder fills it, the PDU encoder builds
// PDUs from it, the cell broadcast decoder reuses it; they derive from it
// non-publicly and hand the read accessors below on to their users.
// Used by one thread at a time; owns its strings, time stamps and charset.
#pragma once

#include "encoding/GSMCharSet.h"
#include "encoding/PduTypes.h"
#include "toolkit/core/Export.h"
#include "toolkit/data/DateTime.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace Encoding {

class KX_EXPORT PduCommon
{
public:
    PduCommon();
    virtual ~PduCommon();

    // The value of the hexadecimal digit pair at `text` (0 to 255); other
    // characters count as 0, the end of the text ends the pair.
    static unsigned char HexaToInt(const unsigned char* text);
    // A semi-octet swapped decimal pair: low nibble × 10 + high nibble.
    static unsigned char SwapNumber(unsigned char value);

    const TString<wchar_t>& GetSmsc() const { return m_strSmsc; }
    const TString<wchar_t>& GetOriginator() const { return m_strOriginator; }
    const TString<wchar_t>& GetRecipient() const { return m_strRecipient; }
    NumberingPlan::NPI GetSmscNpi() const { return m_eSmscNpi; }
    TypeOfNumber::TON GetSmscTon() const { return m_eSmscTon; }
    NumberingPlan::NPI GetNumberNpi() const { return m_eNumberNpi; }
    TypeOfNumber::TON GetNumberTon() const { return m_eNumberTon; }
    MessageTypeIndicator::TP_MTI_Type GetMessageType() const { return m_eMessageType; }
    bool GetReplyPath() const { return m_bReplyPath; }
    bool GetUserDataHeader() const { return m_bUserDataHeader; }
    bool GetStatusReportRequest() const { return m_bStatusReportRequest; }
    int GetValidityPeriodFormat() const { return m_eValidityPeriodFormat; }
    bool GetRejectDuplicates() const { return m_bRejectDuplicates; }
    int GetMessageReference() const { return m_iMessageReference; }
    int GetProtocolId() const { return m_iProtocolId; }
    int GetDataCodingScheme() const { return m_iDataCodingScheme; }
    int GetValidityPeriod() const { return m_iValidityPeriod; }
    Toolkit::smart_ptr<Toolkit::DateTime> GetValidityPeriodDate() const { return m_pValidityPeriodDate; }
    Toolkit::smart_ptr<Toolkit::DateTime> GetServiceCentreTimeStamp() const { return m_pServiceCentreTimeStamp; }
    Toolkit::smart_ptr<Toolkit::DateTime> GetDischargeTime() const { return m_pDischargeTime; }
    int GetUserDataLength() const { return m_iUserDataLength; }
    int GetStatus() const { return m_eStatus; }
    int GetCodingGroup() const { return m_eCodingGroup; }
    MessageClass::Class GetClass() const { return m_eClass; }
    Alphabet::Encoding GetAlphabet() const { return m_eAlphabet; }
    const TString<wchar_t>& GetText() const { return m_strText; }
    const TString<wchar_t>& GetEncodedText() const { return m_strEncodedText; }
    int GetConcatReference() const { return m_iConcatReference; }
    int GetConcatTotal() const { return m_iConcatTotal; }
    int GetConcatSequence() const { return m_iConcatSequence; }

protected:
    TString<wchar_t> m_strSmsc;
    TString<wchar_t> m_strOriginator;
    TString<wchar_t> m_strRecipient;
    NumberingPlan::NPI m_eSmscNpi;
    TypeOfNumber::TON m_eSmscTon;
    NumberingPlan::NPI m_eNumberNpi;
    TypeOfNumber::TON m_eNumberTon;
    MessageTypeIndicator::TP_MTI_Type m_eMessageType;
    bool m_bReplyPath;
    bool m_bUserDataHeader;
    bool m_bStatusReportRequest;
    int m_eValidityPeriodFormat;
    bool m_bRejectDuplicates;
    int m_iMessageReference;
    int m_iProtocolId;
    int m_iDataCodingScheme;
    int m_iValidityPeriod;
    Toolkit::smart_ptr<Toolkit::DateTime> m_pValidityPeriodDate;
    Toolkit::smart_ptr<Toolkit::DateTime> m_pServiceCentreTimeStamp;
    Toolkit::smart_ptr<Toolkit::DateTime> m_pDischargeTime;
    int m_iUserDataLength;
    int m_eStatus;
    int m_eCodingGroup;
    MessageClass::Class m_eClass;
    Alphabet::Encoding m_eAlphabet;
    TString<wchar_t> m_strText;
    TString<wchar_t> m_strEncodedText;
    int m_iConcatReference;
    int m_iConcatTotal;
    int m_iConcatSequence;
    Toolkit::smart_ptr<GSMCharSet> m_pCharSet;

private:
    PduCommon(const PduCommon&) = delete;
    PduCommon& operator=(const PduCommon&) = delete;
};

} // namespace Encoding
