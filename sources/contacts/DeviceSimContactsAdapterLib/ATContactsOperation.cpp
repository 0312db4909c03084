#include "contacts/DeviceSimContactsAdapterLib/ATContactsOperation.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Thread.h"
#include "toolkit/core/UTF8.h"

#include <cctype>

namespace Contacts {

namespace {

// A decimal index as the reply pattern captured it; false for anything
// past c_uMaxPhonebookIndex (the stream reader would saturate or wrap).
bool ReadIndex(const TString<char>& text, unsigned int& value)
{
    if (text.empty() || text.size() > 5)
        return false;
    unsigned int read = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        read = read * 10 + static_cast<unsigned int>(c - '0');
    }
    if (read > c_uMaxPhonebookIndex)
        return false;
    value = read;
    return true;
}

// Whether first-last is a range the jobs may walk: not inverted and
// within c_uMaxPhonebookIndex. The caps hold no other: their range is
// set only here, once it passed.
bool IsUsableIndexRange(unsigned int first, unsigned int last)
{
    return first <= last && last <= c_uMaxPhonebookIndex;
}

} // namespace

bool FirstReplyParam(const ATContactsOperation::CommandPtr& command, const char* name, TString<char>& value)
{
    if (!command || command->replies.empty())
        return false;
    return command->replies.front()->GetParam(name, value);
}

ATContactsOperation::ATContactsOperation(const Devices::Parameters& parameters, DeviceContactAdapter& adapter,
                                         ATContactsCaps& caps, bool sim)
    : DeviceContactAdapterOperation(adapter), m_Parameters(parameters), m_Caps(caps),
      m_pATProtocol(new ComCore::ATProtocol(parameters.GetCommunicationSettings().m_pATProtocolConfiguration)),
      m_bSim(sim)
{
    m_pProtocol = m_pATProtocol;
}

Detection::Features ATContactsOperation::GetFeatures() const
{
    return Detection::FeatureATCommand |
           (m_bSim ? Detection::FeatureSimPhonebook : Detection::FeatureDevicePhonebook);
}

EncodingCharset ATContactsOperation::GetEncodingCharset(const TString<char>& name)
{
    if (name == "GSM")
        return CharsetGsm;
    if (name == "UTF-8")
        return CharsetUtf8;
    return CharsetUcs2;
}

bool ATContactsOperation::CheckedIndex(const TString<wchar_t>& id, TString<char>& index) const
{
    bool digits = !id.empty() && id.size() <= 9;
    for (wchar_t c : id)
        digits = digits && c >= L'0' && c <= L'9';
    if (digits) {
        const unsigned int value = Toolkit::UTF8::ToUTF8(id).ToUint32();
        if (value >= m_Caps.minindex && value <= m_Caps.maxindex) {
            index = TString<char>(value);
            return true;
        }
    }
    KX_LOG_ERROR("Refused phonebook entry id: no index within " << m_Caps.minindex << "-" << m_Caps.maxindex);
    return false;
}

const TString<char>& ATContactsOperation::MemoryName() const
{
    const Devices::DeviceSettings& settings = m_Parameters.GetDeviceSettings();
    return m_bSim ? settings.m_strSimMem : settings.m_strDeviceMem;
}

const TString<char>& ATContactsOperation::CharsetName() const
{
    const Devices::ContactsSettings& settings = m_Parameters.GetContactsSettings();
    return m_bSim ? settings.m_strSimCharset : settings.m_strDevCharset;
}

ATContactsOperation::CommandPtr ATContactsOperation::Command(Devices::ATCmdId id) const
{
    return m_Parameters.GetATCmdSettings().GetCommand(id);
}

bool ATContactsOperation::Send(const CommandPtr& command)
{
    return command && m_pATProtocol->SendCommand(*command);
}

int ATContactsOperation::LastError() const
{
    return static_cast<int>(m_pATProtocol->error.code);
}

void ATContactsOperation::Fail(Data::DataAdapterError result)
{
    m_eState = Data::ProgressFailed;
    m_eResult = result;
    SendProgressError(m_eResult, m_eState, ContactPtr());
}

void ATContactsOperation::Finish()
{
    // A full SIM stays the export's answer, whatever else it wrote.
    if (m_eResult != Data::DataMemoryFull)
        m_eResult = Data::ResultOfEndState(m_eState, m_eResult);
    SendProgressEnd(m_eState);
}

// +CPBS until the SIM answers: an error reply (the SIM still busy) is
// tried again after the model's delay, silence ends at once.
bool ATContactsInit::SelectMemory(const CommandPtr& select)
{
    const Devices::DeviceSettings& settings = m_Parameters.GetDeviceSettings();
    unsigned int attempts = settings.m_uReadyRetryCount == 0 ? 1 : settings.m_uReadyRetryCount;
    while (attempts > 0) {
        CommandPtr command = Command(Devices::ATCmdId::CPBS_S);
        if (command && command->SetParam("mem", MemoryName()) && Send(command))
            return true;
        if (LastError() == ComCore::ComErrorProtocolIO)
            return false;
        Toolkit::Thread::Sleep(settings.m_uReadyRetryDelay);
        --attempts;
    }
    return false;
}

// +CPBR=? as the model's pattern reads it, for instance
//   +CPBR: (1-250),40,14            (3GPP TS 27.007: index range, number and text lengths)
//   +CPBR: (1-250),40,14,20,14,40   (with group, second text and e-mail lengths)
bool ATContactsInit::ReadShape(const CommandPtr& test)
{
    TString<char> minindex, maxindex, maxnumlen, maxnamelen;
    if (!Send(test) || !FirstReplyParam(test, "minindex", minindex) || !FirstReplyParam(test, "maxindex", maxindex) ||
        !FirstReplyParam(test, "maxnumlen", maxnumlen) || !FirstReplyParam(test, "maxnamelen", maxnamelen))
        return false;
    unsigned int first = 0, last = 0;
    if (!ReadIndex(minindex, first) || !ReadIndex(maxindex, last) || !IsUsableIndexRange(first, last)) {
        // Such a range has no end a loop over it could reach.
        KX_LOG_ERROR("Phonebook index range " << minindex.substr(0, 12) << "-" << maxindex.substr(0, 12)
                                              << " refused: inverted or beyond " << c_uMaxPhonebookIndex);
        return false;
    }
    m_Caps.minindex = first;
    m_Caps.maxindex = last;
    if (m_Caps.maxindex >= m_Caps.minindex && m_Caps.maxindex - m_Caps.minindex >= c_uMaxPhonebookEntries) {
        KX_LOG_WARNING("Phonebook range " << m_Caps.minindex << "-" << m_Caps.maxindex << " cut to "
                                          << c_uMaxPhonebookEntries << " entries");
        m_Caps.maxindex = m_Caps.minindex + c_uMaxPhonebookEntries - 1;
    }
    m_Caps.maxnumlen = maxnumlen.ToUint32();
    m_Caps.maxnamelen = maxnamelen.ToUint32();
    TString<char> value;
    m_Caps.glength = FirstReplyParam(test, "glength", value) ? value.ToUint32() : 0;
    value.clear();
    m_Caps.slength = FirstReplyParam(test, "slength", value) ? value.ToUint32() : 0;
    value.clear();
    m_Caps.elength = FirstReplyParam(test, "elength", value) ? value.ToUint32() : 0;
    return true;
}

void ATContactsInit::DoOperation()
{
    CommandPtr select = Command(Devices::ATCmdId::CPBS_S);
    CommandPtr test = Command(Devices::ATCmdId::CPBR_L);
    if (!m_pATProtocol->Open())
        return;
    if (!select || !test) {
        Fail(Data::DataNotConfigured);
    } else if (!SelectMemory(select)) {
        const bool silent = LastError() == ComCore::ComErrorProtocolIO;
        Fail(Data::DataNotInitialized);
        if (silent) {
            m_pATProtocol->Close();
            return;
        }
    } else if (ReadShape(test)) {
        m_eState = Data::ProgressSucceeded;
    } else {
        Fail(Data::DataCommandFailed);
    }
    m_pATProtocol->Close();
    if (m_eState == Data::ProgressSucceeded)
        m_eResult = Data::DataOk;
}

// +CPBS? as the model's pattern reads it, for instance
//   +CPBS: "SM",12,250     (3GPP TS 27.007: memory, used, total)
void ATContactsCount::DoOperation()
{
    RunFrame({Devices::ATCmdId::CPBS_S, Devices::ATCmdId::CPBS_Q}, false, [this](Commands& commands) {
        const CommandPtr& query = commands[Devices::ATCmdId::CPBS_Q];
        if (!Send(query)) {
            m_eState = Data::ProgressFailed;
            return;
        }
        TString<char> count, max;
        FirstReplyParam(query, "count", count);
        FirstReplyParam(query, "max", max);
        m_Used = count.ToUint64();
        m_Total = max.ToUint64();
        m_eState = Data::ProgressSucceeded;
    });
}

} // namespace Contacts
