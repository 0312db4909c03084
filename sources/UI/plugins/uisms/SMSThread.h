// UISMS::SMSThread: one conversation: the messages exchanged with one
// phone number, in slots whose index is a message's row on the
// conversation screen (a removed message leaves its slot empty, the next
// new message takes it), the contact and photo of the number, and the
// counts and positions the screens show (unread, complete, oldest, newest,
// newest outgoing).
//
// Threads: no lock of its own. The conversation list controller that owns
// it changes and reads it under its conversation lock, and so does anyone
// else; the messages' changing properties are read under each message's
// own lock, one message at a time.
// Ownership: held through smart pointers only; messages are shared with
// the SMS library.
#pragma once

#include "contacts/Contact.h"
#include "sms/Sms.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/data/DateTime.h"

#include <wx/image.h>

#include <vector>

namespace UISMS {

class SMSThread
{
public:
    typedef std::vector<Messages::SmsPtr> Slots;
    typedef Slots::iterator Position;

    explicit SMSThread(const TString<wchar_t>& number);

    // Stores a message no slot matches in the first empty slot (or a new
    // one) and recounts: true. A matching message already held gives its
    // slot in `index` and false, nothing changed; an empty one false.
    bool AddMessage(Messages::SmsPtr sms, unsigned int& index);
    // AddMessage without the recount: a batch stores its messages, then
    // calls UpdateStatus once, before anyone reads the counts or positions.
    bool StoreMessage(Messages::SmsPtr sms, unsigned int& index);
    // Empties the slot of the matching message and recounts.
    void RemoveMessage(Messages::SmsPtr sms);
    // The first matching slot; end() when none.
    Position FindMessage(Messages::SmsPtr sms);
    // Its index; 0xFFFFFFFF when none.
    unsigned int GetMessageIndex(Messages::SmsPtr sms);
    // The slot of the newest outgoing message; 0 when there is none.
    unsigned int GetLastSendMessageIndex();
    void UpdateStatus();

    // Whether the number names this conversation's party: equal when both
    // carry a country code, else the same last six characters
    // (Contacts::IsSamePhoneNumber).
    bool HasEqualPhoneNumber(const TString<wchar_t>& number) const;
    // The contact's full name becomes the title, else the number.
    void SetContact(Contacts::ContactPtr contact);
    void SetPhoto(Contacts::PhotoPtr photo);

    // The newest message's time stamp object; empty with none.
    Toolkit::smart_ptr<Toolkit::DateTime> GetDisplayDate() const;
    // The newest message's text; "LB_EMPTY"'s text when that leaves
    // `text` empty.
    void GetDisplayMessage(TString<wchar_t>& text) const;

    const TString<wchar_t> m_strNumber;
    Contacts::ContactPtr m_pContact;
    wxImage m_imgPhoto;
    Slots m_vMessages;
    TString<wchar_t> m_strDisplayName;
    Position m_itOldest;
    Position m_itNewest;
    Position m_itNewestSent;
    unsigned int m_uUnreadCount;
    unsigned int m_uCompleteCount;
    unsigned int m_uMessageCount;
    // The last delivery report's time; set by the list controller.
    Toolkit::smart_ptr<Toolkit::DateTime> m_pAckDate;
    // NumberKey(m_strNumber), made once: the list controller indexes its
    // conversations by it.
    const TString<wchar_t> m_strNumberKey;

    SMSThread(const SMSThread&) = delete;
    SMSThread& operator=(const SMSThread&) = delete;

    // The index key of a number: every number of the conversation has it.
    static TString<wchar_t> NumberKey(const TString<wchar_t>& number);

    static constexpr unsigned int c_uNoIndex = 0xFFFFFFFFu;
};

typedef Toolkit::smart_ptr<SMSThread, Toolkit::smart_ptr_policy> SMSThreadPtr;

} // namespace UISMS
