// The SIM phonebook plug-in's entry: one adapter per call, bound to the
// device. The plug-in keeps nothing of its own.
#include "contacts/DeviceSimContactsAdapterLib/DeviceSimContactsAdapter.h"
#include "toolkit/core/Export.h"

extern "C" KX_EXPORT bool GetContactsAdapter(Contacts::ContactAdapterPtr& out, Devices::Device& device)
{
    out = Contacts::ContactAdapterPtr(new Contacts::DeviceSimContactsAdapter(device));
    return true;
}
