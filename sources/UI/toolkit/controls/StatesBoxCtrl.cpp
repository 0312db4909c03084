// The three-state box: the state image's place, the text beside it, and
// the drawing over the button's skin. GUI thread.
#include "UI/toolkit/controls/StatesBoxCtrl.h"

#include "UI/toolkit/appearance/ImageCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "toolkit/core/ILogger.h"

#include <wx/dcclient.h>

namespace UIKit {

StatesBoxCtrl::StatesBoxCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : ButtonCtrl(parent, id, bounds), m_state(c_nUnknown), m_pMargin(new Padding),
      m_Placement(Drawing::ContentAlignment::MiddleLeft)
{
}

StatesBoxCtrl::~StatesBoxCtrl() {}

bool StatesBoxCtrl::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    Toolkit::smart_ptr<StatesBoxCtrlDescriptor> states = descriptor.DynamicCast<StatesBoxCtrlDescriptor>();
    if (!states) {
        KX_LOG_ERROR("Not a states box description : "
                     << (descriptor ? descriptor->m_class : TString<wchar_t>()) << " "
                     << (descriptor ? descriptor->m_name : TString<wchar_t>()));
        return false;
    }
    m_pStatesDescriptor = states;
    m_state = c_nInactive;
    m_Placement = states->m_stateImagePlacement;
    m_pMargin = Toolkit::smart_ptr<Padding>(states->m_pStateImageMargin ? new Padding(*states->m_pStateImageMargin)
                                                                        : new Padding);
    m_StateImageSize = states->m_stateImageSize;
    PlaceStateImage();
    m_pActiveImage = StateImage(states->m_pImageActive, m_StateImageSize);
    m_pInactiveImage = StateImage(states->m_pImageInactive, m_StateImageSize);
    m_pUnknownImage = StateImage(states->m_pImageUnknown, m_StateImageSize);
    return ButtonCtrl::LoadDescriptor(descriptor);
}

// Vertically centred on the control, moved by the top margin; on the left
// after the left margin, or on the right before both margins.
void StatesBoxCtrl::PlaceStateImage()
{
    const int width = GetWidth();
    const int height = GetHeight();
    const Padding& margin = *m_pMargin;
    const int y = margin.m_top - m_StateImageSize.y / 2 + static_cast<int>(static_cast<unsigned int>(height) >> 1);
    int x = margin.m_left;
    if (m_Placement == Drawing::ContentAlignment::MiddleRight)
        x = width - m_StateImageSize.x - (margin.m_left + margin.m_right);
    m_StateImagePosition = wxPoint(x, y);
}

void StatesBoxCtrl::SetControlLabel(const TString<wchar_t>& text)
{
    ButtonCtrl::SetControlLabel(text);
    if (text.empty() || !m_pStatesDescriptor)
        return;
    const StatesBoxCtrlDescriptor& d = *m_pStatesDescriptor;
    wxRect rect(0, 0, d.m_bounds.width, d.m_bounds.height);
    if (m_Placement != Drawing::ContentAlignment::MiddleRight)
        rect.x = m_pMargin->m_left + m_pMargin->m_right + m_StateImageSize.x;
    if (d.m_hasPadding) {
        // Padding is written top, left, right, bottom.
        rect.x += d.m_padding.y;
        rect.y += d.m_padding.x;
        rect.width -= d.m_padding.y + d.m_padding.width;
        rect.height -= d.m_padding.x + d.m_padding.height;
    }
    m_TextRect = rect;
    // Without a font the text is shown as it is.
    TString<wchar_t> fitted(text);
    wxClientDC dc(this); // measures only
    Util::FormatLabelMultiline(dc, rect.GetSize(), d.m_pFont, text, fitted);
    m_strText = fitted;
}

void StatesBoxCtrl::OnSize(wxSizeEvent& event)
{
    ButtonCtrl::OnSize(event);
    // Before a successful load there is no geometry to follow.
    if (!m_pStatesDescriptor)
        return;
    m_StateImageSize = m_pStatesDescriptor->m_stateImageSize;
    PlaceStateImage();
}

void StatesBoxCtrl::DrawCustom(wxDC& dc)
{
    DrawStateImage(dc);
    const ImageCtrlPtr& image =
        m_state == c_nActive ? m_pActiveImage : m_state == c_nInactive ? m_pInactiveImage : m_pUnknownImage;
    if (image)
        image->Draw(dc, m_StateImagePosition);
    if (m_strText.empty() || !m_pStatesDescriptor)
        return;
    SelectLabelFont(dc);
    dc.DrawLabel(wxString(m_strText.c_str(), m_strText.size()), wxNullBitmap, m_TextRect,
                 m_pStatesDescriptor->m_placement, -1);
}

} // namespace UIKit
