/*
 * Keeps one conversation's messages in a vector of slots and derives the counts and the marked
 * positions from it in one full pass. Those positions are iterators into the vector, so a store
 * that makes it grow leaves them invalid until UpdateStatus has run. AddMessage and RemoveMessage
 * run it themselves, while StoreMessage leaves it to the caller. Messages are recognised by
 * content and not by pointer, and the display getters follow the newest position.
 */
#include "UI/plugins/uisms/SMSThread.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "contacts/PhoneNumbers.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/Mutex.h"

namespace UISMS {

namespace {

bool Matches(const Messages::SmsPtr& stored, const Messages::SmsPtr& sms)
{
    // Parts of a long message find their message while its text is still
    // incomplete; a single-part message needs the same text too.
    if (sms->GetPartCount() > 1 && stored->HasEqualHeader(*sms))
        return true;
    return *stored == *sms;
}

} // namespace

// Members are initialised in the order of their declaration: m_vMessages has to stay declared
// before the three positions, which take its end().
SMSThread::SMSThread(const TString<wchar_t>& number)
    : m_strNumber(number), m_strDisplayName(number), m_itOldest(m_vMessages.end()), m_itNewest(m_vMessages.end()),
      m_itNewestSent(m_vMessages.end()), m_uUnreadCount(0), m_uCompleteCount(0), m_uMessageCount(0),
      m_strNumberKey(NumberKey(number))
{
}

SMSThread::Position SMSThread::FindMessage(Messages::SmsPtr sms)
{
    if (!sms)
        return m_vMessages.end();
    for (Position it = m_vMessages.begin(); it != m_vMessages.end(); ++it) {
        if (*it && Matches(*it, sms))
            return it;
    }
    return m_vMessages.end();
}

unsigned int SMSThread::GetMessageIndex(Messages::SmsPtr sms)
{
    Position it = FindMessage(sms);
    if (it == m_vMessages.end())
        return c_uNoIndex;
    return static_cast<unsigned int>(it - m_vMessages.begin());
}

unsigned int SMSThread::GetLastSendMessageIndex()
{
    if (m_itNewestSent == m_vMessages.end())
        return 0;
    return GetMessageIndex(*m_itNewestSent);
}

bool SMSThread::AddMessage(Messages::SmsPtr sms, unsigned int& index)
{
    if (!StoreMessage(sms, index))
        return false;
    UpdateStatus();
    return true;
}

bool SMSThread::StoreMessage(Messages::SmsPtr sms, unsigned int& index)
{
    if (!sms)
        return false;
    Position found = FindMessage(sms);
    if (found != m_vMessages.end()) {
        index = static_cast<unsigned int>(found - m_vMessages.begin());
        return false;
    }
    // With slots A, empty, C a new message goes to index 1 and the others keep their rows; with A,
    // B, C it is appended at index 3.
    Position free = m_vMessages.begin();
    while (free != m_vMessages.end() && *free)
        ++free;
    if (free == m_vMessages.end()) {
        // Growing moves the slots: the positions wait for the recount.
        m_vMessages.push_back(sms);
        index = static_cast<unsigned int>(m_vMessages.size() - 1);
    } else {
        *free = sms;
        index = static_cast<unsigned int>(free - m_vMessages.begin());
    }
    return true;
}

// The slot is set to null and not erased: erasing would shift every later message to another row.
void SMSThread::RemoveMessage(Messages::SmsPtr sms)
{
    Position found = FindMessage(sms);
    if (found == m_vMessages.end())
        return;
    *found = Messages::SmsPtr();
    UpdateStatus();
}

void SMSThread::UpdateStatus()
{
    m_uUnreadCount = m_uCompleteCount = m_uMessageCount = 0;
    m_itOldest = m_itNewest = m_itNewestSent = m_vMessages.end();
    // Time stamps compare by their milliseconds: those are kept, not
    // references to the stamps.
    bool anyStamp = false, anySent = false;
    // These zeros are placeholders: the two flags make the first stamp count whatever its value.
    // Without anyStamp a first stamp of 500 would fail 0 > 500 and leave no oldest message.
    long long earliest = 0, latest = 0, latestSent = 0;
    for (Position it = m_vMessages.begin(); it != m_vMessages.end(); ++it) {
        const Messages::SmsPtr& sms = *it;
        if (!sms)
            continue;
        ++m_uMessageCount;
        bool stamped = false;
        long long stamp = 0;
        {
            Toolkit::MutexLocker lock(*sms);
            if (sms->m_eStatus == 0)
                ++m_uUnreadCount;
            // A long message with 2 of its 3 parts received is counted as a message but not as
            // complete.
            if (sms->GetReceivedPartCount() == static_cast<int>(sms->GetPartCount()))
                ++m_uCompleteCount;
            if (sms->m_pTimeStamp) {
                stamped = true;
                stamp = sms->m_pTimeStamp->GetMilliseconds();
            }
        }
        // A message without a stamp has been counted above, but it cannot be the oldest or the
        // newest.
        if (!stamped)
            continue;
        if (!anyStamp || earliest > stamp) {
            earliest = stamp;
            m_itOldest = it;
        }
        // The comparisons are strict, so of equal stamps the lowest slot wins: 300 in slots 0 and
        // 2 gives slot 0 as both oldest and newest.
        if (!anyStamp || latest < stamp) {
            latest = stamp;
            m_itNewest = it;
        }
        anyStamp = true;
        // An empty sender number marks an outgoing message. It needs a first-time flag of its own,
        // because a received message may already have set anyStamp.
        if (sms->m_strSenderNumber.empty() && (!anySent || latestSent < stamp)) {
            latestSent = stamp;
            m_itNewestSent = it;
            anySent = true;
        }
    }
}

TString<wchar_t> SMSThread::NumberKey(const TString<wchar_t>& number)
{
    return Contacts::NumberKey(number);
}

bool SMSThread::HasEqualPhoneNumber(const TString<wchar_t>& number) const
{
    return Contacts::IsSamePhoneNumber(m_strNumber, number);
}

void SMSThread::SetContact(Contacts::ContactPtr contact)
{
    // Only the pointer is compared here. The name below is read again even for the same contact
    // object, so a changed name reaches the title.
    if (contact.get() != m_pContact.get())
        m_pContact = contact;
    if (contact && contact->GetName())
        m_strDisplayName = contact->GetName()->GetFullName();
    else
        m_strDisplayName = m_strNumber;
}

void SMSThread::SetPhoto(Contacts::PhotoPtr photo)
{
    if (photo)
        m_imgPhoto = UIKit::Util::ConvertBytesToImage(photo->GetBytes());
    else
        m_imgPhoto = wxNullImage;
}

Toolkit::smart_ptr<Toolkit::DateTime> SMSThread::GetDisplayDate() const
{
    if (m_itNewest == m_vMessages.end())
        return Toolkit::smart_ptr<Toolkit::DateTime>();
    const Messages::SmsPtr& sms = *m_itNewest;
    Toolkit::MutexLocker lock(*sms);
    return sms->m_pTimeStamp;
}

void SMSThread::GetDisplayMessage(TString<wchar_t>& text) const
{
    // Without a newest message, which includes a conversation whose messages all lack a stamp, the
    // caller's text is kept and replaced only if it is empty.
    if (m_itNewest != m_vMessages.end()) {
        const Messages::SmsPtr& sms = *m_itNewest;
        Toolkit::MutexLocker lock(*sms);
        text = sms->m_strText;
    }
    if (text.empty()) {
        if (Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>())
            text = appearance->GetStr(TString<char>("LB_EMPTY"));
    }
}

} // namespace UISMS
