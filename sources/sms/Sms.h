// Messages::Sms: one message, made from text the user typed (it builds its
// own SMS-SUBMIT PDUs) or from PDUs read from the modem, with one slot per
// part it expects, so that a multi-part message fills up as its parts
// arrive (in any order, from either memory). The text is rebuilt from the
// decoded parts, "[...]" standing for each part not received.
//
// Threads: shared between the assembler (a device job's thread), the caches
// and the screens. The message is its own recursive lock: every operation
// that reads or changes the parts, the counts or the text takes it, and so
// does whoever reads or writes the public fields while another thread may
// change them. HasEqualHeader and operator== read without locking; a
// caller comparing messages another thread may change holds their locks.
// Lock order: a device adapter's lock, then a message's.
#pragma once

#include "encoding/PduDecoder.h"
#include "encoding/PduTypes.h"
#include "sms/Pdu.h"
#include "sms/SmsTypes.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/DateTime.h"

#include <vector>

namespace Messages {

class Sms;
typedef Toolkit::smart_ptr<Sms, Toolkit::smart_ptr_policy> SmsPtr;
typedef Toolkit::smart_ptr<Encoding::PduDecoder, Toolkit::smart_ptr_policy> DecoderPtr;
typedef Toolkit::smart_ptr<PduPtr, Toolkit::smart_ptr_array_policy> PduSlots;

class KX_EXPORT Sms : public Toolkit::Mutex
{
public:
    // An outgoing message: the number and text trimmed (blanks, tabs, then
    // carriage returns and line feeds at both ends), encoded into its parts
    // (each a PDU of `memory` at index 0, status 2), status 2 and the time
    // of creation.
    static SmsPtr Create(const TString<wchar_t>& number, const TString<wchar_t>& text, SmsMemory memory,
                         bool statusReport, Encoding::MessageClass::Class cls);
    // A message started from one received PDU and its decoded form: as many
    // slots as its concatenation header announces (1 without one).
    static SmsPtr Create(PduPtr pdu, DecoderPtr decoder);

    virtual ~Sms() {}

    // Puts the part into slot sequence - 1 (slot 0 without a concatenation
    // header). A part whose sequence has no slot is refused (false, logged,
    // nothing changed). A slot filled again is replaced but counted once.
    bool AddPdu(PduPtr pdu, DecoderPtr decoder);
    // Empties every slot holding a PDU of the same memory and index; true
    // while parts remain.
    bool RemovePdu(PduPtr pdu);
    void RebuildMessageString();

    // A new array of GetPartCount() slots holding the same Pdu objects
    // (empty slots are parts not received).
    PduSlots GetAllPdu() const;
    // The memory and status of the first part held; 0 and 2 with none.
    SmsMemory GetMemory() const;
    PduStatus GetPduStatus() const;

    unsigned int GetPartCount() const { return m_uExpectedParts; }
    int GetReceivedPartCount() const;
    bool IsComplete() const;
    int GetConcatReference() const { return m_iConcatReference; }

    // Same part count, sender, recipient, class, status and time stamp (both
    // absent or both equal); text, reference, memory and parts are not
    // compared.
    bool HasEqualHeader(const Sms& other) const;
    // HasEqualHeader and the same text.
    bool operator==(const Sms& other) const;

    // What numbers and texts are trimmed of at both ends (after blanks and
    // tabs): "\r\n".
    static const TString<wchar_t> m_cTrimChars;

    TString<wchar_t> m_strText;
    // The originating address of a received message; empty for one made
    // from text.
    TString<wchar_t> m_strSenderNumber;
    TString<wchar_t> m_strRecipientNumber;
    Encoding::MessageClass::Class m_eClass;
    PduStatus m_eStatus;
    // The service centre's time stamp of a received message, or the time of
    // creation (whole seconds).
    Toolkit::smart_ptr<Toolkit::DateTime> m_pTimeStamp;
    // Set once the extended-data store has completed or recorded this very
    // object: from then on what it holds is newer than its record (a read
    // mark is set here before its write), so a rescan that hands the same
    // object back does not apply the record again.
    bool m_bRecorded;

private:
    Sms(unsigned int expectedParts, int reference);
    // The first part held; empty with none.
    PduPtr FirstPart() const;

    const unsigned int m_uExpectedParts;
    std::vector<PduPtr> m_Parts;
    std::vector<DecoderPtr> m_Decoded;
    int m_iReceivedParts;
    const int m_iConcatReference;
};

} // namespace Messages
