// UIIContact::ContactErrorDelegate: a phonebook error on the common error
// screen, with the memory-full and not-initialised cases told apart; shown
// for a handed-over number, it goes back to the part that handed it over.
// The error of a failed save says so and holds the form it brings back,
// filled in as the user left it, once OK or Cancel took the user back.
// GUI thread; held by the controller while the error screen may point at
// it.
#pragma once

#include "UI/plugins/icontact/ContactEditDelegate.h"
#include "UI/toolkit/lists/Delegate.h"
#include "data/DataAdapterTypes.h"

namespace UIIContact {

class ContactErrorEvent;

class ContactErrorDelegate : public UIKit::IDelegate
{
public:
    // `unsaved`: the form of a save that failed, or empty.
    explicit ContactErrorDelegate(Data::DataAdapterError error,
                                  ContactEditDelegatePtr unsaved = ContactEditDelegatePtr());
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;
    // Back, then the unsaved form; only the first answer counts.
    void doFlush() override;
    void doRollback() override;
    void SetHandedOver(bool handedOver) { m_bHandedOver = handedOver; }
    const ContactEditDelegatePtr& GetUnsaved() const { return m_pUnsaved; }
    bool IsAnswered() const { return m_bAnswered; }

    // The description key of an error code, of a save or of another job.
    static const char* DescriptionKey(Data::DataAdapterError error, bool save = false);

private:
    void Answer(bool ok);

    bool m_bHandedOver = false;
    bool m_bAnswered = false;
    ContactEditDelegatePtr m_pUnsaved;
};

typedef Toolkit::smart_ptr<ContactErrorDelegate, Toolkit::smart_ptr_policy> ContactErrorDelegatePtr;

// A failed save's error event: true when it is one (whose form is kept),
// shown then by ShowFailedSave; false for another error or a save without
// a form.
bool ShowSaveError(const ContactErrorEvent& event);
// Shows the oldest failed save's error, unless a contact form or an error
// shows: it then waits until that is left (which calls again). The
// controller keeps it while it shows. GUI thread.
void ShowFailedSave();

// Shows an error that is not a save's, kept by the controller. GUI thread.
void ShowContactError(Data::DataAdapterError error, bool handedOver = false);

} // namespace UIIContact
