// UIGsmConnect::DisplayStatisticsController: the delegate that brings up
// the statistics screen ("UIGsmConnect::Statistics"); OK and Cancel there
// go back to the screen it was opened from. GUI thread. Held by the screen
// whose button opened the statistics, until its next press.
#pragma once

#include "UI/toolkit/lists/Delegate.h"

namespace UIGsmConnect {

class DisplayStatisticsController : public UIKit::IDelegate
{
public:
    void doMakeScreenAndDisplay(UIKit::IDataSource* dataSource) override;
};

} // namespace UIGsmConnect
