#include "UI/toolkit/ScreenCtrl.h"

#include "UI/toolkit/SequenceManager.h"
#include "toolkit/core/Instance.h"

namespace UIKit {

wxBEGIN_EVENT_TABLE(ScreenCtrl, PanelCtrl)
    EVT_BUTTON(wxID_ANY, ScreenCtrl::OnEvent)
wxEND_EVENT_TABLE()

ScreenCtrl::ScreenCtrl(wxWindow* parent, int id, const wxRect& rect, bool usesWorker)
    : PanelCtrl(parent, id, wxRect(0, 0, 0, 0), wxBORDER_NONE), m_bUsesWorker(usesWorker), m_nativeAnimation(0)
{
}

ScreenCtrl::~ScreenCtrl() {}

bool ScreenCtrl::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    PanelCtrl::LoadDescriptor(descriptor);
    Show(false);
    if (descriptor)
        SetSize(descriptor->m_bounds, wxSIZE_AUTO);
    return true;
}

void ScreenCtrl::SetCallerScreen(const TString<wchar_t>& name)
{
    m_strCallerScreen = name;
}

const TString<wchar_t>& ScreenCtrl::GetCallerScreen() const
{
    return m_strCallerScreen;
}

void ScreenCtrl::SetNativeAnimation(Animation animation)
{
    m_nativeAnimation = animation;
}

Animation ScreenCtrl::GetNativeAnimation() const
{
    return m_nativeAnimation;
}

void ScreenCtrl::ScreenSlideEnter() {}

void ScreenCtrl::ScreenSlideLeave() {}

void ScreenCtrl::DoEvent(int id)
{
    if (Toolkit::smart_ptr<SequenceManager> sequences = Toolkit::Instance<SequenceManager>())
        sequences->DoEvent(id);
}

void ScreenCtrl::OnEvent(wxCommandEvent& event)
{
    DoEvent(event.GetId());
}

} // namespace UIKit
