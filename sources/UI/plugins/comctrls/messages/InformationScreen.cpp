#include "UI/plugins/comctrls/messages/InformationScreen.h"

namespace UICommonCtrls {

InformationScreen::InformationScreen(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::ScreenCtrl(parent, id, bounds, false)
{
}

InformationScreen::~InformationScreen() {}

bool InformationScreen::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    UIKit::ScreenCtrl::LoadDescriptor(descriptor);
    m_labels.Find(this);
    return true;
}

void InformationScreen::SetDelegate(UIKit::IDelegate* delegate)
{
    UIKit::ScreenCtrl::SetDelegate(delegate);
    if (delegate)
        m_labels.Show(*delegate);
}

} // namespace UICommonCtrls
