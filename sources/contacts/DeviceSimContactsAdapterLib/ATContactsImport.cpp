#include "contacts/DeviceSimContactsAdapterLib/ATContactsImport.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/UTF8.h"

namespace Contacts {

namespace {

bool NonEmptyParam(const ComCore::ATReply& line, const char* name, TString<char>& value)
{
    return line.GetParam(name, value) && !value.empty();
}

} // namespace

// One entry as the model's pattern reads it, for instance
//   +CPBR: 3,"+33612345678",145,"0041006E006E0061"
//   +CPBR: 3,"0612345678",129,"Anna","Family","0698765432",129,"Note","anna@example.org"
// (3GPP TS 27.007: index, number, type, text; then group, second number and
// type, second text, e-mail). Texts in the job's character set.
ContactPtr ATContactsImport::Extract(const ComCore::ATReply& line)
{
    TString<char> tel, name, id;
    if (!line.GetParam("tel", tel) || !line.GetParam("name", name) || !line.GetParam("id", id))
        return ContactPtr();
    ContactPtr contact = Contact::Create();
    const EncodingCharset charset = Charset();
    contact->GetName()->FullName = DecodeFromDevice(name, charset);
    contact->GetTelephones()->Add(Telephone::Create(tel));
    contact->SetId(Toolkit::UTF8::ToUNICODE(id));
    TString<char> value;
    if (NonEmptyParam(line, "group", value))
        contact->SetGroup(DecodeFromDevice(value, charset));
    value.clear();
    if (NonEmptyParam(line, "tel2", value))
        contact->GetTelephones()->Add(Telephone::Create(c_uSecondNumberType, Toolkit::UTF8::ToUNICODE(value)));
    value.clear();
    if (NonEmptyParam(line, "text", value))
        contact->SetNote(DecodeFromDevice(value, charset));
    value.clear();
    if (NonEmptyParam(line, "mail", value))
        contact->GetEMails()->Add(EMail::Create(DecodeFromDevice(value, charset)));
    AddId(contact->GetId());
    return contact;
}

bool ATContactsImport::ReadCount(Commands& commands, unsigned int& count)
{
    const CommandPtr& query = commands[Devices::ATCmdId::CPBS_Q];
    TString<char> text;
    if (!Send(query) || !FirstReplyParam(query, "count", text))
        return false;
    count = text.ToUint32();
    return true;
}

void ATContactsImport::ReadRange()
{
    CommandPtr read = Command(Devices::ATCmdId::CPBR_S);
    if (!read) {
        m_eResult = Data::DataNotConfigured;
        return;
    }
    if (!read->SetParam("minindex", TString<char>(m_Caps.minindex)) ||
        !read->SetParam("maxindex", TString<char>(m_Caps.maxindex)) || !Send(read))
        return;
    const unsigned int lines = static_cast<unsigned int>(read->replies.size());
    unsigned int made = 0;
    for (const ComCore::ATCommand::ATReplyPtr& reply : read->replies) {
        ContactPtr contact = Extract(*reply);
        if (contact) {
            m_Out.push_back(contact);
            ++made;
        }
        m_eState = Data::ProgressRunning;
        SendProgress(0, lines, made, m_eState, contact);
        if (m_eState == Data::ProgressCancelAsked)
            return;
    }
    if (made == 0) {
        // Entries were counted but none was read.
        m_eState = Data::ProgressFailed;
        m_eResult = Data::DataCommandFailed;
        return;
    }
    m_eState = (made == lines || lines == m_Caps.maxindex) ? Data::ProgressSucceeded : Data::ProgressPartial;
}

void ATContactsImport::ReadEachIndex(unsigned int count)
{
    if (!Command(Devices::ATCmdId::CPBR_Q)) {
        m_eResult = Data::DataNotConfigured;
        return;
    }
    unsigned int found = 0;
    // Wider than an index, so that the last one ends the loop rather than
    // wrapping to 0.
    for (unsigned long long index = m_Caps.minindex; index <= m_Caps.maxindex && found < count; ++index) {
        CommandPtr read = Command(Devices::ATCmdId::CPBR_Q);
        if (!read->SetParam("index", TString<char>(index)) || !Send(read)) {
            if (LastError() == ComCore::ComErrorProtocolIO) {
                m_eState = Data::ProgressFailed;
                m_eResult = Data::DataCommandFailed;
                return;
            }
            continue; // an empty or refused index
        }
        ContactPtr contact = read->replies.empty() ? ContactPtr() : Extract(*read->replies.front());
        if (!contact)
            continue;
        m_Out.push_back(contact);
        ++found;
        m_eState = Data::ProgressRunning;
        SendProgress(0, count, found, m_eState, contact);
        if (m_eState == Data::ProgressCancelAsked)
            return;
    }
    if (found == 0) {
        // Entries were counted but none could be read.
        m_eState = Data::ProgressFailed;
        m_eResult = Data::DataCommandFailed;
        return;
    }
    m_eState = (found == count || count == m_Caps.maxindex) ? Data::ProgressSucceeded : Data::ProgressPartial;
}

void ATContactsImport::End()
{
    switch (m_eState) {
    case Data::ProgressSucceeded:
        m_eResult = Data::DataOk;
        break;
    case Data::ProgressPartial:
        m_eResult = Data::DataPartial;
        break;
    case Data::ProgressCancelAsked:
        m_eResult = Data::DataCancelled;
        m_eState = Data::ProgressFailed;
        SendProgressError(m_eResult, m_eState, ContactPtr());
        break;
    default:
        m_eState = Data::ProgressFailed;
        if (Data::IsFailure(m_eResult))
            SendProgressError(m_eResult, m_eState, ContactPtr());
        break;
    }
    SendProgressEnd(m_eState);
}

void ATContactsImport::DoOperation()
{
    SendProgressBegin();
    m_Out.clear();
    if (!m_pATProtocol->Open()) {
        End();
        return;
    }
    Commands commands;
    for (Devices::ATCmdId id : {Devices::ATCmdId::CPBS_S, Devices::ATCmdId::CSCS_S, Devices::ATCmdId::CPBS_Q})
        commands[id] = Command(id);
    unsigned int count = 0;
    if (!commands[Devices::ATCmdId::CPBS_S] || !commands[Devices::ATCmdId::CSCS_S] ||
        !commands[Devices::ATCmdId::CPBS_Q]) {
        m_eResult = Data::DataNotConfigured;
    } else if (commands[Devices::ATCmdId::CPBS_S]->SetParam("mem", MemoryName()) &&
               commands[Devices::ATCmdId::CSCS_S]->SetParam("encoding", CharsetName()) &&
               Send(commands[Devices::ATCmdId::CPBS_S]) && Send(commands[Devices::ATCmdId::CSCS_S]) &&
               ReadCount(commands, count)) {
        if (count == 0)
            m_eState = Data::ProgressSucceeded;
        else if (m_Parameters.GetContactsSettings().m_bSingleContactRetrieval)
            ReadEachIndex(count);
        else
            ReadRange();
    }
    m_pATProtocol->Close();
    End();
}

} // namespace Contacts
