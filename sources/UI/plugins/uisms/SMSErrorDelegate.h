// UISMS::SMSErrorDelegate: a failed send, a full message memory or any
// other failure given by its texts on the common error screen; OK and
// Cancel go back where the user came from.
// GUI thread. Owned by the controller that shows it (one at a time).
#pragma once

#include "UI/toolkit/lists/Delegate.h"
#include "data/DataAdapterTypes.h"

namespace UISMS {

class SMSErrorDelegate : public UIKit::IDelegate
{
public:
    // The memory-full texts for 0x10000008, the unconfirmed-send texts (it
    // may have gone) for 0x1000000c, the send-failure texts for any other
    // error.
    explicit SMSErrorDelegate(Data::DataAdapterError error);
    // Texts already translated.
    SMSErrorDelegate(const TString<wchar_t>& title, const TString<wchar_t>& message);
    // Slides the common error screen in.
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;
};

typedef Toolkit::smart_ptr<SMSErrorDelegate, Toolkit::smart_ptr_policy> SMSErrorDelegatePtr;

// The current culture's text of `key` (a pack made before the key gets its
// stand-in); empty without an appearance pack.
TString<wchar_t> Text(const char* key);

} // namespace UISMS
