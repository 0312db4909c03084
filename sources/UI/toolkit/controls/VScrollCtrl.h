// UIKit::VScrollCtrl: the scroll area a list shows at its right edge: a
// panel holding the scroll bar (the descendant "VScrollBar") and optional
// up (8043) and down (8044) arrow buttons; it turns the arrows and the
// mouse wheel into line steps of the bar. GUI thread only; a child window
// owned by its parent (the list).
#pragma once

#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/controls/VScrollBar.h"
#include "toolkit/core/Export.h"

namespace UIKit {

class KX_EXPORT VScrollCtrl : public PanelCtrl
{
public:
    VScrollCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~VScrollCtrl() override;

    // The panel's loading, then the scroll bar found among the children.
    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;
    // The bar fills the height the arrow buttons leave; the down button
    // keeps to the bottom edge.
    void OnSize(wxSizeEvent& event) override;
    // One line step per turn: up for a turn away from the user, down for
    // one towards the user. Only vertical turns count.
    void OnMouseWheel(wxMouseEvent& event) override;

    virtual void OnUp(wxCommandEvent& event);
    virtual void OnDown(wxCommandEvent& event);

    VScrollBar* GetScrollBar() const { return m_pScrollBar; }

    static constexpr int c_nUpId = 8043;
    static constexpr int c_nDownId = 8044;

private:
    VScrollBar* m_pScrollBar;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
