// UIKit::SkinnedControl: how every skinned control paints. The window is
// never erased by the system; a paint copies the part of the parent's
// picture under the control (or fills an opaque background colour), lays a
// translucent background colour over it, then draws the control's own skin
// (DrawCustom). Each control keeps a cached bitmap of its own rendering
// (background and skin, without its children) that its children copy
// from; it is built on the first demand after an invalidation, so the
// caches of a branch fill lazily from the top and ancestors are never
// repainted to produce a child's background.
//
// GUI thread only. Client device contexts measure; they draw only in
// PaintNow. Every other drawing happens in the paint handler or into the
// cache.
#pragma once

#include "UI/toolkit/controls/Control.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/region.h>

namespace UIKit {

class KX_EXPORT SkinnedControl : public Control
{
public:
    SkinnedControl(wxWindow* parent, int id, const wxRect& rect, long style);
    virtual ~SkinnedControl();

    void RefreshUpdate(bool invalidate) override;

    // Lays the translucent colour over what `dc` holds; the colour layer is
    // cached per colour and size.
    virtual void DrawCachedBackgroundColor(wxDC& dc, const wxColour& colour);
    // Renders background and skin into the cached bitmap at the current
    // size.
    virtual void CreateCustomBitmap();
    // Drops the cache of this control and of every skinned descendant.
    virtual void InvalidateCustomBitmapRecusive();
    // Draws the skin; the context's origin is the control's top-left
    // corner.
    virtual void DrawCustom(wxDC& dc) = 0;
    virtual void OnPaint(wxPaintEvent& event);
    virtual void OnEraseBackground(wxEraseEvent& event) {}
    // Draws the control at once, through a client context, for a change
    // of its own look alone (a blink tick): the toolkit's paint cycle would
    // cost a round trip to the X server and a paint of every window under
    // the control. Nothing is drawn while it is not on screen: its next
    // paint shows the look it has then. Off X11, a plain repaint.
    void PaintNow();

    // For a child: copies the area `rect` (in this control's coordinates)
    // of the cached rendering onto `dc` at (0, 0), building the cache first
    // when it is not valid.
    void DrawBitmap(wxDC& dc, const wxRect& rect);

    // True when the shown skinned children of `window` cover all of
    // `update` (its client coordinates): each paints its whole rectangle
    // over what the window would draw there, so a window repainted only
    // because a child's rectangle was (a blink) has nothing of its own to
    // draw.
    static bool PaintedOverByChildren(const wxWindow& window, const wxRegion& update);

    bool IsCustomBitmapValid() const { return m_bCustomBitmapValid; }
    // How often the cache was rendered and the colour layer built; for
    // tests and benchmarks.
    unsigned int GetCustomBitmapBuilds() const { return m_uCustomBitmapBuilds; }
    unsigned int GetColorLayerBuilds() const { return m_uColorLayerBuilds; }

protected:
    // The painting steps shared by the paint handler and the cache.
    void PaintTo(wxDC& dc);
    // Frame `frame` of a strip of control-wide frames, with its mask and
    // alpha, at (0, 0); nothing when the frame lies outside the strip.
    void DrawStripFrame(wxDC& dc, const wxBitmap& strip, long long frame);

private:
    void PaintBackground(wxDC& dc);
    // PaintNow's drawing, once the caches are invalid: this control, then
    // its shown skinned children.
    void DrawTreeNow();

    wxBitmap m_customBitmap;
    bool m_bCustomBitmapValid;
    wxBitmap m_colorLayer;
    wxColour m_colorLayerColour;
    unsigned int m_uCustomBitmapBuilds;
    unsigned int m_uColorLayerBuilds;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
