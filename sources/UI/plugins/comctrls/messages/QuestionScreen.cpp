#include "UI/plugins/comctrls/messages/QuestionScreen.h"

#include "UI/toolkit/controls/ButtonCtrl.h"

namespace UICommonCtrls {

QuestionScreen::QuestionScreen(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::ScreenCtrl(parent, id, bounds, false), m_pConfirm(nullptr), m_pCancel(nullptr)
{
}

QuestionScreen::~QuestionScreen() {}

bool QuestionScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    UIKit::ScreenCtrl::LoadDescriptor(descriptor);
    m_labels.Find(this);
    m_pConfirm = UIKit::Util::FindControl<UIKit::ButtonCtrl>(this, L"OK", true);
    if (!m_pConfirm)
        m_pConfirm = UIKit::Util::FindControl<UIKit::ButtonCtrl>(this, L"Apply", true);
    m_pCancel = UIKit::Util::FindControl<UIKit::ButtonCtrl>(this, L"Cancel", true);
    return true;
}

// An empty answer text keeps the description's own label.
void QuestionScreen::SetDelegate(UIKit::IDelegate* delegate)
{
    UIKit::ScreenCtrl::SetDelegate(delegate);
    if (!delegate)
        return;
    m_labels.Show(*delegate);
    if (m_pConfirm && !delegate->GetFirstButtonLabel().empty())
        m_pConfirm->SetControlLabel(delegate->GetFirstButtonLabel());
    if (m_pCancel && !delegate->GetSecondButtonLabel().empty())
        m_pCancel->SetControlLabel(delegate->GetSecondButtonLabel());
}

} // namespace UICommonCtrls
