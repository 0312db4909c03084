/*
 * Writes contacts to the SIM phonebook, either as new entries or over existing ones. Both jobs
 * pass through Write, which fills the model's command from the contact and sends it, and which
 * takes the target index from the contact's Id; the Id must therefore be set before the call. A
 * new entry first claims an index in the adapter's used set and gives it back if the write fails,
 * while an update borrows the old contact's index and leaves the set alone. Per-contact failures
 * are reported and the loop goes on, except when no index is left.
 */
#include "contacts/DeviceSimContactsAdapterLib/ATContactsExport.h"

#include "comcore/ATComposedParam.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"

namespace Contacts {

// ATContactsUpdate takes its work from m_Pairs, so its contact list is this empty one.
const ATContactsExport::Contacts ATContactsUpdate::s_NoItems;

namespace {

// A number as written: UTF-8, cut to the SIM's length.
TString<char> NumberText(const TelephonePtr& tel, unsigned int maxLength)
{
    // The limit counts UTF-8 bytes, which for digits and a plus sign equals characters: "+123456"
    // with a limit of 4 becomes "+123".
    TString<char> number = Toolkit::UTF8::ToUTF8(tel->GetValue());
    if (number.size() > maxLength)
        number.resize(maxLength);
    return number;
}

// 3GPP TS 27.007 type of address: 145 international, 129 other.
TString<char> NumberType(const TString<char>& number)
{
    // Looks at the text after cutting, and a leading plus survives any cut to at least one
    // character. An empty number gives 129.
    return (!number.empty() && number[0] == '+') ? "145" : "129";
}

// A new or changed entry needs a full name and at least one telephone in the list; its number is
// not examined here.
bool Writable(const ContactPtr& contact)
{
    return contact && !contact->GetFullName().empty() && !contact->GetTelephones()->GetList().empty();
}

} // namespace

// The write command as the model gives it, for instance
//   AT+CPBW={id},"{tel}",{type},"{name}"{ext}
// with ext the optional fields of 3GPP TS 27.007 that follow the text:
//   ,"group","second number",type,"second text","e-mail",0
// (an absent one empty; ext is empty when the SIM has none of them).
bool ATContactsExport::PrepareWriteContactCommand(CommandPtr& command, ContactPtr contact)
{
    TString<char> index;
    // The telephone list is tested here because front() below is undefined on an empty list.
    if (!command || !contact || contact->GetTelephones()->GetList().empty() ||
        !CheckedIndex(contact->GetId(), index))
        return false;
    const EncodingCharset charset = Charset();
    const TString<char> name = EncodeForDevice(contact->GetFullName(), m_Caps.maxnamelen, charset);
    const TString<char> tel = NumberText(contact->GetTelephones()->GetList().front(), m_Caps.maxnumlen);
    std::vector<ComCore::ATField> ext;
    // One supported extension is enough to build all six fields, because the modem tells them
    // apart by position. With just elength set, and a contact that has one number, an e-mail and
    // no group, the values are: empty, empty, empty, empty, the e-mail, 0.
    if (m_Caps.glength != 0 || m_Caps.slength != 0 || m_Caps.elength != 0) {
        const auto& tels = contact->GetTelephones()->GetList();
        const TString<char> tel2 = tels.size() >= 2 ? NumberText(tels[1], m_Caps.maxnumlen) : TString<char>();
        ext.push_back({contact->GetGroup().empty() ? TString<char>()
                                                   : EncodeForDevice(contact->GetGroup(), m_Caps.glength, charset),
                       true});
        ext.push_back({tel2, true});
        // The type belongs to the second number and stays empty without one, where NumberType
        // would have answered 129.
        ext.push_back({tels.size() >= 2 ? NumberType(tel2) : TString<char>(), false});
        ext.push_back({(m_Caps.slength == 0 || contact->GetNote().empty())
                           ? TString<char>()
                           : EncodeForDevice(contact->GetNote(), m_Caps.slength, charset),
                       true});
        const auto& mails = contact->GetEMails()->GetList();
        ext.push_back({(m_Caps.elength == 0 || mails.empty())
                           ? TString<char>()
                           : EncodeForDevice(mails.front()->GetValue(), m_Caps.elength, charset),
                       true});
        ext.push_back({"0", false});
    }
    // Each value is checked here first, so that a refusal is logged
    // without the texts already filled in.
    bool safe = ComCore::IsSafeATValue(name) && ComCore::IsSafeATValue(tel);
    // Braces are refused in these fields because they enter the command text before the SetParam
    // calls below: a note containing {tel} would itself be taken for a placeholder.
    for (const ComCore::ATField& field : ext)
        safe = safe && ComCore::IsSafeATValue(field.value) && field.value.find_first_of("{}") == TString<char>::npos;
    if (!safe) {
        KX_LOG_ERROR("Phonebook entry " << index << " not written: a text holds a quote or a control character");
        return false;
    }
    // The fields go in first, into the command's text as the table made it.
    if (command->text.find("{ext}") != TString<char>::npos) {
        // Replaces the caller's pointer, which is why the command is passed by reference: Write
        // must send the composed command, not the one it looked up. A model text without {ext}
        // skips this step and the extra fields are not sent.
        command = ComCore::ComposeParam(*command, "ext", ext);
        if (!command)
            return false;
    }
    return command->SetParam("id", index) && command->SetParam("name", name) && command->SetParam("tel", tel) &&
           command->SetParam("type", NumberType(tel));
}

bool ATContactsExport::Write(const ContactPtr& contact)
{
    CommandPtr write = Command(Devices::ATCmdId::CPBW_S);
    // The order matters: preparation may exchange the pointer, and Send must see the new one. A
    // refused contact sends nothing.
    return PrepareWriteContactCommand(write, contact) && Send(write);
}

// Free means absent from the adapter's id set; the SIM is not asked here. AddId both tests and
// claims, so a returned index is already reserved and the caller must release it if the write
// fails. With a range of 1 to 3 and ids 1 and 2 in use, the result is "3".
bool ATContactsExport::TakeFreeIndex(TString<wchar_t>& id)
{
    if (m_Caps.maxindex == 0)
        return false;
    // Wider than an index: the last one ends the loop, never a wrap to 0.
    for (unsigned long long index = m_Caps.minindex; index <= m_Caps.maxindex; ++index) {
        const TString<wchar_t> text = Toolkit::UTF8::ToUNICODE(TString<char>(index));
        if (AddId(text)) {
            id = text;
            return true;
        }
    }
    return false;
}

// A cancel asked by a listener outranks the outcome and is kept.
void ATContactsExport::Conclude(bool failed)
{
    if (m_eState != Data::ProgressCancelAsked)
        m_eState = failed ? Data::ProgressPartial : Data::ProgressSucceeded;
}

void ATContactsExport::DoOperation()
{
    RunFrame({Devices::ATCmdId::CPBS_S, Devices::ATCmdId::CSCS_S, Devices::ATCmdId::CPBW_S}, true,
             [this](Commands&) {
                 const unsigned int total = static_cast<unsigned int>(m_Items.size());
                 unsigned int position = 0, written = 0;
                 bool failed = false;
                 for (const ContactPtr& contact : m_Items) {
                     // Set again for each contact, since the previous one may have left a failure
                     // here and listeners receive this variable by reference.
                     m_eState = Data::ProgressRunning;
                     SendProgress(0, total, ++position, m_eState, contact);
                     if (m_eState == Data::ProgressCancelAsked)
                         return;
                     if (!Writable(contact)) {
                         // The same position is reported a second time, now with a failed state,
                         // so that listeners learn which contact was skipped.
                         m_eState = Data::ProgressFailed;
                         SendProgress(0, total, position, m_eState, contact);
                         if (m_eState == Data::ProgressCancelAsked)
                             return;
                         failed = true;
                         continue;
                     }
                     TString<wchar_t> id;
                     if (!TakeFreeIndex(id)) {
                         // Ends the loop, because the contacts after this one would find no index
                         // either. With 5 contacts and 3 free indexes, 3 are written and the
                         // fourth stops the job with a partial state.
                         m_eResult = Data::DataMemoryFull;
                         m_eState = Data::ProgressFailed;
                         SendProgressError(m_eResult, m_eState, contact);
                         failed = true;
                         break;
                     }
                     contact->SetId(id);
                     if (Write(contact)) {
                         ++written;
                         SendDataCreated(contact);
                         continue;
                     }
                     // Gives the claimed index back, so the next contact can try it.
                     RemoveId(id);
                     m_eResult = Data::DataCommandFailed;
                     m_eState = Data::ProgressRunning;
                     SendProgressError(m_eResult, m_eState, contact);
                     if (m_eState == Data::ProgressCancelAsked)
                         return;
                     failed = true;
                 }
                 Conclude(failed);
                 // Nothing written: the failure itself, not a partial success.
                 if (failed && written == 0) {
                     m_eState = Data::ProgressFailed;
                     // A full memory stays the reported reason; any other total failure becomes a
                     // failed command.
                     if (m_eResult != Data::DataMemoryFull)
                         m_eResult = Data::DataCommandFailed;
                 }
             });
}

void ATContactsUpdate::DoOperation()
{
    RunFrame({Devices::ATCmdId::CPBS_S, Devices::ATCmdId::CSCS_S, Devices::ATCmdId::CPBW_S}, true,
             [this](Commands&) {
                 const unsigned int total = static_cast<unsigned int>(m_Pairs.size());
                 unsigned int handled = 0, written = 0;
                 bool failed = false;
                 for (const auto& pair : m_Pairs) {
                     const ContactPtr& oldContact = pair.first;
                     const ContactPtr& newContact = pair.second;
                     m_eState = Data::ProgressRunning;
                     SendProgress(0, total, handled, m_eState, newContact);
                     if (m_eState == Data::ProgressCancelAsked)
                         return;
                     ++handled;
                     // The old contact supplies the index and the new one the content, so a pair
                     // lacking either is reported and skipped.
                     if (!oldContact || oldContact->GetId().empty() || !Writable(newContact)) {
                         m_eState = Data::ProgressFailed;
                         SendProgress(0, total, handled, m_eState, oldContact);
                         if (m_eState == Data::ProgressCancelAsked)
                             return;
                         failed = true;
                         continue;
                     }
                     // The entry to overwrite is the old contact's: the edited
                     // copy takes its index.
                     const TString<wchar_t> previousId = newContact->GetId();
                     newContact->SetId(oldContact->GetId());
                     if (Write(newContact)) {
                         ++written;
                         SendDataUpdated(oldContact, newContact);
                         continue;
                     }
                     // Nothing was written, so the edited contact gets back the Id it came with.
                     newContact->SetId(previousId);
                     m_eResult = Data::DataCommandFailed;
                     m_eState = Data::ProgressRunning;
                     SendProgressError(m_eResult, m_eState, oldContact);
                     if (m_eState == Data::ProgressCancelAsked)
                         return;
                     failed = true;
                 }
                 Conclude(failed);
                 // No index is claimed in an update, so a full memory cannot be the reason here
                 // and the result needs no exception.
                 if (failed && written == 0) {
                     m_eState = Data::ProgressFailed;
                     m_eResult = Data::DataCommandFailed;
                 }
             });
}

} // namespace Contacts
