// PduEncoder: an outgoing short message (text, recipient, options) into the
// SMS-SUBMIT PDUs a modem sends in PDU mode. Chooses the alphabet (GSM 7-bit
// when every character survives the round trip, else UCS-2), splits a long
// text into concatenated parts with an 8-bit reference header, and counts
// the parts a text needs. One encoder per message or per compose screen,
// used by one thread at a time.
#pragma once

#include "encoding/Pdu.h"
#include "encoding/PduCommon.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

#include <cstdint>
#include <vector>

namespace Encoding {

class KX_EXPORT PduEncoder : private PduCommon
{
public:
    static constexpr unsigned int MAX_7BITDATA_LEN = 160;
    static constexpr unsigned int MAX_DATA_LEN = 140;
    static constexpr unsigned int _7BITDATA_HEADER_SIZE = 7;
    static constexpr unsigned int USER_DATA_HEADER_SIZE = 6;
    static constexpr unsigned int MAX_GSM_LEN_WITH_HEADER = 153;
    static constexpr unsigned int MAX_DATA_LEN_WITH_HEADER = 134;

    explicit PduEncoder(MessageTypeIndicator::TP_MTI_Type type);
    virtual ~PduEncoder();

    void SetSmSType(MessageTypeIndicator::TP_MTI_Type type);
    void SetClass(MessageClass::Class messageClass);
    void SetValidityPeriod(ValidityPeriod::TP_VP_Period period);
    // The relative TP-VP octet itself (its low 8 bits are sent).
    void SetValidityPeriod(int octet);
    void SetRequireStatusReport(bool request);
    void SetReject_Duplicates(bool reject);
    void SetReplyPath(bool replyPath);
    void SetMessageReference(int reference);
    // A concatenation header of the caller's; the text is then sized for it.
    void SetHeader(int reference, int total, int sequence);
    void RemoveHeader();
    // Empty arguments leave the settings unchanged.
    void SetRecipient(const TString<wchar_t>& recipient);
    void SetSmsc(const TString<wchar_t>& smsc, bool digitMode);
    void SetText(const TString<wchar_t>& text);
    // The alphabet is replaced by the automatic choice when the text is
    // counted or encoded.
    void SetText(const TString<wchar_t>& text, Alphabet::Encoding alphabet);

    void AddTranslateTable(TranslateTable::TT type);
    void ClearTranslateTable();
    bool FindTable(TranslateTable::TT type);

    // Parts the text needs; chooses the alphabet and prepares the text.
    unsigned int GetPduCount(const TString<wchar_t>& text);
    // Replaces the vector's content with one PDU per part of the text.
    void Encode(std::vector<Toolkit::smart_ptr<Pdu>>& pdus);

    // The type octet and digit octets of a number in a new 256-octet array
    // owned by the caller. False (no array, length 0) for an empty number.
    bool EncodeNumber(const TString<wchar_t>& number, bool digitMode, unsigned int* length,
                      unsigned char** octets, TypeOfNumber::TON& ton);
    // `count` characters from `start` as big-endian UTF-16 in a new array
    // owned by the caller (two zero octets after them). False (no array,
    // length 0) for an empty text, a start past its end or a count of 0.
    bool GetSubString(const TString<wchar_t>& text, unsigned int start, unsigned int count,
                      unsigned int* length, unsigned char** octets);

    using PduCommon::GetSmsc;
    using PduCommon::GetOriginator;
    using PduCommon::GetRecipient;
    using PduCommon::GetSmscTon;
    using PduCommon::GetNumberTon;
    using PduCommon::GetMessageType;
    using PduCommon::GetReplyPath;
    using PduCommon::GetStatusReportRequest;
    using PduCommon::GetValidityPeriodFormat;
    using PduCommon::GetRejectDuplicates;
    using PduCommon::GetMessageReference;
    using PduCommon::GetProtocolId;
    using PduCommon::GetValidityPeriod;
    using PduCommon::GetClass;
    using PduCommon::GetAlphabet;
    using PduCommon::GetText;
    using PduCommon::GetEncodedText;
    using PduCommon::GetConcatReference;
    using PduCommon::GetConcatTotal;
    using PduCommon::GetConcatSequence;

    unsigned int GetPartSize() const { return m_uPartSize; }
    unsigned char GetReference() const { return m_ucReference; }

    // The first octet of an SMS-SUBMIT or SMS-DELIVER: its type and the
    // flags that type carries (TS 23.040 9.2.2). `validityFormat` 1: a
    // relative TP-VP follows.
    static unsigned char FirstOctet(MessageTypeIndicator::TP_MTI_Type type, bool replyPath, bool header,
                                    bool statusReport, int validityFormat, bool rejectDuplicates);
    // TP-DCS of the general group: the alphabet (GSM 7-bit, else UCS-2)
    // and, for classes 0 to 3, the class.
    static unsigned char DataCodingScheme(Alphabet::Encoding alphabet, MessageClass::Class messageClass);

private:
    // Appends an address field (length octet in digits, then type and
    // digit octets) for a TP-DA or TP-OA.
    void WriteAddress(Pdu& pdu, const TString<wchar_t>& address);
    void WritePart(Pdu& pdu, unsigned int index);
    // The service centre address: its length octet and octets, or 00.
    void WriteSmsc(Pdu& pdu);
    // TP-UDL, the concatenation header when the part has one, and the
    // part's text.
    void WriteUserData(Pdu& pdu, bool header);
    // The split points of the prepared text: part i covers the GSM code
    // bytes, or the characters, from cut i to cut i + 1.
    unsigned int SplitParts(unsigned int limit, unsigned int partSize);

    std::vector<unsigned char> m_pSmscAddress;
    unsigned int m_uSmscAddressLength;
    bool m_bSmscDigitMode;
    std::vector<unsigned char> m_pRecipientAddress;
    unsigned int m_uRecipientAddressLength;
    std::vector<unsigned char> m_pOriginatorAddress;
    unsigned int m_uOriginatorAddressLength;
    unsigned int m_uPartSize;
    unsigned int m_uGsmLength;
    std::vector<unsigned char> m_pGsmBytes;
    unsigned char m_ucReference;
    std::vector<unsigned char> m_pPartData;
    unsigned int m_uPartLength;

    std::vector<unsigned int> m_vCuts;
    // The concatenation header was set by the last Encode, not by the
    // caller: the next Encode starts without it.
    bool m_bHeaderFromEncode;
};

} // namespace Encoding
