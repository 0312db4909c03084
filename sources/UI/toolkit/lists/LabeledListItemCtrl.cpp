// The row with a detail text, fitted on lines or cut on one. GUI thread.
#include "UI/toolkit/lists/LabeledListItemCtrl.h"

#include "UI/toolkit/controls/UIUtil.h"

#include <wx/dcclient.h>

namespace UIKit {

LabeledListItemCtrl::LabeledListItemCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : ListItemCtrl(parent, id, bounds)
{
}

LabeledListItemCtrl::~LabeledListItemCtrl() {}

bool LabeledListItemCtrl::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    ListItemCtrl::LoadDescriptor(descriptor);
    if (descriptor)
        m_pDetailLabel = descriptor->GetTemplate(L"DetailLabel", false).DynamicCast<StaticTextCtrlDescriptor>();
    if (m_pDetailLabel)
        m_DetailRect = LabelRectangle(*m_pDetailLabel);
    return true;
}

void LabeledListItemCtrl::SetDetailLabel(const TString<wchar_t>& text)
{
    if (!m_pDetailLabel)
        return;
    wxClientDC dc(this); // measures only
    TString<wchar_t> fitted(text);
    m_FormattedDetailExtent =
        Util::FormatLabelMultiline(dc, m_DetailRect.GetSize(), m_pDetailLabel->m_pFont, text, fitted);
    if (m_FormattedDetailExtent.y > m_DetailRect.height) {
        m_FormattedDetailExtent =
            Util::FormatLabel(dc, m_DetailRect.GetSize(), m_pDetailLabel->m_pFont, text, Util::FormatCut, fitted);
        SetToolTip(wxString(text.c_str(), text.size()));
    }
    m_strFormattedDetail = fitted;
    RefreshUpdate(true);
}

void LabeledListItemCtrl::DrawCustom(wxDC& dc)
{
    ListItemCtrl::DrawCustom(dc);
    if (m_pDetailLabel)
        DrawLabelText(dc, *m_pDetailLabel, m_strFormattedDetail, m_DetailRect);
}

} // namespace UIKit
