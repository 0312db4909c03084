// The jobs behind the SIM adapter's deletes: ATContactsClearList deletes
// the entries of given contacts by their Id, ATContactsClearAll reads the
// whole index range and deletes every entry found, one by one. An Id goes
// into the delete command only as an index within the SIM's range.
#pragma once

#include "contacts/DeviceSimContactsAdapterLib/ATContactsOperation.h"

#include <vector>

namespace Contacts {

class ATContactsClearList : public ATContactsOperation
{
public:
    typedef std::vector<ContactPtr> Contacts;

    ATContactsClearList(const Contacts& items, const Devices::Parameters& parameters, DeviceContactAdapter& adapter,
                        ATContactsCaps& caps, bool sim)
        : ATContactsOperation(parameters, adapter, caps, sim), m_Items(items)
    {
    }
    virtual void DoOperation();

    // Deletes the contact's entry; true when the modem took the command.
    bool RemoveContact(ContactPtr contact);

protected:
    // Nothing deleted although something was asked: the failure itself.
    void Conclude(bool failed, unsigned int deleted);

private:
    const Contacts& m_Items;
};

class ATContactsClearAll : public ATContactsClearList
{
public:
    ATContactsClearAll(const Devices::Parameters& parameters, DeviceContactAdapter& adapter, ATContactsCaps& caps,
                       bool sim)
        : ATContactsClearList(s_NoItems, parameters, adapter, caps, sim)
    {
    }
    virtual void DoOperation();

private:
    // Reads and deletes each entry of the range; false when the read failed.
    void DeleteEach(const CommandPtr& read, bool& failed, unsigned int& deleted);

    static const Contacts s_NoItems;
};

} // namespace Contacts
