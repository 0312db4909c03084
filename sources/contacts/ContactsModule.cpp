/*
 * Ties the PersistentContactAdapters instance to the module's life: Initialize creates it, Release
 * drops it, and KX_MODULE_ENTRY is given the entry-point names.
 */
#include "contacts/ContactsModule.h"

#include "contacts/PersistentContactAdapters.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/ModuleEntry.h"

KX_MODULE_ENTRY(Contacts::LibModule, DllContactsModuleLoad, DllContactsModuleUnload, ContactsModule)

namespace Contacts {

void LibModule::Initialize()
{
    Toolkit::CreateInstance<PersistentContactAdapters>();
}

void LibModule::Release()
{
    Toolkit::DropInstance<PersistentContactAdapters>();
}

} // namespace Contacts
