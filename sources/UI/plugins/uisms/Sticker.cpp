#include "UI/plugins/uisms/Sticker.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "toolkit/core/Instance.h"

namespace UISMS {

Sticker::Sticker(Toolkit::smart_ptr<UIKit::ButtonCtrlDescriptor> descriptor) : m_descriptor(descriptor)
{
    if (m_descriptor.IsNull())
        return;
    if (Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>())
        m_image = appearance->ImageCtrlWithIdentifier(m_descriptor->m_pImageEnabled, m_descriptor->m_bounds.GetSize());
}

Sticker::~Sticker() {}

void Sticker::SetCount(unsigned int count)
{
    if (count == 0)
        return;
    m_text = TString<wchar_t>(std::to_wstring(count).c_str());
}

wxRect Sticker::TextRect() const
{
    if (m_descriptor.IsNull())
        return wxRect();
    wxRect rect = m_descriptor->m_bounds;
    if (m_descriptor->m_hasPadding) {
        const wxRect& padding = m_descriptor->m_padding;
        rect = wxRect(rect.x + padding.y, rect.y + padding.x, rect.width - padding.y - padding.width,
                      rect.height - padding.x - padding.height);
    }
    return rect;
}

void Sticker::Draw(wxDC& dc, const wxSize&)
{
    if (m_descriptor.IsNull())
        return;
    if (!m_image.IsNull() && m_image->GetBitmap().IsOk())
        m_image->Draw(dc, m_descriptor->m_bounds.GetPosition());
    if (!m_descriptor->m_pFont.IsNull() && m_descriptor->m_pFont->m_font) {
        dc.SetTextForeground(m_descriptor->m_pFont->m_fore);
        dc.SetFont(*m_descriptor->m_pFont->m_font);
    }
    dc.DrawLabel(wxString(m_text.c_str()), wxNullBitmap, TextRect(), m_descriptor->m_placement);
}

} // namespace UISMS
