#include "UI/plugins/icontact/Thumb.h"

#include "UI/plugins/icontact/ContactTexts.h"
#include "UI/toolkit/controls/UIUtil.h"

namespace UIIContact {

Thumb::Thumb(wxWindow* parent, int id, const wxRect& bounds) : FeaturedButtonCtrl(parent, id, bounds) {}

Thumb::~Thumb() {}

bool Thumb::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    UIKit::DeviceEventsButtonCtrl::LoadDescriptor(descriptor);
    if (!descriptor.IsNull()) {
        m_icon = descriptor->GetTemplate(L"Icon", false).DynamicCast<UIKit::ButtonCtrlDescriptor>();
        m_title = descriptor->GetTemplate(L"Title", false).DynamicCast<UIKit::StaticTextCtrlDescriptor>();
        m_description = descriptor->GetTemplate(L"Description", false).DynamicCast<UIKit::StaticTextCtrlDescriptor>();
    }
    return true;
}

wxRect Thumb::TextRect(const UIKit::StaticTextCtrlDescriptor& text)
{
    wxRect rect = text.m_bounds;
    if (text.m_hasPadding) {
        const wxRect& p = text.m_padding;  // top, left, right, bottom
        rect = wxRect(rect.x + p.y, rect.y + p.x, rect.width - p.y - p.width, rect.height - p.x - p.height);
    }
    return rect;
}

void Thumb::DrawText(wxDC& dc, const Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor>& text)
{
    if (!text)
        return;
    const wxRect rect = TextRect(*text);
    TString<wchar_t> lines;
    if (!text->m_pFont.IsNull() && text->m_pFont->m_font) {
        UIKit::Util::FormatLabelMultiline(dc, rect.GetSize(), text->m_pFont, text->m_label, lines);
        dc.SetTextForeground(IsEnabled() ? text->m_pFont->m_fore : text->m_pFont->m_disabled);
    }
    dc.DrawLabel(Wx(lines), wxNullBitmap, rect, text->m_placement, -1, nullptr);
}

void Thumb::DrawCustom(wxDC& dc)
{
    FeaturedButtonCtrl::DrawCustom(dc);
    if (m_icon) {
        UIKit::ImageDescriptorPtr image = IsEnabled() ? m_icon->m_pImageEnabled : m_icon->m_pImageDisabled;
        if (image && image->m_image.IsOk())
            dc.DrawBitmap(wxBitmap(image->m_image), m_icon->m_bounds.x, m_icon->m_bounds.y, true);
    }
    DrawText(dc, m_title);
    DrawText(dc, m_description);
}

void Thumb::OnLeftDown(wxMouseEvent&) {}

void Thumb::OnLeftUp(wxMouseEvent&)
{
    Click();
}

} // namespace UIIContact
