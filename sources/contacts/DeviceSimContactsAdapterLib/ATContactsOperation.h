// The SIM phonebook plug-in's jobs: their base (ATContactsOperation) with
// the frame most of them follow, and the two that read the phonebook's
// shape: ATContactsInit (waits for the SIM, reads the index range and the
// field lengths of +CPBR=?) and ATContactsCount (+CPBS? used and total).
//
// Every job owns its AT engine over the model's protocol configuration;
// the channel attaches the port to it before DoOperation. The commands
// come from the model's table by key; the texts and reply patterns are
// data of the device parameters database (3GPP TS 27.007 +CPBS, +CSCS,
// +CPBR, +CPBW).
//
// Threads: constructed on the adapter's caller thread, run on the device's
// channel thread while that caller waits.
#pragma once

#include "contacts/DeviceContactAdapter.h"
#include "device/configuration/ATCmdSettings.h"
#include "device/configuration/Parameters.h"

#include <initializer_list>
#include <map>

namespace Contacts {

// The phonebook's limits as the SIM reports them; all 0 until the
// initialisation job filled them.
struct ATContactsCaps
{
    unsigned int minindex = 0;
    unsigned int maxindex = 0;
    unsigned int maxnumlen = 0;
    unsigned int maxnamelen = 0;
    unsigned int glength = 0;
    unsigned int slength = 0;
    unsigned int elength = 0;
};

// Index ranges above this are cut (and logged): the loops over the range
// stay bounded whatever the SIM claims.
const unsigned int c_uMaxPhonebookEntries = 1000;
// The highest index a SIM phonebook can have (a 16-bit record number); a
// range reaching past it, or inverted, is refused.
const unsigned int c_uMaxPhonebookIndex = 65535;

class ATContactsOperation : public DeviceContactAdapterOperation
{
public:
    typedef Devices::ATCommandPtr CommandPtr;
    typedef std::map<Devices::ATCmdId, CommandPtr> Commands;

    ATContactsOperation(const Devices::Parameters& parameters, DeviceContactAdapter& adapter, ATContactsCaps& caps,
                        bool sim);
    virtual ~ATContactsOperation() {}

    // 0x10002 on the SIM phonebook, 0x10004 on the device's own.
    virtual Detection::Features GetFeatures() const;

    // "GSM" 0, "UCS2" 1, "UTF-8" 2, exactly; anything else 1.
    static EncodingCharset GetEncodingCharset(const TString<char>& name);

    // The decimal text of `id` when it is an entry index within the SIM's
    // range; false otherwise (logged without the id).
    bool CheckedIndex(const TString<wchar_t>& id, TString<char>& index) const;

protected:
    const TString<char>& MemoryName() const;
    const TString<char>& CharsetName() const;
    EncodingCharset Charset() const { return GetEncodingCharset(CharsetName()); }

    CommandPtr Command(Devices::ATCmdId id) const;
    bool Send(const CommandPtr& command);
    // The engine's code after a failed command (14: no reply).
    int LastError() const;

    // The common frame: progress begin, open, fetch `ids` (0x10000004 and
    // an error report when one is absent), select the memory and, with
    // `charset`, the character set, then `work`; close, end state to
    // result, progress end.
    template <class Work>
    void RunFrame(std::initializer_list<Devices::ATCmdId> ids, bool charset, Work work);

    // Ends a job: the result of the end state, progress end.
    void Finish();
    // A failure before or around the work: state 0, the result, a report.
    void Fail(Data::DataAdapterError result);

    const Devices::Parameters& m_Parameters;
    ATContactsCaps& m_Caps;
    Toolkit::smart_ptr<ComCore::ATProtocol> m_pATProtocol;
    bool m_bSim;
};

template <class Work>
void ATContactsOperation::RunFrame(std::initializer_list<Devices::ATCmdId> ids, bool charset, Work work)
{
    SendProgressBegin();
    if (!m_pATProtocol->Open()) {
        Fail(Data::DataCommandFailed);
        Finish();
        return;
    }
    Commands commands;
    bool complete = true;
    for (Devices::ATCmdId id : ids) {
        commands[id] = Command(id);
        complete = complete && commands[id];
    }
    if (!complete) {
        Fail(Data::DataNotConfigured);
    } else {
        bool selected = commands[Devices::ATCmdId::CPBS_S]->SetParam("mem", MemoryName()) &&
                        Send(commands[Devices::ATCmdId::CPBS_S]);
        if (selected && charset)
            selected = commands[Devices::ATCmdId::CSCS_S]->SetParam("encoding", CharsetName()) &&
                       Send(commands[Devices::ATCmdId::CSCS_S]);
        if (selected)
            work(commands);
        else
            m_eState = Data::ProgressFailed;
    }
    m_pATProtocol->Close();
    Finish();
}

class ATContactsInit : public ATContactsOperation
{
public:
    ATContactsInit(const Devices::Parameters& parameters, DeviceContactAdapter& adapter, ATContactsCaps& caps,
                   bool sim)
        : ATContactsOperation(parameters, adapter, caps, sim)
    {
    }
    virtual void DoOperation();

private:
    bool SelectMemory(const CommandPtr& select);
    bool ReadShape(const CommandPtr& test);
};

class ATContactsCount : public ATContactsOperation
{
public:
    ATContactsCount(unsigned long long& used, unsigned long long& total, const Devices::Parameters& parameters,
                    DeviceContactAdapter& adapter, ATContactsCaps& caps, bool sim)
        : ATContactsOperation(parameters, adapter, caps, sim), m_Used(used), m_Total(total)
    {
    }
    virtual void DoOperation();

private:
    unsigned long long& m_Used;
    unsigned long long& m_Total;
};

// The reply group of the command's first reply line; false when absent.
bool FirstReplyParam(const ATContactsOperation::CommandPtr& command, const char* name, TString<char>& value);

} // namespace Contacts
