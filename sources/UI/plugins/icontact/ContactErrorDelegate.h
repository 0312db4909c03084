// UIIContact::ContactErrorDelegate: a phonebook error on the common error
// screen, with the memory-full and not-initialised cases told apart; shown
// for a handed-over number, it goes back to the part that handed it over.
// GUI thread; held by the screen that shows it.
#pragma once

#include "UI/toolkit/lists/Delegate.h"
#include "data/DataAdapterTypes.h"

namespace UIIContact {

class ContactErrorDelegate : public UIKit::IDelegate
{
public:
    explicit ContactErrorDelegate(Data::DataAdapterError error);
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;
    void doFlush() override;
    void doRollback() override;
    void SetHandedOver(bool handedOver) { m_bHandedOver = handedOver; }

    // The description key of an error code.
    static const char* DescriptionKey(Data::DataAdapterError error);

private:
    bool m_bHandedOver = false;
};

typedef Toolkit::smart_ptr<ContactErrorDelegate, Toolkit::smart_ptr_policy> ContactErrorDelegatePtr;

} // namespace UIIContact
