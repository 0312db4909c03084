// The job behind the SIM adapter's import: reads every phonebook entry,
// either the whole index range with one +CPBR or, when the model asks for
// it ("SingleContactRetrieval"), one index at a time until as many entries
// as +CPBS? counts were found. Each entry's index is marked used.
#pragma once

#include "contacts/DeviceSimContactsAdapterLib/ATContactsOperation.h"

#include <vector>

namespace Contacts {

class ATContactsImport : public ATContactsOperation
{
public:
    typedef std::vector<ContactPtr> Contacts;

    ATContactsImport(Contacts& out, const Devices::Parameters& parameters, DeviceContactAdapter& adapter,
                     ATContactsCaps& caps, bool sim)
        : ATContactsOperation(parameters, adapter, caps, sim), m_Out(out)
    {
    }
    virtual void DoOperation();

    // The contact of one reply line, or empty when "id", "name" or "tel" is
    // missing; marks its id used.
    ContactPtr Extract(const ComCore::ATReply& line);

private:
    // False when the job ended on the way (result and state set).
    bool ReadCount(Commands& commands, unsigned int& count);
    void ReadRange();
    void ReadEachIndex(unsigned int count);
    void End();

    Contacts& m_Out;
};

} // namespace Contacts
