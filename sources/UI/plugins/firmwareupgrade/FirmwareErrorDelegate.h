// UIFirmwareUpgrade::FirmwareErrorDelegate: a firmware message on the
// common error screen under the firmware title. GUI thread; held by the
// code that shows it.
#pragma once

#include "UI/toolkit/lists/Delegate.h"

namespace UIFirmwareUpgrade {

class FirmwareErrorDelegate : public UIKit::IDelegate
{
public:
    explicit FirmwareErrorDelegate(const TString<wchar_t>& message);
    // Slides to "UICommonCtrls::ErrorScreen" with this delegate; OK comes
    // back with animation 4.
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;
};

} // namespace UIFirmwareUpgrade
