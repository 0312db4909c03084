#include "UI/plugins/comctrls/security/CodeScreenParts.h"

#include "UI/plugins/comctrls/security/SecurityTexts.h"

#include "UI/toolkit/controls/App.h"
#include "UI/toolkit/controls/IDashboard.h"
#include "UI/toolkit/navigation/ScreenManager.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/Thread.h"

namespace UICommonCtrls {

namespace {

const wchar_t* const c_szCodeErrorScreen = L"UICommonCtrls::ErrorScreen";

TString<wchar_t> ScreenName(UIKit::ScreenCtrl& screen)
{
    return screen.GetDescriptor() ? screen.GetDescriptor()->m_class : TString<wchar_t>();
}

} // namespace

void SetText(UIKit::StaticTextCtrl* label, const TString<wchar_t>& text)
{
    if (label)
        label->SetControlLabel(text);
}

void ShowControl(wxWindow* control, bool show)
{
    if (control)
        control->Show(show);
}

TString<wchar_t> FieldText(UIKit::EditTextCtrl* field)
{
    return field ? field->GetControlLabel() : TString<wchar_t>();
}

void ResetField(UIKit::EditTextCtrl* field, unsigned int max)
{
    if (!field)
        return;
    field->SetControlLabel(TString<wchar_t>());
    field->SetMaxChar(max);
}

bool FilterField(UIKit::EditTextCtrl* field, TString<wchar_t>& text)
{
    text.clear();
    return field && field->FilterDigits(text);
}

void LeaveScreen(UIKit::ScreenCtrl& screen)
{
    UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard;
    if (!dashboard || dashboard->GetCurrentRunningScreen() != &screen || screen.GetCallerScreen().empty())
        return;
    dashboard->DismissToScreen(screen.GetCallerScreen(), 4);
}

void ShowCodeScreen(const TString<wchar_t>& name, UIKit::IDelegate* delegate)
{
    UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard;
    if (!dashboard)
        return;
    if (Toolkit::Thread::IsMainThread()) {
        Toolkit::smart_ptr<UIKit::ScreenManager> screens = Toolkit::Instance<UIKit::ScreenManager>();
        UIKit::ScreenCtrl* screen = screens ? screens->Get(name) : nullptr;
        if (screen && screen == dashboard->GetCurrentRunningScreen()) {
            screen->SetDelegate(delegate);
            screen->ScreenSlideEnter();
            return;
        }
    }
    dashboard->SlideToScreen(name, 3, delegate, nullptr);
}

Devices::PinRetryCount UnknownRetryCounts()
{
    Devices::PinRetryCount counts;
    counts.m_uPin = counts.m_uPin2 = counts.m_uPuk = counts.m_uPuk2 = c_uNoAttemptsCount;
    return counts;
}

void ShowCodeError(UIKit::ScreenCtrl& screen)
{
    UIKit::IDelegate& own = screen;
    own.SetReturnScreenName(ScreenName(screen));
    if (UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard)
        dashboard->SlideToScreen(c_szCodeErrorScreen, 3, &own, nullptr);
}

bool IsRefusal(Devices::PinCodeResult result)
{
    return result == Devices::PinCodeFailed || result == Devices::PinCodeInvalidArgument;
}

void BackToCodeScreen(UIKit::ScreenCtrl& screen)
{
    UIKit::IDashboard* dashboard = UIKit::App::m_pDashboard;
    if (dashboard && screen.GetDescriptor())
        dashboard->DismissToScreen(ScreenName(screen), 4);
}

} // namespace UICommonCtrls
