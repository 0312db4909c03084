/*
 * Paints a control and keeps a picture of it for its children to copy. The paint handler, the
 * immediate drawing and the cache build all run through PaintTo: background first, then the
 * derived class's DrawCustom. A background that is not opaque asks the skinned parent's
 * DrawBitmap, which may have to build the parent's picture, so one paint can climb several levels
 * before it draws. The link between levels is m_bCustomBitmapValid: a change of look must clear it
 * before repainting, or the children go on copying the old picture.
 */
#include "UI/toolkit/controls/SkinnedControl.h"

#include "UI/toolkit/controls/FrameCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>

namespace UIKit {

wxBEGIN_EVENT_TABLE(SkinnedControl, Control)
    EVT_PAINT(SkinnedControl::OnPaint)
    EVT_ERASE_BACKGROUND(SkinnedControl::OnEraseBackground)
wxEND_EVENT_TABLE()

SkinnedControl::SkinnedControl(wxWindow* parent, int id, const wxRect& rect, long style)
    : Control(parent, id, rect, style), m_bCustomBitmapValid(false), m_uCustomBitmapBuilds(0), m_uColorLayerBuilds(0)
{
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
}

SkinnedControl::~SkinnedControl() {}

void SkinnedControl::RefreshUpdate(bool invalidate)
{
    // Without invalidation the children keep copying the present picture, so false suits only a
    // change that leaves that picture as it is.
    if (invalidate)
        InvalidateCustomBitmapRecusive();
    Refresh(true, nullptr);
}

void SkinnedControl::InvalidateCustomBitmapRecusive()
{
    m_bCustomBitmapValid = false;
    const wxWindowList& children = GetChildren();
    // The walk follows the links along which PaintBackground copies, from skinned parent to
    // skinned child, and ends at a child of another kind.
    for (wxWindowList::const_iterator it = children.begin(); it != children.end(); ++it)
        if (SkinnedControl* child = dynamic_cast<SkinnedControl*>(*it))
            child->InvalidateCustomBitmapRecusive();
}

void SkinnedControl::DrawBitmap(wxDC& dc, const wxRect& rect)
{
    if (!m_bCustomBitmapValid) {
        CreateCustomBitmap();
        // Set even when the build gave an empty bitmap, so a control without size is not rebuilt
        // for each child. Sizes are not compared here: a resize needs an invalidation.
        m_bCustomBitmapValid = true;
    }
    if (!m_customBitmap.IsOk() || m_customBitmap.GetWidth() <= 0 || m_customBitmap.GetHeight() <= 0)
        return;
    // A child may reach past this control's edges: only the part under it
    // that exists is copied, at its own place in the child.
    const wxRect area = rect.Intersect(wxRect(0, 0, m_customBitmap.GetWidth(), m_customBitmap.GetHeight()));
    if (area.IsEmpty())
        return;
    wxMemoryDC source(m_customBitmap);
    // With a 100x40 picture and `rect` at (-5, 10) sized 30x20, `area` is (0, 10) sized 25x20 and
    // lands at (5, 0) in the child.
    dc.Blit(area.x - rect.x, area.y - rect.y, area.width, area.height, &source, area.x, area.y, wxCOPY, false);
}

void SkinnedControl::CreateCustomBitmap()
{
    const wxSize size = GetSize();
    ++m_uCustomBitmapBuilds;
    if (size.x <= 0 || size.y <= 0) {
        m_customBitmap = wxBitmap();
        return;
    }
    m_customBitmap.Create(size.x, size.y, wxBITMAP_SCREEN_DEPTH);
    wxMemoryDC dc(m_customBitmap);
    PaintTo(dc);
}

void SkinnedControl::DrawStripFrame(wxDC& dc, const wxBitmap& strip, long long frame)
{
    const long long width = GetWidth();
    // At a width of 20, frame 3 covers columns 60 to 79 and needs a strip at least 80 wide. The
    // 64-bit product keeps an int-sized frame number from wrapping past the check below.
    const long long x = frame * width;
    if (!strip.IsOk() || width <= 0 || frame < 0 || x + width > strip.GetWidth())
        return;
    wxMemoryDC source;
    source.SelectObjectAsSource(strip);
    dc.Blit(0, 0, static_cast<int>(width), GetHeight(), &source, static_cast<int>(x), 0, wxCOPY, true);
}

void SkinnedControl::OnPaint(wxPaintEvent& event)
{
    // Made before the early return because a paint handler must create one: otherwise the area can
    // stay marked as unpainted and the event comes again.
    wxPaintDC dc(this);
    if (PaintedOverByChildren(*this, GetUpdateRegion()))
        return;
    PaintTo(dc);
}

void SkinnedControl::PaintNow()
{
    // Comes before the visibility test, so a hidden control also loses its old picture and its
    // next paint builds a new one.
    InvalidateCustomBitmapRecusive();
    if (!IsShownOnScreen())
        return;
    // Elsewhere than on X11 (Wayland) a window draws in its paint only.
    if (wxGetDisplayInfo().type != wxDisplayX11) {
        Refresh(true, nullptr);
        return;
    }
    DrawTreeNow();
}

void SkinnedControl::DrawTreeNow()
{
    {
        wxClientDC dc(this);
        if (dc.IsOk())
            PaintTo(dc);
    }
    // The children copied their background from the old look; their
    // caches went with this one's.
    const wxWindowList& children = GetChildren();
    // The first child that needs this control's picture rebuilds it through DrawBitmap and the
    // others reuse it. Hidden children are left out; their caches are already invalid.
    for (wxWindowList::const_iterator it = children.begin(); it != children.end(); ++it) {
        SkinnedControl* child = dynamic_cast<SkinnedControl*>(*it);
        if (child && child->IsShownOnScreen())
            child->DrawTreeNow();
    }
}

bool SkinnedControl::PaintedOverByChildren(const wxWindow& window, const wxRegion& update)
{
    if (update.IsEmpty())
        return false;
    wxRegion left(update);
    const wxWindowList& children = window.GetChildren();
    for (wxWindowList::const_iterator it = children.begin(); it != children.end(); ++it)
        if ((*it)->IsShown() && dynamic_cast<SkinnedControl*>(*it))
            left.Subtract((*it)->GetRect());
    return left.IsEmpty();
}

void SkinnedControl::PaintTo(wxDC& dc)
{
    PaintBackground(dc);
    DrawCustom(dc);
}

void SkinnedControl::PaintBackground(wxDC& dc)
{
    const wxColour colour = GetBackgroundColor();
    const bool set = colour.IsOk();
    if (set && colour.Alpha() == wxALPHA_OPAQUE) {
        const wxSize size = GetSize();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(0, 0, size.x, size.y);
        return;
    }
    if (wxWindow* parent = GetParent()) {
        // The position is relative to the parent, which is the coordinate system of the parent's
        // picture.
        const wxRect rect(GetPosition(), GetSize());
        if (SkinnedControl* skinned = dynamic_cast<SkinnedControl*>(parent))
            skinned->DrawBitmap(dc, rect);
        else if (FrameCtrl* frame = dynamic_cast<FrameCtrl*>(parent))
            frame->DrawBitmap(dc, rect);
    }
    if (set && colour.Alpha() != wxALPHA_TRANSPARENT)
        DrawCachedBackgroundColor(dc, colour);
}

void SkinnedControl::DrawCachedBackgroundColor(wxDC& dc, const wxColour& colour)
{
    // A layer that is not Ok is never reused, so a failed build is tried again at the next paint.
    const bool reusable = colour == m_colorLayerColour && m_colorLayer.IsOk() &&
                          m_colorLayer.GetWidth() == GetWidth() && m_colorLayer.GetHeight() == GetHeight();
    if (!reusable) {
        wxSize size(GetWidth(), GetHeight());
        wxColour layerColour = colour;
        Util::GetBitmapAlphaColor(m_colorLayer, layerColour, size);
        m_colorLayerColour = colour;
        ++m_uColorLayerBuilds;
    }
    if (m_colorLayer.IsOk())
        dc.DrawBitmap(m_colorLayer, 0, 0, true);
}

} // namespace UIKit
