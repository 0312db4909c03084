/*
 * Keeps a toolbar button's pushed state in one flag, which chooses the face DrawCustom paints. The
 * button's own press sets it, and the toolbar's push and raise events set and clear it afterwards;
 * each change is followed by a repaint.
 */
#include "UI/toolkit/controls/ToolbarPushButton.h"

#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/controls/ToolbarButtonParts.h"

namespace UIKit {

wxBEGIN_EVENT_TABLE(ToolbarPushButton, ButtonCtrl)
    wx__DECLARE_EVT1(ToolBar::EVT_PUSH_BUTTON, wxID_ANY, wxCommandEventHandler(ToolbarPushButton::OnPushButton))
    wx__DECLARE_EVT1(ToolBar::EVT_RAISE_BUTTON, wxID_ANY, wxCommandEventHandler(ToolbarPushButton::OnRaiseButton))
wxEND_EVENT_TABLE()

ToolbarPushButton::ToolbarPushButton(wxWindow* parent, int id, const wxRect& bounds)
    : ButtonCtrl(parent, id, bounds), m_bPushed(false)
{
}

ToolbarPushButton::~ToolbarPushButton() {}

void ToolbarPushButton::DrawCustom(wxDC& dc)
{
    DrawToolbarFace(dc, m_bPushed);
}

void ToolbarPushButton::Repaint()
{
    // The cached rendering holds the old state image.
    RefreshUpdate(true);
    // Paints now instead of at the next pass of the event loop, so the new state shows before the
    // caller goes on.
    wxWindow::Update();
}

// Acts on the press, pushed or not: the toolbar decides what it raises.
void ToolbarPushButton::OnLeftDown(wxMouseEvent&)
{
    m_bPushed = true;
    // Repainted before the toolbar is told, so the press is visible before any work that the push
    // sets off.
    Repaint();
    PressToolbarButton(*this, c_nMainToolbarId);
}

void ToolbarPushButton::OnLeftUp(wxMouseEvent&) {}

void ToolbarPushButton::OnPushButton(wxCommandEvent&)
{
    m_bPushed = true;
    Repaint();
}

void ToolbarPushButton::OnRaiseButton(wxCommandEvent&)
{
    m_bPushed = false;
    Repaint();
}

} // namespace UIKit
