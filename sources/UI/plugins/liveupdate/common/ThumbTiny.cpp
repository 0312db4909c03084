#include "UI/plugins/liveupdate/common/ThumbTiny.h"

#include "UI/plugins/liveupdate/common/Hooks.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/controls/ToolbarButtonParts.h"

namespace UILiveUpdate {

wxBEGIN_EVENT_TABLE(ThumbTiny, UIKit::DeviceEventsButtonCtrl)
    wx__DECLARE_EVT1(UIKit::ToolBar::EVT_PUSH_BUTTON, wxID_ANY, wxCommandEventHandler(ThumbTiny::OnPushButton))
    wx__DECLARE_EVT1(UIKit::ToolBar::EVT_RAISE_BUTTON, wxID_ANY, wxCommandEventHandler(ThumbTiny::OnRaiseButton))
    EVT_TIMER(wxID_ANY, ThumbTiny::OnTimerEvent)
wxEND_EVENT_TABLE()

ThumbTiny::ThumbTiny(wxWindow* parent, int id, const wxRect& bounds)
    : UIKit::DeviceEventsButtonCtrl(parent, id, bounds), m_timerBlink(this, wxWindow::NewControlId()),
      m_bBlinking(false), m_bPushed(false)
{
    // The controller's event type is made when its plug-in loads.
    Bind(wxEventTypeTag<wxCommandEvent>(Hooks::ButtonStatusEventType()), &ThumbTiny::OnStatusEvent, this);
    Hooks::ListenToController(this, true);
    m_bFeatureFlag = true;
}

ThumbTiny::~ThumbTiny()
{
    Hooks::ListenToController(this, false);
    m_timerBlink.Stop();
}

bool ThumbTiny::UseSelectImage()
{
    return true;
}

void ThumbTiny::OnUpdateStatusChanged(wxCommandEvent& event)
{
    m_bBlinking = Hooks::WantsBlink(event);
    RefreshUpdate(false);
    if (UseSelectImage() && m_bBlinking) {
        if (!m_timerBlink.IsRunning())
            m_timerBlink.Start(c_nBlinkMs, wxTIMER_CONTINUOUS);
    } else {
        m_timerBlink.Stop();
        Select(false);
    }
}

void ThumbTiny::OnTimer(wxTimerEvent&)
{
    if (m_bBlinking)
        Select(!IsSelected());
}

void ThumbTiny::Repaint()
{
    // The cached rendering holds the old state image.
    RefreshUpdate(true);
    wxWindow::Update();
}

void ThumbTiny::OnLeftDown(wxMouseEvent&)
{
    m_bPushed = true;
    Repaint();
    UIKit::PressToolbarButton(*this, c_nMainToolbarId);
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

void ThumbTiny::DrawCustom(wxDC& dc)
{
    DrawToolbarFace(dc, m_bPushed);
}

} // namespace UILiveUpdate
