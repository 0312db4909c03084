#include "UI/plugins/firmwareupgrade/FirmwareErrorDelegate.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/controls/App.h"
#include "toolkit/core/Instance.h"

namespace UIFirmwareUpgrade {

FirmwareErrorDelegate::FirmwareErrorDelegate(const TString<wchar_t>& message)
{
    if (auto appearance = Toolkit::Instance<UIKit::Appearance>())
        SetTitleText(appearance->GetStr(TString<char>("LB_FIRMWARE_TITLE")));
    SetMessageText(message);
}

void FirmwareErrorDelegate::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    UIKit::IDelegate::doMakeScreenAndDisplay(dataSource);
    SetReturnAnimation(4);
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->SlideToScreen(L"UICommonCtrls::ErrorScreen", 3, this, nullptr);
}

} // namespace UIFirmwareUpgrade
