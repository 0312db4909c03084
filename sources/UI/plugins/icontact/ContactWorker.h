// UIIContact::ContactWorker: one thread for one phonebook job of the
// contact controller (add, delete, update on a device's contact cache, or
// the import of the PIM sources). It blocks on the device's phonebook
// commands, then hands the outcome to its controller, which outlives it
// (the controller joins its workers before it goes).
#pragma once

#include "UI/plugins/icontact/ContactControler.h"
#include "toolkit/core/Thread.h"

namespace UIIContact {

class ContactWorker : public Toolkit::Thread
{
public:
    enum Operation
    {
        OperationAdd = 1,
        OperationDelete = 2,
        OperationUpdate = 3,
        OperationImportPim = 4
    };

    ContactWorker(ContactControler& controler, int operation, Contacts::PersistentContactAdapterPtr adapter,
                  const ContactList& contacts, const ContactPairs& pairs);
    ~ContactWorker() override;

    // The contact an add or an update job saves (the first); empty for
    // the other jobs.
    static Contacts::ContactPtr SavedContact(int operation, const ContactList& contacts, const ContactPairs& pairs);

protected:
    // 0 always; the outcome goes to the controller.
    int DoWork() override;

private:
    ContactList m_vecContacts;
    ContactPairs m_lstPairs;
    int m_nOperation;
    Contacts::PersistentContactAdapterPtr m_pAdapter;
    ContactControler& m_Controler;
};

} // namespace UIIContact
