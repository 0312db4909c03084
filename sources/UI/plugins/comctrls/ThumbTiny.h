// UICommonCtrls::ThumbTiny: the plug-in's button in the dashboard's main
// toolbar. It acts on the press (the release does nothing): pushes itself
// in the toolbar and sends its click to its parent; it stays drawn pressed
// while the toolbar has it pushed. Only its images are drawn, no label.
// GUI thread; a child window owned by the toolbar.
#pragma once

#include "UI/toolkit/ButtonCtrl.h"
#include "UI/toolkit/factory/ControlGenerator.h"

namespace UICommonCtrls {

class ThumbTiny : public UIKit::ButtonCtrl
{
public:
    ThumbTiny(wxWindow* parent, int id, const wxRect& bounds);
    ~ThumbTiny() override;

    void DrawCustom(wxDC& dc) override;
    void OnLeftDown(wxMouseEvent& event) override;
    void OnLeftUp(wxMouseEvent& event) override;
    void OnPushButton(wxCommandEvent& event);
    void OnRaiseButton(wxCommandEvent& event);

    bool IsPushed() const { return m_bPushed; }

    static constexpr int c_nMainToolbarId = 8001;

private:
    void Repaint();

    bool m_bPushed;

    wxDECLARE_EVENT_TABLE();
};

class ThumbTinyGenerator : public UIKit::ControlGenerator<UIKit::ButtonCtrlDescriptor, ThumbTiny>
{
};

} // namespace UICommonCtrls
