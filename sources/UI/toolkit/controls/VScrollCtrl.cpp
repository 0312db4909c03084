// The scroll area: its bar found and laid out between the arrows, the
// arrows and the wheel turned into line steps. GUI thread.
#include "UI/toolkit/controls/VScrollCtrl.h"

#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"

namespace UIKit {

wxBEGIN_EVENT_TABLE(VScrollCtrl, PanelCtrl)
    EVT_BUTTON(VScrollCtrl::c_nUpId, VScrollCtrl::OnUp)
    EVT_BUTTON(VScrollCtrl::c_nDownId, VScrollCtrl::OnDown)
wxEND_EVENT_TABLE()

namespace {

// The first direct child with that id that is a button.
ButtonCtrl* ArrowButton(wxWindow* parent, int id)
{
    const wxWindowList& children = parent->GetChildren();
    for (wxWindowList::const_iterator it = children.begin(); it != children.end(); ++it)
        if ((*it)->GetId() == id)
            if (ButtonCtrl* button = dynamic_cast<ButtonCtrl*>(*it))
                return button;
    return nullptr;
}

} // namespace

VScrollCtrl::VScrollCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : PanelCtrl(parent, id, bounds, wxBORDER_NONE), m_pScrollBar(nullptr)
{
}

VScrollCtrl::~VScrollCtrl() {}

bool VScrollCtrl::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    PanelCtrl::LoadDescriptor(descriptor);
    m_pScrollBar = Util::FindControl<VScrollBar>(this, L"VScrollBar", true);
    // The description's bounds may differ from the window's: lay out once.
    wxSizeEvent size(GetSize(), GetId());
    OnSize(size);
    return true;
}

void VScrollCtrl::OnSize(wxSizeEvent& event)
{
    PanelCtrl::OnSize(event);
    if (!m_pScrollBar)
        return;
    ButtonCtrl* up = ArrowButton(this, c_nUpId);
    ButtonCtrl* down = ArrowButton(this, c_nDownId);
    const int height = GetSize().y;
    int barHeight = height;
    if (up)
        barHeight -= up->GetSize().y;
    if (down)
        barHeight -= down->GetSize().y;
    m_pScrollBar->SetHeight(barHeight > 0 ? barHeight : 0);
    if (down && m_pScrollBar->GetPosition().y < down->GetPosition().y)
        down->Move(0, height - down->GetSize().y);
}

void VScrollCtrl::OnMouseWheel(wxMouseEvent& event)
{
    if (!m_pScrollBar)
        return;
    // GTK3 also sends horizontal and smooth-scroll events without a
    // rotation; they must not read as a turn towards the user.
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetWheelRotation() == 0)
        return;
    if (event.GetWheelRotation() > 0)
        m_pScrollBar->OnUp();
    else
        m_pScrollBar->OnDown();
}

void VScrollCtrl::OnUp(wxCommandEvent& event)
{
    if (m_pScrollBar)
        m_pScrollBar->OnUp();
}

void VScrollCtrl::OnDown(wxCommandEvent& event)
{
    if (m_pScrollBar)
        m_pScrollBar->OnDown();
}

} // namespace UIKit
