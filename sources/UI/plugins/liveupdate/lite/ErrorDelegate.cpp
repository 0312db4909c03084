#include "UI/plugins/liveupdate/lite/ErrorDelegate.h"

#include "UI/plugins/liveupdate/common/Text.h"
#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "toolkit/core/Instance.h"

namespace UILiveUpdate {

ErrorDelegate::ErrorDelegate(WebClient::LiveUpdateStatus status, const char* messageKey)
{
    SetTitleText(Text("LB_LIVEUPDATE_TITLE"));
    if (messageKey)
        SetMessageText(Text(messageKey));
    else if (status == WebClient::StatusConfigError)
        SetMessageText(Text("LB_LIVEUPDATE_CONFIG_ERROR"));
}

ErrorDelegate::~ErrorDelegate() {}

void ErrorDelegate::doFlush()
{
    UIKit::IDelegate::doFlush();
}

void ErrorDelegate::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    UIKit::IDelegate::doMakeScreenAndDisplay(dataSource);
    SetReturnAnimation(4);
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->SlideToScreen(L"UICommonCtrls::ErrorScreen", 3, this, nullptr);
}

} // namespace UILiveUpdate
