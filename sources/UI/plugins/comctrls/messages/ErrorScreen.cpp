#include "UI/plugins/comctrls/messages/ErrorScreen.h"

#include "UI/toolkit/controls/ButtonCtrl.h"

namespace UICommonCtrls {

ErrorScreen::ErrorScreen(wxWindow* parent, int id, const wxRect& bounds) : UIKit::ScreenCtrl(parent, id, bounds, false)
{
}

ErrorScreen::~ErrorScreen() {}

bool ErrorScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    UIKit::ScreenCtrl::LoadDescriptor(descriptor);
    m_labels.Find(this);
    return true;
}

// The OK button is looked up afresh: an error without it still shows.
void ErrorScreen::SetDelegate(UIKit::IDelegate* delegate)
{
    UIKit::ScreenCtrl::SetDelegate(delegate);
    if (!delegate)
        return;
    m_labels.Show(*delegate);
    if (auto* ok = UIKit::Util::FindControl<UIKit::ButtonCtrl>(this, L"OK", true))
        ok->Show(delegate->IsOkButtonShown());
}

} // namespace UICommonCtrls
