#include "contacts/DeviceSimContactsAdapterLib/DeviceSimContactsAdapter.h"

#include "contacts/DeviceSimContactsAdapterLib/ATContactsClear.h"
#include "contacts/DeviceSimContactsAdapterLib/ATContactsExport.h"
#include "contacts/DeviceSimContactsAdapterLib/ATContactsImport.h"

namespace Contacts {

template <class Job, class... Args>
Data::DataAdapterError DeviceSimContactsAdapter::Run(Args&... args)
{
    // The jobs keep references to the arguments: the call waits for them.
    return ExecuteOperation(
        DeviceContactAdapterOperationPtr(new Job(args..., GetParameters(), *this, m_ATCaps, true)));
}

Data::DataAdapterError DeviceSimContactsAdapter::InitializeAdapter()
{
    ATContactsCaps found = m_ATCaps;
    if (ExecuteOperation(DeviceContactAdapterOperationPtr(new ATContactsInit(GetParameters(), *this, found, true))) !=
        Data::DataOk)
        return Data::DataNotInitialized;
    m_ATCaps = found;
    ContactsCapsPtr caps(new ContactsCaps());
    caps->SetCapability(CapsFirstIndex, m_ATCaps.minindex);
    caps->SetCapability(CapsLastIndex, m_ATCaps.maxindex);
    caps->SetCapability(CapsName, m_ATCaps.maxnamelen);
    caps->SetCapability(CapsTelephone, CapsTypeDefault, m_ATCaps.maxnumlen);
    caps->SetCapability(CapsTelephone, CapsTypeSecondNumber, m_ATCaps.slength != 0 ? m_ATCaps.maxnumlen : 0);
    caps->SetCapability(CapsNote, m_ATCaps.slength);
    caps->SetCapability(CapsGroup, m_ATCaps.glength);
    caps->SetCapability(CapsEMail, CapsTypeDefault, m_ATCaps.elength);
    m_Caps = caps;
    return Data::DataOk;
}

Data::DataAdapterError DeviceSimContactsAdapter::DoGetDataCount(unsigned long long& used, unsigned long long& total)
{
    unsigned long long u = 0, t = 0;
    const Data::DataAdapterError result = Run<ATContactsCount>(u, t);
    if (result == Data::DataOk) {
        used = u;
        total = t;
    }
    return result;
}

Data::DataAdapterError DeviceSimContactsAdapter::DoImport(Items& out)
{
    const Data::DataAdapterError result = Run<ATContactsImport>(out);
    // Only an import that read the phonebook tells which indexes are free.
    if (!Data::IsFailure(result))
        SetFirstImportDone();
    return result;
}

Data::DataAdapterError DeviceSimContactsAdapter::DoExport(const Items& items)
{
    if (!IsFirstImportDone())
        return Data::DataNotImported;
    return Run<ATContactsExport>(items);
}

Data::DataAdapterError DeviceSimContactsAdapter::DoUpdate(const UpdatePairs& pairs)
{
    if (!IsFirstImportDone())
        return Data::DataNotImported;
    return Run<ATContactsUpdate>(pairs);
}

Data::DataAdapterError DeviceSimContactsAdapter::DoClear(const Items& items)
{
    if (!IsFirstImportDone())
        return Data::DataNotImported;
    return Run<ATContactsClearList>(items);
}

Data::DataAdapterError DeviceSimContactsAdapter::DoClear()
{
    return Run<ATContactsClearAll>();
}

} // namespace Contacts
