/*
 * Runs one phonebook job on a thread of its own, working on the contact lists and adapter pointer
 * stored by the constructor. DoWork sends an import through the adapter registry and tells the
 * controller nothing; the other jobs check the adapter, make one call on it and report either an
 * error, with the contact being saved, or the matching finish.
 */
#include "UI/plugins/icontact/ContactWorker.h"

#include "contacts/PersistentContactAdapters.h"
#include "toolkit/core/Instance.h"

namespace UIIContact {

ContactWorker::ContactWorker(ContactControler& controler, int operation, Contacts::PersistentContactAdapterPtr adapter,
                             const ContactList& contacts, const ContactPairs& pairs)
    : m_vecContacts(contacts), m_lstPairs(pairs), m_nOperation(operation), m_pAdapter(adapter),
      m_Controler(controler)
{
}

// Waits for the thread while the members still exist, since DoWork reads them until it returns.
ContactWorker::~ContactWorker()
{
    Wait();
}

// An add of A and B gives A; an update gives the second contact of its first pair. A delete, or an
// empty list, gives an empty pointer.
Contacts::ContactPtr ContactWorker::SavedContact(int operation, const ContactList& contacts,
                                                 const ContactPairs& pairs)
{
    if (operation == OperationAdd && !contacts.empty())
        return contacts.front();
    if (operation == OperationUpdate && !pairs.empty())
        return pairs.front().second;
    return Contacts::ContactPtr();
}

int ContactWorker::DoWork()
{
    if (m_nOperation == OperationImportPim) {
        if (auto registry = Toolkit::Instance<Contacts::PersistentContactAdapters>())
            registry->InitAndImportAllPim();
        return 0;
    }
    // With the import handled above, this leaves operations 1 to 3, which is why the default
    // branches below can mean update.
    if (!m_pAdapter || m_nOperation < OperationAdd || m_nOperation > OperationUpdate)
        return 0;
    const Data::DataAdapterError init = m_pAdapter->CheckInit();
    if (init != Data::DataOk) {
        m_Controler.ContactError(ContactControler::InitError(init),
                                 SavedContact(m_nOperation, m_vecContacts, m_lstPairs));
        return 0;
    }
    Data::DataAdapterError result = Data::DataOk;
    switch (m_nOperation) {
    case OperationAdd:
        result = m_pAdapter->DoExport(m_vecContacts);
        break;
    case OperationDelete:
        result = m_pAdapter->DoClear(m_vecContacts);
        break;
    default:
        result = m_pAdapter->DoUpdate(m_lstPairs);
        break;
    }
    if (result != Data::DataOk) {
        m_Controler.ContactError(result, SavedContact(m_nOperation, m_vecContacts, m_lstPairs));
        return 0;
    }
    switch (m_nOperation) {
    case OperationAdd:
        m_Controler.AddContactFinish(m_pAdapter, m_vecContacts);
        break;
    case OperationDelete:
        m_Controler.DeleteContactFinish(m_pAdapter, m_vecContacts);
        break;
    default:
        m_Controler.UpdateContactFinish(m_pAdapter, m_lstPairs);
        break;
    }
    return 0;
}

} // namespace UIIContact
