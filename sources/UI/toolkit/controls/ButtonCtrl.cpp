// The skinned push button: state images, the cut label, mouse capture and
// the click with its interval. GUI thread.
#include "UI/toolkit/controls/ButtonCtrl.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/ImageCtrl.h"
#include "UI/toolkit/controls/ToolbarButtonParts.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/Thread.h"
#include "UI/toolkit/controls/WxText.h"

#include <wx/dcclient.h>
#include <wx/weakref.h>

namespace UIKit {

wxBEGIN_EVENT_TABLE(ButtonCtrl, PanelCtrl)
    EVT_LEFT_DOWN(ButtonCtrl::OnLeftDownEvent)
    EVT_LEFT_UP(ButtonCtrl::OnLeftUpEvent)
    EVT_MOUSE_CAPTURE_LOST(ButtonCtrl::OnCaptureLost)
wxEND_EVENT_TABLE()

ButtonCtrl::ButtonCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : PanelCtrl(parent, id, bounds, wxBORDER_NONE), m_bPressed(false), m_uLastClick(0)
{
}

ButtonCtrl::~ButtonCtrl()
{
    if (HasCapture())
        ReleaseMouse();
}

bool ButtonCtrl::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    Toolkit::smart_ptr<ButtonCtrlDescriptor> button = descriptor.DynamicCast<ButtonCtrlDescriptor>();
    if (!button) {
        KX_LOG_ERROR("Not a button description : " << (descriptor ? descriptor->m_class : TString<wchar_t>()) << " "
                                                    << (descriptor ? descriptor->m_name : TString<wchar_t>()));
        return false;
    }
    PanelCtrl::LoadDescriptor(descriptor);
    m_pButtonDescriptor = button;
    LoadStateImages(wxSize(button->m_bounds.width, button->m_bounds.height));
    SetControlLabel(button->m_label);
    // A native tooltip costs a call into the toolkit: none is made for a
    // row of a long list that has no tip to show.
    if (!button->m_tooltip.empty() || GetToolTip())
        SetToolTip(Wx(button->m_tooltip));
    if (IsEnabled() && GetId() != c_nSpacerId)
        SetHandCursor();
    return true;
}

// The enabled image takes the panel's background slot, also when the
// descriptor has none: a button never shows a panel background.
void ButtonCtrl::LoadStateImages(const wxSize& size)
{
    const ButtonCtrlDescriptor& d = *m_pButtonDescriptor;
    m_pBackground = StateImage(d.m_pImageEnabled, size);
    m_pDisabledImage = StateImage(d.m_pImageDisabled, size);
    m_pOverImage = StateImage(d.m_pImageOver, size);
    m_pPressedImage = StateImage(d.m_pImagePressed, size);
    m_pSelectedImage = StateImage(d.m_pImageSelected, size);
}

ImageCtrlPtr ButtonCtrl::StateImage(const ImageDescriptorPtr& image, const wxSize& size)
{
    if (Toolkit::smart_ptr<Appearance> appearance = Toolkit::Instance<Appearance>())
        return appearance->ImageCtrlWithIdentifier(image, size);
    return ImageCtrlPtr();
}

void ButtonCtrl::SetControlLabel(const TString<wchar_t>& text)
{
    const wxSize size = GetSize();
    m_LabelRect = wxRect(2, 2, size.x - 4, size.y - 4);
    TString<wchar_t> fitted(text);
    if (m_pButtonDescriptor) {
        const ButtonCtrlDescriptor& d = *m_pButtonDescriptor;
        if (d.m_hasPadding) {
            // Padding is written top, left, right, bottom.
            m_LabelRect = wxRect(d.m_padding.y, d.m_padding.x, d.m_bounds.width - d.m_padding.y - d.m_padding.width,
                                 d.m_bounds.height - d.m_padding.x - d.m_padding.height);
        }
        // A DC costs a native drawing context: none for a label that has
        // nothing to measure (a list makes hundreds of rows of no label).
        if (!text.empty() && d.m_pFont && d.m_pFont->m_font && d.m_pFont->m_font->IsOk()) {
            wxClientDC dc(this); // measures only
            Util::FormatLabel(dc, m_LabelRect.GetSize(), d.m_pFont, text, Util::FormatCut, fitted);
        }
    }
    m_strLabel = fitted;
    RefreshUpdate(false);
}

bool ButtonCtrl::Enable(bool enable)
{
    if (enable && GetId() != c_nSpacerId)
        SetHandCursor();
    else
        RestorePreviousCursor();
    return Control::Enable(enable);
}

void ButtonCtrl::OnSize(wxSizeEvent& event)
{
    PanelCtrl::OnSize(event);
    // A size event may come before loading: nothing to rebuild then.
    if (m_pButtonDescriptor)
        LoadStateImages(GetSize());
}

void ButtonCtrl::DrawStateImage(wxDC& dc)
{
    ImageCtrlPtr image;
    if (!IsEnabled() && m_pDisabledImage)
        image = m_pDisabledImage;
    else if (IsSelected() && m_pSelectedImage)
        image = m_pSelectedImage;
    else if (IsInside() && m_bPressed && m_pPressedImage)
        image = m_pPressedImage;
    else if (IsInside() && m_pOverImage)
        image = m_pOverImage;
    else
        image = m_pBackground;
    if (image)
        image->Draw(dc, wxPoint(0, 0));
}

void ButtonCtrl::SelectLabelFont(wxDC& dc)
{
    if (!m_pButtonDescriptor || !m_pButtonDescriptor->m_pFont)
        return;
    const FontDescriptor& font = *m_pButtonDescriptor->m_pFont;
    dc.SetTextForeground(IsEnabled() ? font.m_fore : font.m_disabled);
    if (font.m_font && font.m_font->IsOk())
        dc.SetFont(*font.m_font);
}

void ButtonCtrl::DrawCustom(wxDC& dc)
{
    DrawStateImage(dc);
    DrawFittedLabel(dc);
}

void ButtonCtrl::DrawToolbarFace(wxDC& dc, bool pushed)
{
    if (!m_pButtonDescriptor)
        return;
    DrawToolbarButton(dc, *m_pButtonDescriptor, GetSize(), {IsEnabled(), pushed, IsInside(), IsSelected()});
    DrawFittedLabel(dc);
}

void ButtonCtrl::DrawFittedLabel(wxDC& dc)
{
    const TString<wchar_t>& label = GetControlLabel();
    if (label.empty() || !m_pButtonDescriptor)
        return;
    SelectLabelFont(dc);
    dc.DrawLabel(Wx(label), wxNullBitmap, m_LabelRect, m_pButtonDescriptor->m_placement, -1);
}

void ButtonCtrl::OnLeftDown(wxMouseEvent& event)
{
    if (!HasCapture())
        CaptureMouse();
    if (IsEnabled()) {
        m_bPressed = true;
        RefreshUpdate(false);
    }
    event.Skip();
}

void ButtonCtrl::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    if (HasCapture())
        ReleaseMouse();
    if (!IsEnabled())
        return;
    m_bPressed = false;
    RefreshUpdate(false);
    if (!ReleasedInside(event))
        return;
    if (IsRepeatedClick(Toolkit::GetTickCount() - m_uLastClick)) {
        KX_LOG_INFO("Click not taken: a repeat within " << c_uClickInterval << " ms of the last one");
        return;
    }
    // The handler may destroy this button (or an ancestor) all the same:
    // its time is written only while it lives.
    wxWeakRef<ButtonCtrl> self(this);
    SendClick();
    if (self)
        m_uLastClick = Toolkit::GetTickCount();
}

bool ButtonCtrl::ReleasedInside(const wxMouseEvent& event)
{
    // A release the window system gave this button says where it happened,
    // in its own coordinates (under the capture too), and the input queued
    // behind it does not move that: an enter that never came (the button
    // enabled between the move onto it and the press) must not lose the
    // click, nor a leave that never came send one. A release forwarded by
    // a part of the button, or made by code, goes by the crossing events.
    if (event.GetEventObject() != this)
        return IsInside();
    const bool inside = GetClientRect().Contains(event.GetPosition());
    if (!inside && m_bInside) {
        m_bInside = false;
        RefreshUpdate(true);
    }
    return inside;
}

void ButtonCtrl::TakeClickInItsPlace()
{
    m_uLastClick = Toolkit::GetTickCount();
}

bool ButtonCtrl::IsRepeatedClick(uint32_t elapsed) const
{
    return elapsed <= c_uClickInterval;
}

void ButtonCtrl::OnApplyControl(wxCommandEvent& event)
{
    SendClick();
}

void ButtonCtrl::SendClick()
{
    wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, GetId());
    click.SetEventObject(this);
    click.SetInt(-1);
    GetEventHandler()->ProcessEvent(click);
}

void ButtonCtrl::OnCaptureLost(wxMouseCaptureLostEvent& event)
{
    if (m_bPressed) {
        m_bPressed = false;
        RefreshUpdate(false);
    }
}

} // namespace UIKit
