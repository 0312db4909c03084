// Messages::PduAssembler: turns the PDUs read from a modem into messages,
// joining the parts of a concatenated message that arrive in any order,
// from different reads and from both memories. PDUs are keyed by place
// (memory, index), so reading a memory again returns the same message
// objects for unchanged PDUs, a part read again at its place is not added
// twice, and a place the modem reused for other bytes first leaves the
// message it belonged to.
//
// Parsing only: no port, no lock of its own. Its owner (the SMS device
// adapter) serialises the calls; each message's own lock is taken while it
// is read or changed, after the owner's lock.
#pragma once

#include "sms/Pdu.h"
#include "sms/Sms.h"
#include "toolkit/core/Export.h"

#include <map>

namespace Messages {

class KX_EXPORT PduAssembler
{
public:
    typedef std::map<PduPtr, SmsPtr, PduLess> PduMap;

    // The message `pdu` belongs to; empty for an empty PDU or one that
    // does not decode (not kept). A part with a concatenation header joins
    // the first incomplete message, in place order, with the same sender,
    // recipient, class, part count and reference (memory, status and time
    // are not compared); otherwise it starts a new message.
    SmsPtr AddPdu(PduPtr pdu);
    // Forgets the PDU at that place: a single-part message is returned as
    // it is; the part of a multi-part message leaves it, which is returned
    // while parts remain (empty once none does). Empty for a place unknown.
    SmsPtr RemovePdu(PduPtr pdu);
    // Forgets every PDU (the messages live on where they are held).
    void Clear();

    const PduMap& GetSinglePartMap() const { return m_SinglePart; }
    const PduMap& GetMultiPartMap() const { return m_MultiPart; }

private:
    // A part of `map` at the place of `pdu`: the message when it holds the
    // same bytes; otherwise the old part leaves its message and the place
    // is forgotten (empty result), as when there was none.
    SmsPtr Known(PduMap& map, const PduPtr& pdu);
    SmsPtr FindIncomplete(const Encoding::PduDecoder& decoder);

    PduMap m_SinglePart;
    PduMap m_MultiPart;
};

} // namespace Messages
