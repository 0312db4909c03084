/*
 * Builds a message from typed text or from a first PDU and keeps its parts, their decoded forms,
 * the part count and the text in step. Both factories fill the slots through AddPdu: typed text is
 * encoded first and each resulting PDU decoded again. AddPdu and RemovePdu change a part and its
 * decoder together, then rebuild the text from the decoders. Memory and PDU status come from the
 * first filled slot, in slot order and not in order of arrival.
 */
#include "sms/Sms.h"

#include "encoding/PduEncoder.h"
#include "toolkit/core/ILogger.h"

namespace Messages {

const TString<wchar_t> Sms::m_cTrimChars(L"\r\n");

namespace {

const wchar_t* const c_szMissingPart = L"[...]";

Toolkit::smart_ptr<Toolkit::DateTime> Now()
{
    Toolkit::smart_ptr<Toolkit::DateTime> now(new Toolkit::DateTime());
    now->Now();
    return now;
}

// Two absent times are equal and one absent time differs; otherwise the values are compared, not
// the pointers.
bool SameTime(const Toolkit::smart_ptr<Toolkit::DateTime>& a, const Toolkit::smart_ptr<Toolkit::DateTime>& b)
{
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

} // namespace

// Both vectors get one empty entry per expected part and keep that size, so a slot below
// m_uExpectedParts is a valid index in either.
Sms::Sms(unsigned int expectedParts, int reference)
    : Toolkit::Mutex(false), m_eClass(Encoding::MessageClass::NoClass), m_eStatus(StoredUnsent), m_bRecorded(false),
      m_uExpectedParts(expectedParts), m_Parts(expectedParts), m_Decoded(expectedParts), m_iReceivedParts(0),
      m_iConcatReference(reference)
{
}

SmsPtr Sms::Create(const TString<wchar_t>& number, const TString<wchar_t>& text, SmsMemory memory,
                   bool statusReport, Encoding::MessageClass::Class cls)
{
    TString<wchar_t> recipient(number);
    recipient.Trim(m_cTrimChars);
    TString<wchar_t> body(text);
    body.Trim(m_cTrimChars);

    Encoding::PduEncoder encoder(Encoding::MessageTypeIndicator::SmsSubmit);
    encoder.SetText(body);
    encoder.SetRecipient(recipient);
    encoder.SetClass(cls);
    encoder.SetReplyPath(false);
    encoder.SetValidityPeriod(Encoding::ValidityPeriod::Maximum);
    encoder.SetRequireStatusReport(statusReport);
    std::vector<Toolkit::smart_ptr<Encoding::Pdu>> parts;
    encoder.Encode(parts);

    SmsPtr sms(new Sms(static_cast<unsigned int>(parts.size()), 0));
    sms->m_strRecipientNumber = recipient;
    // The first successful AddPdu below replaces this with the text rebuilt from the decoded
    // parts; it stays only if no part is added.
    sms->m_strText = body;
    sms->m_eClass = cls;
    Toolkit::smart_ptr<Toolkit::DateTime> stamp;
    for (const Toolkit::smart_ptr<Encoding::Pdu>& part : parts) {
        DecoderPtr decoder(new Encoding::PduDecoder());
        decoder->Decode(part, false, false);
        sms->AddPdu(Pdu::Create(memory, 0, part, StoredUnsent), decoder);
        stamp = decoder->GetServiceCentreTimeStamp();
    }
    // The last part's time stamp decides, and the current time stands in when it has none. The
    // message takes a copy, so its time is separate from the decoder's object.
    sms->m_pTimeStamp = stamp ? Toolkit::smart_ptr<Toolkit::DateTime>(new Toolkit::DateTime(*stamp)) : Now();
    return sms;
}

SmsPtr Sms::Create(PduPtr pdu, DecoderPtr decoder)
{
    if (!pdu || !decoder)
        return SmsPtr();
    // A header announcing 3 parts gives 3 slots: this PDU fills one, and the others read as
    // "[...]" until AddPdu supplies them.
    const bool header = decoder->GetConcatTotal() != 0;
    SmsPtr sms(new Sms(header ? static_cast<unsigned int>(decoder->GetConcatTotal()) : 1,
                       header ? decoder->GetConcatReference() : 0));
    sms->m_strSenderNumber = decoder->GetOriginator();
    sms->m_strRecipientNumber = decoder->GetRecipient();
    sms->m_strRecipientNumber.Trim(m_cTrimChars);
    sms->m_eClass = decoder->GetClass();
    // Fixed by this first PDU: AddPdu leaves m_eStatus alone for later parts, whereas GetPduStatus
    // follows the first filled slot.
    sms->m_eStatus = pdu->m_eStatus;
    sms->AddPdu(pdu, decoder);
    Toolkit::smart_ptr<Toolkit::DateTime> stamp = decoder->GetServiceCentreTimeStamp();
    sms->m_pTimeStamp = stamp ? Toolkit::smart_ptr<Toolkit::DateTime>(new Toolkit::DateTime(*stamp)) : Now();
    return sms;
}

bool Sms::AddPdu(PduPtr pdu, DecoderPtr decoder)
{
    Toolkit::MutexLocker lock(this);
    // With a header the sequence is 1-based, also for a message of one
    // part; a sequence of 0 wraps and is refused below.
    const unsigned int slot = decoder && decoder->GetConcatTotal() != 0
                                  ? static_cast<unsigned int>(decoder->GetConcatSequence()) - 1
                                  : 0;
    // In a message of 3 parts, sequence 3 gives slot 2 and is taken; sequence 4 gives slot 3 and
    // is refused before anything changes.
    if (!pdu || !decoder || slot >= m_uExpectedParts) {
        KX_LOG_WARNING("Unable to add PDU to SMS");
        return false;
    }
    // A part stored twice fills its slot once: counted again, it would
    // complete a message still missing a part.
    if (!m_Parts[slot])
        ++m_iReceivedParts;
    m_Parts[slot] = pdu;
    m_Decoded[slot] = decoder;
    RebuildMessageString();
    return true;
}

bool Sms::RemovePdu(PduPtr pdu)
{
    Toolkit::MutexLocker lock(this);
    if (!pdu)
        return m_iReceivedParts != 0;
    bool removed = false;
    for (unsigned int i = 0; i < m_uExpectedParts; ++i) {
        const PduPtr& part = m_Parts[i];
        // The match is by storage place, not by object, so a PDU read again from the modem finds
        // its part. Parts made from text share one memory and index 0, so one such PDU empties all
        // their slots at once.
        if (part && part->m_eMemory == pdu->m_eMemory && part->m_uIndex == pdu->m_uIndex) {
            m_Parts[i] = PduPtr();
            m_Decoded[i] = DecoderPtr();
            if (m_iReceivedParts > 0)
                --m_iReceivedParts;
            removed = true;
        }
    }
    if (removed)
        RebuildMessageString();
    return m_iReceivedParts != 0;
}

void Sms::RebuildMessageString()
{
    Toolkit::MutexLocker lock(this);
    TString<wchar_t> text;
    // Slots holding "ab", nothing and "cd" give "ab[...]cd".
    for (const DecoderPtr& decoded : m_Decoded)
        text += decoded ? decoded->GetText() : TString<wchar_t>(c_szMissingPart);
    m_strText = text;
}

PduSlots Sms::GetAllPdu() const
{
    // Locking changes the mutex base, hence the cast in a const method.
    Toolkit::MutexLocker lock(const_cast<Sms*>(this));
    // At least one entry is allocated, so the first can be read even when no part is expected. The
    // array is a snapshot that later AddPdu or RemovePdu calls do not alter.
    PduSlots slots(new PduPtr[m_uExpectedParts > 0 ? m_uExpectedParts : 1]);
    for (unsigned int i = 0; i < m_uExpectedParts; ++i)
        slots.get()[i] = m_Parts[i];
    return slots;
}

PduPtr Sms::FirstPart() const
{
    Toolkit::MutexLocker lock(const_cast<Sms*>(this));
    for (const PduPtr& part : m_Parts)
        if (part)
            return part;
    return PduPtr();
}

SmsMemory Sms::GetMemory() const
{
    const PduPtr first = FirstPart();
    return first ? first->m_eMemory : NoMemory;
}

PduStatus Sms::GetPduStatus() const
{
    const PduPtr first = FirstPart();
    return first ? first->m_eStatus : StoredUnsent;
}

int Sms::GetReceivedPartCount() const
{
    Toolkit::MutexLocker lock(const_cast<Sms*>(this));
    return m_iReceivedParts;
}

bool Sms::IsComplete() const
{
    Toolkit::MutexLocker lock(const_cast<Sms*>(this));
    // The count rises only when an empty slot is filled, so equality means that no slot is empty.
    return m_iReceivedParts == static_cast<int>(m_uExpectedParts);
}

bool Sms::HasEqualHeader(const Sms& other) const
{
    return m_uExpectedParts == other.m_uExpectedParts && m_strSenderNumber == other.m_strSenderNumber &&
           m_strRecipientNumber == other.m_strRecipientNumber && m_eClass == other.m_eClass &&
           m_eStatus == other.m_eStatus && SameTime(m_pTimeStamp, other.m_pTimeStamp);
}

bool Sms::operator==(const Sms& other) const
{
    // The text holds "[...]" for absent parts, so two copies of a message with different parts
    // received can share a header and still be unequal.
    return HasEqualHeader(other) && m_strText == other.m_strText;
}

} // namespace Messages
