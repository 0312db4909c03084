/*
 * Paints the two buttons and tracks the look of the toolbar one. Thumb keeps three templates from
 * loading and paints them over the plain button face. ThumbTiny has two independent states:
 * pressed, set by its own mouse press and by the toolbar's push and raise events, and selected,
 * set by connection progress.
 */
#include "UI/plugins/wifi3gconnect/Thumb.h"

#include "UI/plugins/wifi3gconnect/NetworkEvents.h"
#include "UI/toolkit/appearance/ImageCtrl.h"
#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/controls/ToolbarButtonParts.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/FontDescriptor.h"

namespace Wifi3GConnect {

Thumb::Thumb(wxWindow* parent, int id, const wxRect& bounds) : FeaturedButtonCtrl(parent, id, bounds) {}

Thumb::~Thumb() {}

bool Thumb::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    if (!FeaturedButtonCtrl::LoadDescriptor(descriptor))
        return false;
    // A template that is absent or of another type leaves a null pointer, and drawing then skips
    // that part without failing the load.
    m_pIconDescriptor = descriptor->GetTemplate(L"Icon", false).DynamicCast<UIKit::ButtonCtrlDescriptor>();
    m_pTitleDescriptor = descriptor->GetTemplate(L"Title", false).DynamicCast<UIKit::StaticTextCtrlDescriptor>();
    m_pDescriptionDescriptor =
        descriptor->GetTemplate(L"Description", false).DynamicCast<UIKit::StaticTextCtrlDescriptor>();
    return true;
}

wxRect Thumb::TextRect(const UIKit::StaticTextCtrlDescriptor& text)
{
    wxRect rect = text.m_bounds;
    if (text.m_hasPadding) {
        // Written top, left, right, bottom, as every text's padding.
        const int top = text.m_padding.x, left = text.m_padding.y;
        const int right = text.m_padding.width, bottom = text.m_padding.height;
        // Bounds at (10, 10) sized 100 by 40 with padding top 2, left 5, right 5 and bottom 3 give
        // a rectangle at (15, 12) sized 90 by 35.
        rect = wxRect(rect.x + left, rect.y + top, rect.width - left - right, rect.height - top - bottom);
    }
    return rect;
}

void Thumb::DrawText(wxDC& dc, const Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor>& text)
{
    if (!text || !text->m_pFont)
        return;
    const wxRect rect = TextRect(*text);
    TString<wchar_t> lines;
    // DrawLabel breaks lines only at newline characters, so the label is first wrapped to the size
    // of the padded rectangle.
    UIKit::Util::FormatLabelMultiline(dc, rect.GetSize(), text->m_pFont, text->m_label, lines);
    dc.SetTextForeground(IsEnabled() ? text->m_pFont->m_fore : text->m_pFont->m_disabled);
    dc.DrawLabel(wxString(lines.c_str()), wxNullBitmap, rect, text->m_placement, -1, nullptr);
}

void Thumb::DrawCustom(wxDC& dc)
{
    // Calls the ButtonCtrl version directly, past the immediate base. The face goes first, because
    // the icon and texts are painted on top of it.
    UIKit::ButtonCtrl::DrawCustom(dc);
    if (m_pIconDescriptor) {
        const UIKit::ImageDescriptorPtr& image =
            IsEnabled() ? m_pIconDescriptor->m_pImageEnabled : m_pIconDescriptor->m_pImageDisabled;
        if (UIKit::ImageCtrlPtr icon = StateImage(image, m_pIconDescriptor->m_bounds.GetSize()))
            icon->Draw(dc, m_pIconDescriptor->m_bounds.GetPosition());
    }
    DrawText(dc, m_pTitleDescriptor);
    DrawText(dc, m_pDescriptionDescriptor);
}

wxBEGIN_EVENT_TABLE(ThumbTiny, FeaturedButtonCtrl)
    wx__DECLARE_EVT1(UIKit::ToolBar::EVT_PUSH_BUTTON, wxID_ANY, wxCommandEventHandler(ThumbTiny::OnPushButton))
    wx__DECLARE_EVT1(UIKit::ToolBar::EVT_RAISE_BUTTON, wxID_ANY, wxCommandEventHandler(ThumbTiny::OnRaiseButton))
wxEND_EVENT_TABLE()

ThumbTiny::ThumbTiny(wxWindow* parent, int id, const wxRect& bounds)
    : FeaturedButtonCtrl(parent, id, bounds), m_eStatus(VoravEzivazo::Disconnected), m_bPressed(false)
{
}

ThumbTiny::~ThumbTiny() {}

void ThumbTiny::DrawCustom(wxDC& dc)
{
    DrawToolbarFace(dc, m_bPressed);
}

void ThumbTiny::Repaint()
{
    // The cached rendering holds the old state image.
    RefreshUpdate(true);
    // Paints at once instead of at the next paint event, so the pressed look is visible before
    // OnLeftDown goes on to send the click.
    wxWindow::Update();
}

void ThumbTiny::OnLeftDown(wxMouseEvent&)
{
    m_bPressed = true;
    Repaint();
    UIKit::PressToolbarButton(*this, c_nMainToolbarId);
}

void ThumbTiny::OnLeftUp(wxMouseEvent&) {}

// A repeated status is ignored, so the selection is set only on a change. The status starts as
// Disconnected, which makes a first Disconnected event a no-op. SmartClientLogin counts as
// connected for the overlay.
void ThumbTiny::OnConnectionProgressEvent(wxCommandEvent& event)
{
    auto* progress = dynamic_cast<ConnectionProgressEvent*>(&event);
    if (!progress)
        return;
    const unsigned int status = static_cast<unsigned int>(progress->GetStatus());
    if (status == m_eStatus)
        return;
    m_eStatus = status;
    Select(status == VoravEzivazo::Connected || status == VoravEzivazo::SmartClientLogin);
}

void ThumbTiny::OnPushButton(wxCommandEvent&)
{
    m_bPressed = true;
    Repaint();
}

// Releasing the mouse does not clear the pressed look; once set, it lasts until the toolbar raises
// the button.
void ThumbTiny::OnRaiseButton(wxCommandEvent&)
{
    m_bPressed = false;
    Repaint();
}

} // namespace Wifi3GConnect
