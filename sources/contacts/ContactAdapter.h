// Contacts::ContactAdapter: the interface of every source of contacts (the
// SIM phonebook plug-in's adapter, a PIM plug-in's, the file adapter, the
// per-device cache): the data adapter contract on contacts, the
// phonebook's capabilities and the usable length of a text. It also finds
// the plug-ins that make concrete adapters:
//
// - a device's: the file the model's "SimLib" (SIM phonebook) or
//   "DeviceLib" (the device's own) names, a bare file name of the plug-ins
//   folder, exporting
//     extern "C" bool GetContactsAdapter(Toolkit::smart_ptr<Contacts::ContactAdapter>&, Devices::Device&);
//   which the model's "Entry" must name (any other symbol would be called
//   as the entry: refused, nothing loads). Only a device whose features
//   hold the phonebook's bit (0x2 SIM, 0x4 device) is asked.
// - a PIM source's: the files of the plug-ins folder matching the type's
//   pattern, exporting
//     extern "C" bool GetContactsAdapter(Toolkit::smart_ptr<Contacts::ContactAdapter>&, int&);
//   called with 0.
// The first adapter delivered wins; the others are released at once, and
// their libraries with them. A library stays loaded while its adapter lives.
//
// Threads: as IDataAdapter; the loading runs on the caller's thread.
#pragma once

#include "contacts/Contact.h"
#include "contacts/ContactsCaps.h"
#include "data/IDataAdapter.h"
#include "device/Device.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/IPluginLoader.h"
#include "toolkit/core/SmartPtr.h"

#include <cstdint>

namespace Contacts {

enum PimType : int32_t
{
    PimOutlook = 0,
    PimVista = 1,
    PimMacOS = 2
};

class ContactAdapter;
typedef Toolkit::smart_ptr<ContactAdapter, Toolkit::smart_ptr_policy> ContactAdapterPtr;

class KX_EXPORT ContactAdapter : public Data::IDataAdapter<Contact>
{
public:
    // The entry symbol of every contacts plug-in.
    static const wchar_t* const c_szPluginEntry;

    ContactAdapter() {}
    virtual ~ContactAdapter() {}

    // How many characters of `text` a field of `maxLength` holds once
    // written: here `maxLength`.
    virtual unsigned int GetMaximumSupportedLengthForData(const TString<wchar_t>& text, unsigned int maxLength) const;

    // The capabilities once the adapter is initialised (empty when the
    // initialisation fails, or when the adapter has none).
    ContactsCapsPtr GetCaps();

    // The device's phonebook adapter (`devicePhonebook` false: the SIM's);
    // empty for an empty device, a device without the phonebook's feature
    // (nothing is looked at) or without a plug-in delivering one.
    static ContactAdapterPtr CreateInstance(Devices::DevicePtr device, bool devicePhonebook);
    // The PIM source's adapter; empty for another type (the folder is not
    // listed) or when no plug-in delivers one.
    static ContactAdapterPtr CreateInstance(PimType type);
    static ContactAdapterPtr LoadPlugin(Devices::Device& device, bool devicePhonebook);
    static ContactAdapterPtr LoadPlugin(PimType type);

protected:
    ContactsCapsPtr m_Caps;
};

class KX_EXPORT ContactAdapterPluginLoader : public Toolkit::IPluginLoader<ContactAdapter, Devices::Device>
{
public:
    ContactAdapterPluginLoader(Devices::Device& device, bool devicePhonebook);
};

class KX_EXPORT ContactPimAdapterPluginLoader : public Toolkit::IPluginLoader<ContactAdapter, int>
{
public:
    ContactPimAdapterPluginLoader(const TString<wchar_t>& pattern, int& parameter);
};

} // namespace Contacts
