/*
 * Shows one fitted text and hands its mouse events to the parent. SetControlLabel does the costly
 * part once, when the text changes: it computes the text rectangle, measures and breaks the text,
 * and stores the result, which DrawCustom then only draws. SetWeight goes back through
 * SetControlLabel to fit again in its own font.
 */
#include "UI/toolkit/controls/StaticTextCtrl.h"

#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"
#include "toolkit/core/ILogger.h"

#include <wx/dcclient.h>

namespace UIKit {

wxBEGIN_EVENT_TABLE(StaticTextCtrl, PanelCtrl)
    EVT_ENTER_WINDOW(StaticTextCtrl::OnEnterWindow)
    EVT_LEAVE_WINDOW(StaticTextCtrl::OnLeaveWindow)
    EVT_LEFT_DOWN(StaticTextCtrl::OnLeftDown)
    EVT_LEFT_UP(StaticTextCtrl::OnLeftUp)
wxEND_EVENT_TABLE()

StaticTextCtrl::StaticTextCtrl(wxWindow* parent, int id, const wxRect& rect)
    : PanelCtrl(parent, id, rect, wxNO_BORDER), m_nAlignment(wxALIGN_CENTER), m_nWeight(-1), m_uFits(0)
{
}

StaticTextCtrl::~StaticTextCtrl() {}

bool StaticTextCtrl::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    Toolkit::smart_ptr<StaticTextCtrlDescriptor> text = descriptor.DynamicCast<StaticTextCtrlDescriptor>();
    if (text.IsNull()) {
        KX_LOG_ERROR("Not a text description : " << (descriptor.IsNull() ? TString<wchar_t>() : descriptor->m_class)
                                                  << " "
                                                  << (descriptor.IsNull() ? TString<wchar_t>() : descriptor->m_name));
        return false;
    }
    PanelCtrl::LoadDescriptor(descriptor);
    // The font is set before the label because SetControlLabel measures with it, and fits only
    // when a descriptor is present.
    m_pFont = text->m_pFont;
    SetControlLabel(text->m_label);
    m_nAlignment = text->m_placement;
    return true;
}

wxRect StaticTextCtrl::TextRect(const wxSize& size, bool hasPadding, const wxRect& padding)
{
    if (!hasPadding)
        return wxRect(2, 2, size.x - 4, size.y - 4);
    // The padding rectangle holds top in x, left in y, right in width and bottom in height. For a
    // 100x30 control with top and bottom 3, left and right 5, the result is (5, 3) sized 86x20.
    const int top = padding.x, left = padding.y, right = padding.width, bottom = padding.height;
    return wxRect(left, top, size.x - 4 - left - right, size.y - 4 - top - bottom);
}

void StaticTextCtrl::SetControlLabel(const TString<wchar_t>& text)
{
    if (text == m_strText)
        return;
    m_strText = text;
    if (m_pDescriptor.IsNull())
        return;
    ++m_uFits;
    wxClientDC dc(this);
    m_textRect = TextRect(GetSize(), m_pDescriptor->m_hasPadding, m_pDescriptor->m_padding);
    // `text` may be the control label itself (a refit): fit from a copy.
    const TString<wchar_t> source(text);
    Util::FormatLabelMultiline(dc, m_textRect.GetSize(), m_pFont, source, m_strLabel);
    Refresh(true, nullptr);
    // Paints before the call returns instead of waiting for the event loop.
    Update();
}

void StaticTextCtrl::SetWeight(FontDescriptor::FontWeight weight)
{
    if (m_nWeight == static_cast<int>(weight))
        return;
    m_nWeight = static_cast<int>(weight);
    if (m_pFont.IsNull() || !m_pFont->m_font)
        return;
    // A copy: the descriptor's font is shared by every control of the
    // same template.
    FontDescriptorPtr font = m_pFont->Clone();
    font->m_font->SetWeight(FontDescriptor::ToWxWeight(weight));
    m_pFont = font;
    // Clearing the last text gets the refit past the equality test in SetControlLabel; an empty
    // label still matches and is not refitted. The text fitted is the one shown, with its breaks
    // and ellipses, and it becomes the last text set.
    m_strText.clear();
    const TString<wchar_t> shown(GetControlLabel());
    SetControlLabel(shown);
}

void StaticTextCtrl::DrawCustom(wxDC& dc)
{
    PanelCtrl::DrawCustom(dc);
    if (m_strLabel.empty())
        return;
    if (!m_pFont.IsNull() && m_pFont->m_font) {
        dc.SetTextForeground(IsEnabled() ? m_pFont->m_fore : m_pFont->m_disabled);
        dc.SetFont(*m_pFont->m_font);
    }
    dc.DrawLabel(wxString(m_strLabel.c_str()), wxNullBitmap, m_textRect, m_nAlignment, -1, nullptr);
}

void StaticTextCtrl::ForwardToParent(wxMouseEvent& event)
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    // The parent reads the position as its own: a drag begun on a label
    // lying on a frame must not move the frame by the label's offset.
    wxMouseEvent forwarded(event);
    // A press at (4, 5) on a label placed at (30, 10) reaches the parent as (34, 15). Only the
    // copy is moved.
    forwarded.SetPosition(event.GetPosition() + GetPosition());
    parent->GetEventHandler()->ProcessEvent(forwarded);
}

// This handler and the three below do not skip the event, so handlers further down the panel's
// event tables do not run for it.
void StaticTextCtrl::OnEnterWindow(wxMouseEvent& event)
{
    ForwardToParent(event);
}

void StaticTextCtrl::OnLeaveWindow(wxMouseEvent& event)
{
    ForwardToParent(event);
}

void StaticTextCtrl::OnLeftDown(wxMouseEvent& event)
{
    ForwardToParent(event);
}

void StaticTextCtrl::OnLeftUp(wxMouseEvent& event)
{
    ForwardToParent(event);
}

} // namespace UIKit
