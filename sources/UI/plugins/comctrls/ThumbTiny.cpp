#include "ThumbTiny.h"

#include "UI/toolkit/App.h"
#include "UI/toolkit/IDashboard.h"
#include "UI/toolkit/ImageCtrl.h"
#include "UI/toolkit/ToolBar.h"

namespace UICommonCtrls {

wxBEGIN_EVENT_TABLE(ThumbTiny, UIKit::ButtonCtrl)
    wx__DECLARE_EVT1(UIKit::ToolBar::EVT_PUSH_BUTTON, wxID_ANY, wxCommandEventHandler(ThumbTiny::OnPushButton))
    wx__DECLARE_EVT1(UIKit::ToolBar::EVT_RAISE_BUTTON, wxID_ANY, wxCommandEventHandler(ThumbTiny::OnRaiseButton))
wxEND_EVENT_TABLE()

ThumbTiny::ThumbTiny(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::ButtonCtrl(parent, id, bounds), m_bPushed(false)
{
}

ThumbTiny::~ThumbTiny() {}

void ThumbTiny::DrawCustom(wxDC& dc)
{
    const Toolkit::smart_ptr<UIKit::ButtonCtrlDescriptor>& d = ButtonDescriptor();
    if (!d)
        return;
    const wxSize size = GetSize();
    if (!IsEnabled()) {
        if (UIKit::ImageCtrlPtr disabled = StateImage(d->m_pImageDisabled, size)) {
            disabled->Draw(dc, wxPoint(0, 0));
            return;
        }
    }
    UIKit::ImageCtrlPtr base;
    if (m_bPushed)
        base = StateImage(d->m_pImagePressed, size);
    if (!base && IsInside())
        base = StateImage(d->m_pImageOver, size);
    if (!base)
        base = StateImage(d->m_pImageEnabled, size);
    if (base)
        base->Draw(dc, wxPoint(0, 0));
    if (IsSelected()) {
        if (UIKit::ImageCtrlPtr selected = StateImage(d->m_pImageSelected, size))
            selected->Draw(dc, wxPoint(0, 0));
    }
}

void ThumbTiny::Repaint()
{
    // The cached rendering holds the old state image.
    RefreshUpdate(true);
    wxWindow::Update();
}

// Acts on the press, pushed or not: the toolbar decides what it raises.
void ThumbTiny::OnLeftDown(wxMouseEvent&)
{
    m_bPushed = true;
    Repaint();
    if (UIKit::App::m_pDashboard) {
        if (auto* toolbar = dynamic_cast<UIKit::ToolBar*>(UIKit::App::m_pDashboard->FindWindow(c_nMainToolbarId)))
            toolbar->PushButton(GetId(), true);
    }
    if (wxWindow* parent = GetParent()) {
        wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, GetId());
        click.SetEventObject(this);
        parent->GetEventHandler()->AddPendingEvent(click);
    }
}

void ThumbTiny::OnLeftUp(wxMouseEvent&) {}

void ThumbTiny::OnPushButton(wxCommandEvent&)
{
    m_bPushed = true;
    Repaint();
}

void ThumbTiny::OnRaiseButton(wxCommandEvent&)
{
    m_bPushed = false;
    Repaint();
}

} // namespace UICommonCtrls
