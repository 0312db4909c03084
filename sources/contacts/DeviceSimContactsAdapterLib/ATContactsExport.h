// The jobs behind the SIM adapter's export (each new contact at the lowest
// free index) and update (each edited contact over its old entry), and the
// write command they share. Every text reaches +CPBW as a checked value:
// a name, number or text the engine would refuse fails its contact and
// nothing is sent for it; the trailing optional fields go in as one
// composed value whose every field is checked.
#pragma once

#include "contacts/DeviceSimContactsAdapterLib/ATContactsOperation.h"

#include <list>
#include <utility>
#include <vector>

namespace Contacts {

class ATContactsExport : public ATContactsOperation
{
public:
    typedef std::vector<ContactPtr> Contacts;

    ATContactsExport(const Contacts& items, const Devices::Parameters& parameters, DeviceContactAdapter& adapter,
                     ATContactsCaps& caps, bool sim)
        : ATContactsOperation(parameters, adapter, caps, sim), m_Items(items)
    {
    }
    virtual void DoOperation();

    // Fills "id" (the contact's Id as a checked index), "name", "tel",
    // "type" and "ext" (when the model's command has it: the command is
    // then replaced by one carrying the composed fields). False, logged
    // without the texts, when a value is refused or the Id is no index.
    bool PrepareWriteContactCommand(CommandPtr& command, ContactPtr contact);

protected:
    // Writes at the contact's Id; false when refused before sending or by
    // the modem.
    bool Write(const ContactPtr& contact);
    // The state and result after the loop: partial or not, cancelled.
    void Conclude(bool failed);

private:
    // The lowest index not in the used-id set, now marked used; false when
    // none is free.
    bool TakeFreeIndex(TString<wchar_t>& id);

    const Contacts& m_Items;
};

class ATContactsUpdate : public ATContactsExport
{
public:
    typedef std::list<std::pair<ContactPtr, ContactPtr>> Pairs;

    ATContactsUpdate(const Pairs& pairs, const Devices::Parameters& parameters, DeviceContactAdapter& adapter,
                     ATContactsCaps& caps, bool sim)
        : ATContactsExport(s_NoItems, parameters, adapter, caps, sim), m_Pairs(pairs)
    {
    }
    virtual void DoOperation();

private:
    static const Contacts s_NoItems;
    const Pairs& m_Pairs;
};

} // namespace Contacts
