// Messages::SmsAck: a delivery report, decoded from the hexadecimal text of
// an SMS-STATUS-REPORT PDU. It names no stored message (the report carries
// only the network's reference), so it is passed on as it is to the SMS
// listeners. A report that does not decode keeps an empty number, no times
// and the status 18 (any other value). Not changed after construction.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/DateTime.h"

namespace Messages {

class SmsAck;
typedef Toolkit::smart_ptr<SmsAck, Toolkit::smart_ptr_policy> SmsAckPtr;

class KX_EXPORT SmsAck
{
public:
    // The status of a report that does not decode.
    static constexpr int c_iUndecodedStatus = 18;

    explicit SmsAck(const TString<char>& hex);
    static SmsAckPtr Create(const TString<char>& hex);

    // The recipient of the reported message.
    TString<wchar_t> m_strNumber;
    Toolkit::smart_ptr<Toolkit::DateTime> m_pDischargeTime;
    Toolkit::smart_ptr<Toolkit::DateTime> m_pServiceCentreTime;
    // 0 received, 1 forwarded unconfirmed, 2 replaced, 3 to 8 temporary
    // errors, 9 to 17 permanent errors, 18 any other value.
    int m_iStatus;
};

} // namespace Messages
