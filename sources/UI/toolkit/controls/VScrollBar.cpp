// The scroll bar: content size to track scale, thumb placement, the
// position sent to the scrolled control, and the mouse (drag of the thumb,
// click beside it). GUI thread.
#include "UI/toolkit/controls/VScrollBar.h"

#include "UI/toolkit/factory/PanelCtrlDescriptor.h"

#include <cmath>

namespace UIKit {

wxBEGIN_EVENT_TABLE(VScrollBar, PanelCtrl)
    EVT_LEFT_DOWN(VScrollBar::OnLeftClick)
    EVT_LEFT_UP(VScrollBar::OnLeftRelease)
    EVT_MOTION(VScrollBar::OnMotion)
    EVT_MOUSE_CAPTURE_LOST(VScrollBar::OnCaptureLost)
wxEND_EVENT_TABLE()

VScrollBar::VScrollBar(wxWindow* parent, int id, const wxRect& bounds)
    : PanelCtrl(parent, id, bounds, wxBORDER_NONE), m_uLineStep(0), m_uItemCount(0), m_uPage(0), m_uTotal(0),
      m_dScale(0.0),
      m_dThumbPosition(0.0), m_nDragStartPosition(0), m_nDragStartY(0), m_bDragging(false)
{
}

VScrollBar::~VScrollBar()
{
    if (HasCapture())
        ReleaseMouse();
}

bool VScrollBar::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    PanelCtrl::LoadDescriptor(descriptor);
    Toolkit::smart_ptr<VScrollBarDescriptor> bar = descriptor.DynamicCast<VScrollBarDescriptor>();
    if (bar && bar->m_pThumb) {
        m_pThumbImage = ImageCtrlPtr(new ImageCtrl(bar->m_pThumb, bar->m_bounds.GetSize()));
        m_ThumbImageSize = m_ThumbWanted = bar->m_bounds.GetSize();
    }
    SetTrack();
    return true;
}

void VScrollBar::SetTrack()
{
    const int width = m_pDescriptor ? m_pDescriptor->m_bounds.width : GetSize().x;
    m_Track = wxRect(0, 0, width, GetSize().y);
}

void VScrollBar::OnSize(wxSizeEvent& event)
{
    PanelCtrl::OnSize(event);
    SetTrack();
}

void VScrollBar::DrawCustom(wxDC& dc)
{
    PanelCtrl::DrawCustom(dc);
    if (!m_pThumbImage)
        return;
    if (m_ThumbWanted != m_ThumbImageSize) {
        m_pThumbImage->Resize(m_ThumbWanted);
        m_ThumbImageSize = m_ThumbWanted;
    }
    m_pThumbImage->Draw(dc, wxPoint(0, static_cast<int>(m_dThumbPosition)));
}

bool VScrollBar::HasScale() const
{
    return m_dScale > 0.0 && std::isfinite(m_dScale);
}

void VScrollBar::SetScroll(unsigned int total, unsigned int count, unsigned int page)
{
    if (m_uLineStep == 0 && count != 0)
        m_uLineStep = total / count;
    m_uItemCount = count;
    m_uPage = page;
    m_uTotal = total;
    // A track without height gives no scale: nothing to place or send.
    m_dScale = m_Track.height > 0 ? static_cast<double>(total) / m_Track.height : 0.0;
    if (!HasScale())
        return;
    const int thumbHeight = static_cast<int>(page / m_dScale);
    m_Thumb = wxRect(m_Track.x, static_cast<int>(m_dThumbPosition), m_Track.width, thumbHeight);
    m_ThumbWanted = wxSize(m_Track.width, thumbHeight);
    if (m_dThumbPosition + thumbHeight > GetSize().y)
        SetPos(GetSize().y - thumbHeight);
    RefreshUpdate(false);
}

void VScrollBar::SetPos(double position)
{
    if (position < 0.0)
        position = 0.0;
    if (position == m_dThumbPosition)
        return;
    m_dThumbPosition = position;
    AdjustThumbPosition();
    if (HasScale())
        SendScrollChange(ContentPosition());
}

// The thumb's height is truncated (to 0 for long content), so its lowest
// place would map past the last page and show the content's end above an
// empty area: no position goes beyond the last page.
int VScrollBar::ContentPosition() const
{
    const double position = m_dThumbPosition * m_dScale;
    const double lastPage = m_uTotal > m_uPage ? static_cast<double>(m_uTotal - m_uPage) : 0.0;
    return static_cast<int>(position < lastPage ? position : lastPage);
}

// Top first, then bottom: a thumb taller than the track keeps its top at
// the track's.
void VScrollBar::AdjustThumbPosition()
{
    const double top = m_Track.y;
    const double bottom = static_cast<double>(m_Track.y) + m_Track.height - m_Thumb.height;
    if (m_dThumbPosition < top)
        m_dThumbPosition = top;
    else if (m_dThumbPosition > bottom)
        m_dThumbPosition = bottom > top ? bottom : top;
    m_Thumb.y = static_cast<int>(m_dThumbPosition);
    RefreshUpdate(false);
}

void VScrollBar::SendScrollChange(int contentPosition)
{
    wxScrollEvent event(wxEVT_SCROLL_CHANGED, GetId(), contentPosition, 0);
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

void VScrollBar::OnUp()
{
    if (HasScale())
        SetPos(m_dThumbPosition - m_uLineStep / m_dScale);
}

void VScrollBar::OnDown()
{
    if (HasScale())
        SetPos(m_dThumbPosition + m_uLineStep / m_dScale);
}

void VScrollBar::SetVScrollBarToBottom()
{
    SetPos(GetSize().y + 1);
}

void VScrollBar::OnLeftClick(wxMouseEvent& event)
{
    const int y = event.GetY();
    if (m_Thumb.Contains(event.GetPosition()) && !HasCapture()) {
        m_nDragStartPosition = static_cast<int>(m_dThumbPosition);
        m_nDragStartY = y;
        m_bDragging = true;
        CaptureMouse();
        return;
    }
    m_dThumbPosition = y - m_Thumb.height / 2;
    AdjustThumbPosition();
    if (HasScale())
        SendScrollChange(ContentPosition());
    // Moving on with the button held drags from where the thumb landed.
    m_nDragStartPosition = static_cast<int>(m_dThumbPosition);
    m_nDragStartY = y;
    m_bDragging = true;
}

void VScrollBar::OnMotion(wxMouseEvent& event)
{
    if (!event.Dragging() || !event.LeftIsDown() || !m_bDragging)
        return;
    SetPos(m_nDragStartPosition + event.GetY() - m_nDragStartY);
}

void VScrollBar::OnLeftRelease(wxMouseEvent& event)
{
    EndDrag();
}

void VScrollBar::OnCaptureLost(wxMouseCaptureLostEvent& event)
{
    // The capture is gone already (another window took it): only the drag
    // ends.
    m_bDragging = false;
}

void VScrollBar::EndDrag()
{
    m_bDragging = false;
    if (HasCapture())
        ReleaseMouse();
}

} // namespace UIKit
