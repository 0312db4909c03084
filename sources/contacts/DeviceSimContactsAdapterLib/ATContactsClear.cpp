/*
 * Empties phonebook entries with one delete command per entry and reports each step to the
 * listeners. Both jobs share RemoveContact for the modem command and Conclude for the final state;
 * they differ in where the contacts come from, a given list or the replies to a range read. After
 * each accepted delete the id leaves the adapter's used set and the removal is announced.
 * Listeners can cancel through the state passed to SendProgress, so the loops test it straight
 * after that call.
 */
#include "contacts/DeviceSimContactsAdapterLib/ATContactsClear.h"

#include "toolkit/core/UTF8.h"

namespace Contacts {

// m_Items is a reference, so the base class needs a list that outlives the job; this static one
// does.
const ATContactsClearList::Contacts ATContactsClearAll::s_NoItems;

// The model's delete command, for instance AT+CPBW={id} (3GPP TS 27.007: a
// write without number and text empties the entry).
bool ATContactsClearList::RemoveContact(ContactPtr contact)
{
    TString<char> index;
    if (!contact || contact->GetId().empty() || !CheckedIndex(contact->GetId(), index))
        return false;
    CommandPtr remove = Command(Devices::ATCmdId::DeletePhonebookEntry);
    return remove && remove->SetParam("id", index) && Send(remove);
}

// With 2 of 3 contacts deleted the state is partial and m_eResult stays as it was; with 0 of 3
// both become failures. An empty list counts as success, and a cancelled state is left alone.
void ATContactsClearList::Conclude(bool failed, unsigned int deleted)
{
    if (m_eState == Data::ProgressCancelAsked)
        return;
    m_eState = failed ? Data::ProgressPartial : Data::ProgressSucceeded;
    if (failed && deleted == 0) {
        m_eState = Data::ProgressFailed;
        m_eResult = Data::DataCommandFailed;
    }
}

void ATContactsClearList::DoOperation()
{
    RunFrame({Devices::ATCmdId::CPBS_S, Devices::ATCmdId::DeletePhonebookEntry}, false, [this](Commands&) {
        const unsigned int total = static_cast<unsigned int>(m_Items.size());
        unsigned int handled = 0, deleted = 0;
        bool failed = false;
        for (const ContactPtr& contact : m_Items) {
            m_eState = Data::ProgressRunning;
            SendProgress(0, total, handled++, m_eState, contact);
            if (m_eState == Data::ProgressCancelAsked)
                return;
            if (RemoveContact(contact)) {
                // The id is released before the removal is announced, so a listener that checks it
                // finds it unused.
                RemoveId(contact->GetId());
                ++deleted;
                SendDataRemoved(contact);
            } else {
                failed = true;
            }
        }
        Conclude(failed, deleted);
    });
}

void ATContactsClearAll::DeleteEach(const CommandPtr& read, bool& failed, unsigned int& deleted)
{
    unsigned int position = 0;
    // The range read has finished before the first delete is sent, so deleting does not change the
    // replies being walked.
    for (const ComCore::ATCommand::ATReplyPtr& reply : read->replies) {
        TString<char> name, tel, id;
        // Stays null when a reply lacks its name, tel or id; progress is then reported without a
        // contact.
        ContactPtr contact;
        if (reply->GetParam("name", name) && reply->GetParam("tel", tel) && reply->GetParam("id", id)) {
            contact = Contact::Create();
            contact->GetName()->FullName = Toolkit::UTF8::ToUNICODE(name);
            contact->GetTelephones()->Add(Telephone::Create(tel));
            contact->SetId(Toolkit::UTF8::ToUNICODE(id));
            if (RemoveContact(contact)) {
                RemoveId(contact->GetId());
                ++deleted;
                SendDataRemoved(contact);
            } else {
                failed = true;
            }
        } else {
            failed = true;
        }
        m_eState = Data::ProgressRunning;
        SendProgress(m_Caps.minindex, m_Caps.maxindex, ++position, m_eState, contact);
        if (m_eState == Data::ProgressCancelAsked)
            return;
    }
}

void ATContactsClearAll::DoOperation()
{
    m_eResult = Data::DataFailed;
    SendProgressBegin();
    // Finish runs on this path too, because the progress has already begun; Close does not, as
    // nothing was opened.
    if (!m_pATProtocol->Open()) {
        Fail(Data::DataCommandFailed);
        Finish();
        return;
    }
    CommandPtr select = Command(Devices::ATCmdId::CPBS_S);
    CommandPtr read = Command(Devices::ATCmdId::CPBR_S);
    // The delete command is looked up before anything is sent, so a model without one gets neither
    // the memory selection nor the range read.
    if (select && read && Command(Devices::ATCmdId::DeletePhonebookEntry) && select->SetParam("mem", MemoryName()) &&
        Send(select)) {
        if (!read->SetParam("minindex", TString<char>(m_Caps.minindex)) ||
            !read->SetParam("maxindex", TString<char>(m_Caps.maxindex)) || !Send(read)) {
            Fail(Data::DataNotConfigured);
        } else {
            bool failed = false;
            unsigned int deleted = 0;
            DeleteEach(read, failed, deleted);
            Conclude(failed, deleted);
        }
    }
    m_pATProtocol->Close();
    Finish();
}

} // namespace Contacts
