// UIKit::LabeledListItemCtrl: a list row with a second, detail text in the
// rectangle of its "DetailLabel" template, fitted on several lines, or on
// one line cut with "..." (the whole text as tooltip) when the lines do not
// fit. GUI thread only; a child window owned by its list.
#pragma once

#include "UI/toolkit/lists/ListItemCtrl.h"

namespace UIKit {

class KX_EXPORT LabeledListItemCtrl : public ListItemCtrl
{
public:
    LabeledListItemCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~LabeledListItemCtrl() override;

    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;
    void DrawCustom(wxDC& dc) override;

    // Nothing without a "DetailLabel" template.
    void SetDetailLabel(const TString<wchar_t>& text);
    const TString<wchar_t>& GetFormattedDetail() const { return m_strFormattedDetail; }
    const wxRect& GetDetailRect() const { return m_DetailRect; }

private:
    TString<wchar_t> m_strFormattedDetail;
    wxRect m_DetailRect;
    wxSize m_FormattedDetailExtent;
    Toolkit::smart_ptr<StaticTextCtrlDescriptor> m_pDetailLabel;
};

} // namespace UIKit
