// UIKit::ToolbarPushButton: what the plug-ins' buttons in the dashboard's
// main toolbar share. It acts on the press (the release does nothing):
// pushes itself in the toolbar and posts its click to its parent; it
// stays drawn pressed while the toolbar has it pushed. Only its images are
// drawn, no label. GUI thread; a child window owned by the toolbar.
#pragma once

#include "UI/toolkit/controls/ButtonCtrl.h"
#include "toolkit/core/Export.h"

namespace UIKit {

class KX_EXPORT ToolbarPushButton : public ButtonCtrl
{
public:
    ToolbarPushButton(wxWindow* parent, int id, const wxRect& bounds);
    ~ToolbarPushButton() override;

    void DrawCustom(wxDC& dc) override;
    void OnLeftDown(wxMouseEvent& event) override;
    void OnLeftUp(wxMouseEvent& event) override;
    void OnPushButton(wxCommandEvent& event);
    void OnRaiseButton(wxCommandEvent& event);

    bool IsPushed() const { return m_bPushed; }

    static constexpr int c_nMainToolbarId = 8001;

protected:
    void Repaint();

    bool m_bPushed;

private:
    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
