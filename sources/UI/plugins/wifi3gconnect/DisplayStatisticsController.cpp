#include "UI/plugins/wifi3gconnect/DisplayStatisticsController.h"

#include "UI/plugins/wifi3gconnect/Support.h"

namespace UIGsmConnect {

void DisplayStatisticsController::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    UIKit::IDelegate::doMakeScreenAndDisplay(dataSource);
    SetReturnAnimation(2);
    if (UIKit::IDashboard* dashboard = Wifi3GConnect::Dashboard())
        dashboard->SlideToScreen(L"UIGsmConnect::Statistics", 1, this, nullptr);
}

} // namespace UIGsmConnect
