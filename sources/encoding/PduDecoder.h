// PduDecoder: one SMS transfer-layer PDU (SMS-DELIVER, SMS-SUBMIT or
// SMS-STATUS-REPORT, as a modem reports it in PDU mode) into the decoded
// fields of PduCommon. One decoder per PDU, used by one thread; the PDU is
// read, never changed. Every length in the PDU is checked against the
// octets really there.
#pragma once

#include "encoding/Pdu.h"
#include "encoding/PduCommon.h"
#include "toolkit/core/Export.h"
#include "toolkit/data/DateTime.h"
#include "toolkit/core/SmartPtr.h"

namespace Encoding {

class KX_EXPORT PduDecoder : private PduCommon
{
public:
    // What ReadNumber and ReadTimeStamp return when the field does not fit.
    static constexpr unsigned int c_uFailure = 0xFFFFFFFFu;

    PduDecoder();
    virtual ~PduDecoder();

    // `noSmsc`: the PDU begins with its first octet rather than with the
    // service centre address. `localTime`: build time stamps as local time,
    // leaving out their zone. False for an empty pointer, a PDU that ends
    // before a field it announces, a malformed user data header or the
    // reserved alphabet; the fields read before the failure stay written.
    bool Decode(Toolkit::smart_ptr<Pdu> pdu, bool noSmsc, bool localTime);

    MessageTypeIndicator::TP_MTI_Type ReadSmsType(int firstOctet);
    // The first octet: the message type and, by type, the reply path, the
    // user data header, the status report request, the validity period
    // format and the duplicates' rejection.
    void ReadFirstOctet(unsigned char first);
    int ReadDCS(int dcs);
    MessageClass::Class ReadClass(int dcs);
    Alphabet::Encoding ReadAlphabet(int dcs);
    int ReadStatus(unsigned char status);
    // `digitForm`: the length octet counts semi-octets (TP addresses) rather
    // than the octets that follow it (service centre). Returns the position
    // after the address, or c_uFailure.
    unsigned int ReadNumber(Toolkit::smart_ptr<Pdu> pdu, unsigned int position, bool digitForm,
                            TString<wchar_t>& number, NumberingPlan::NPI& npi, TypeOfNumber::TON& ton);
    // Returns the position after the seven octets, or c_uFailure when no
    // octet follows them. A field out of range leaves `time` unchanged.
    unsigned int ReadTimeStamp(Toolkit::smart_ptr<Pdu> pdu, unsigned int position,
                               Toolkit::smart_ptr<Toolkit::DateTime>& time, bool ignoreZone);

    using PduCommon::GetSmsc;
    using PduCommon::GetOriginator;
    using PduCommon::GetRecipient;
    using PduCommon::GetSmscNpi;
    using PduCommon::GetSmscTon;
    using PduCommon::GetNumberNpi;
    using PduCommon::GetNumberTon;
    using PduCommon::GetMessageType;
    using PduCommon::GetReplyPath;
    using PduCommon::GetUserDataHeader;
    using PduCommon::GetStatusReportRequest;
    using PduCommon::GetValidityPeriodFormat;
    using PduCommon::GetRejectDuplicates;
    using PduCommon::GetMessageReference;
    using PduCommon::GetProtocolId;
    using PduCommon::GetDataCodingScheme;
    using PduCommon::GetValidityPeriod;
    using PduCommon::GetValidityPeriodDate;
    using PduCommon::GetServiceCentreTimeStamp;
    using PduCommon::GetDischargeTime;
    using PduCommon::GetUserDataLength;
    using PduCommon::GetStatus;
    using PduCommon::GetCodingGroup;
    using PduCommon::GetClass;
    using PduCommon::GetAlphabet;
    using PduCommon::GetText;
    using PduCommon::GetConcatReference;
    using PduCommon::GetConcatTotal;
    using PduCommon::GetConcatSequence;

private:
    // Each reads its fields from `position` and returns the position after
    // them, or c_uFailure (or a position at the PDU's end) when they do
    // not fit.
    // TP-MR and TP-DA or TP-RA (SMS-SUBMIT, SMS-STATUS-REPORT), TP-OA
    // (the others).
    unsigned int ReadAddresses(Toolkit::smart_ptr<Pdu> pdu, unsigned int position);
    // TP-PID and TP-DCS.
    unsigned int ReadCoding(const Pdu& pdu, unsigned int position);
    // TP-VP in the first octet's format (SMS-SUBMIT).
    unsigned int ReadValidityPeriod(Toolkit::smart_ptr<Pdu> pdu, unsigned int position, bool localTime);
    // TP-SCTS, TP-DT and TP-ST of a status report; false when they do not
    // fit.
    bool ReadReport(Toolkit::smart_ptr<Pdu> pdu, unsigned int position, bool localTime);
    // The user data header at `position` (its length octet) and the text
    // after it; false when either does not fit.
    bool ReadUserData(const Pdu& pdu, unsigned int position);
    bool ReadHeader(const Pdu& pdu, unsigned int position, unsigned int headerLength);
    // An address's packed 7-bit text; `digits` its announced digit count,
    // 0 when the length counts octets.
    TString<wchar_t> ReadAlphanumeric(const unsigned char* value, unsigned int octets, unsigned int digits) const;
};

} // namespace Encoding
