/*
 * Chooses the title and message for an SMS failure and shows them on the common error screen, with
 * itself as that screen's delegate. Text, which looks up the translated strings, serves other SMS
 * screens too.
 */
#include "UI/plugins/uisms/SMSErrorDelegate.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/ProgramTexts.h"
#include "UI/toolkit/controls/App.h"
#include "toolkit/core/Instance.h"

namespace UISMS {

namespace {

const UIKit::Animation c_ErrorShowAnimation = static_cast<UIKit::Animation>(3);
const UIKit::Animation c_ErrorHideAnimation = static_cast<UIKit::Animation>(4);

} // namespace

TString<wchar_t> Text(const char* key)
{
    Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>();
    return appearance ? UIKit::TextWithFallback(*appearance, TString<char>(key)) : TString<wchar_t>();
}

SMSErrorDelegate::SMSErrorDelegate(Data::DataAdapterError error)
{
    // Stays as the title for errors other than the two cases below, which replace it.
    SetTitleText(Text("LB_ERROR"));
    if (error == Data::DataMemoryFull) {
        SetTitleText(Text("LB_SMS_ERROR_WARNING"));
        SetMessageText(Text("LB_SMS_MEMORY_FULL"));
    } else if (error == Data::DataUnconfirmed) {
        SetTitleText(Text("LB_SMS_ERROR_WARNING"));
        SetMessageText(Text("LB_SMS_SEND_UNCONFIRMED_DESC"));
    } else {
        SetMessageText(Text("LB_SMS_SEND_ERROR_DESC"));
    }
}

SMSErrorDelegate::SMSErrorDelegate(const TString<wchar_t>& title, const TString<wchar_t>& message)
{
    SetTitleText(title);
    SetMessageText(message);
}

void SMSErrorDelegate::doMakeScreenAndDisplay(UIKit::IDataSource* dataSource)
{
    UIKit::IDelegate::doMakeScreenAndDisplay(dataSource);
    SetReturnAnimation(c_ErrorHideAnimation);
    // Without a dashboard nothing is shown. The screen is given this object by raw pointer, so the
    // owner must keep it while the screen is up.
    if (UIKit::App::m_pDashboard)
        UIKit::App::m_pDashboard->SlideToScreen(L"UICommonCtrls::ErrorScreen", c_ErrorShowAnimation, this, nullptr);
}

} // namespace UISMS
