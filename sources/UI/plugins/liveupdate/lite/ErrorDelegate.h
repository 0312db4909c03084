// UILiveUpdate::ErrorDelegate: shows the common error screen
// ("UICommonCtrls::ErrorScreen") for an engine status, with the title
// "LB_LIVEUPDATE_TITLE" and, for a configuration error (status 2), the
// message "LB_LIVEUPDATE_CONFIG_ERROR", or the message of the key given.
// OK goes back to the screen that showed before. GUI thread; the
// controller keeps it until the next error.
#pragma once

#include "UI/toolkit/lists/Delegate.h"
#include "webclient/HttpGet.h"

namespace UILiveUpdate {

class ErrorDelegate : public UIKit::IDelegate
{
public:
    explicit ErrorDelegate(WebClient::LiveUpdateStatus status, const char* messageKey = nullptr);
    ~ErrorDelegate() override;

    void doFlush() override;
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;
};

typedef Toolkit::smart_ptr<ErrorDelegate, Toolkit::smart_ptr_policy> ErrorDelegatePtr;

} // namespace UILiveUpdate
