#include "CodeScreenParts.h"

#include "UI/toolkit/App.h"
#include "UI/toolkit/IDashboard.h"

namespace UICommonCtrls {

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

} // namespace UICommonCtrls
