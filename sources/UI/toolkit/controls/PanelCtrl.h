// UIKit::PanelCtrl: the skinned container nearly every control is built on
// (screens, buttons, texts, lists, pickers, toolbars). Paints one of three
// skins by state (disabled, selected, normal), taken from the appearance's
// image cache at its current size, and turns keys into command events that
// travel up to the screen handling them: Enter, Tab, Escape, any other key
// down, key up and the help hot key. Children sit at their descriptors'
// bounds; the panel does not lay them out.
//
// Command events are posted to the panel itself (AddPendingEvent), so they
// run after the current handler and then propagate to the parents. GUI
// thread only.
#pragma once

#include "UI/toolkit/appearance/ImageCtrl.h"
#include "UI/toolkit/controls/SkinnedControl.h"

#include <wx/cursor.h>

namespace UIKit {

class KX_EXPORT PanelCtrl : public SkinnedControl
{
public:
    PanelCtrl(wxWindow* parent, int id, const wxRect& rect, long style);
    virtual ~PanelCtrl();

    // The base loading, then the three skins at the bounds' size.
    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;
    // Skins rebuilt at the new size before the repaint.
    void OnSize(wxSizeEvent& event) override;
    void DrawCustom(wxDC& dc) override;

    // Wheel events go to the parent: a scrolling container above the
    // panel scrolls over its content.
    virtual void OnMouseWheel(wxMouseEvent& event);
    virtual void OnKeyDown(wxKeyEvent& event);
    virtual void OnKeyUp(wxKeyEvent& event);

    // This window's own cursor (the frame's versions act on the whole
    // application).
    void SetHandCursor();
    void SetWaitCursor();
    void RestorePreviousCursor();

    // The modifier offset of a hot-key code: 308 for Ctrl, 306 for Shift.
    static int HotkeyModifierOffset(bool control, bool shift);

    static const wxEventType EVT_KEYPRESSED_ENTER;
    static const wxEventType EVT_KEYDOWN;
    static const wxEventType EVT_KEYUP;
    static const wxEventType EVT_KEYPRESSED_TAB;
    static const wxEventType EVT_KEYPRESSED_ESC;
    static const wxEventType EVT_SHORTKEY_HELP;

protected:
    // Rebuilds the three skins at `size` through the image cache.
    void BuildImages(const wxSize& size);

    ImageCtrlPtr m_pBackground;
    ImageCtrlPtr m_pDisabled;
    ImageCtrlPtr m_pSelected;
    bool m_bControlDown;
    bool m_bShiftDown;

private:
    // Whether the hot-key manager knows `code` as the help key; no manager
    // means no hot key.
    static bool IsHelpHotkey(int code);
    void Post(wxEventType type, int id, int integer, long extra);

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
