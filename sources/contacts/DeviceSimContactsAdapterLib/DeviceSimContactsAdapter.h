// Contacts::DeviceSimContactsAdapter: the SIM card's phonebook of an AT
// modem as a contacts adapter. Each operation is one job on the device
// (ATContacts*), queued first and waited for. Writes (export, update, a
// list's delete) need the picture of the occupied indexes that only a good
// import gives: before an import whose result is no failure they are
// refused (0x10000009). A delete of everything needs no such picture.
//
// Threads: operations on a client thread; jobs on the device's channel
// thread.
#pragma once

#include "contacts/DeviceContactAdapter.h"
#include "contacts/DeviceSimContactsAdapterLib/ATContactsOperation.h"

namespace Contacts {

class DeviceSimContactsAdapter : public DeviceContactAdapter
{
public:
    explicit DeviceSimContactsAdapter(Devices::Device& device) : DeviceContactAdapter(device) {}
    explicit DeviceSimContactsAdapter(Devices::DevicePtr device) : DeviceContactAdapter(device) {}
    // Its jobs reach the phonebook limits held here.
    virtual ~DeviceSimContactsAdapter() { WaitOperations(); }

    virtual Data::DataAdapterError DoImport(Items& out);
    virtual Data::DataAdapterError DoExport(const Items& items);
    virtual Data::DataAdapterError DoClear();
    virtual Data::DataAdapterError DoClear(const Items& items);
    virtual Data::DataAdapterError DoUpdate(const UpdatePairs& pairs);
    virtual Data::DataAdapterError DoGetDataCount(unsigned long long& used, unsigned long long& total);
    // 0, or 0x10000005 when the SIM's phonebook could not be read; the
    // capabilities of an earlier success stay.
    virtual Data::DataAdapterError InitializeAdapter();

    const ATContactsCaps& GetATCaps() const { return m_ATCaps; }

private:
    template <class Job, class... Args>
    Data::DataAdapterError Run(Args&... args);

    ATContactsCaps m_ATCaps;
};

} // namespace Contacts
