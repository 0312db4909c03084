// UIKit::VScrollBar: the skinned vertical scroll bar: a track (the
// descriptor's width, the window's height) with a thumb image that the user
// drags or clicks beside. The scrolled control pushes its content size
// with SetScroll; the bar turns thumb positions into content positions and
// reports them with wxEVT_SCROLL_CHANGED, processed at once so it rises to
// the scrolled control (a list, through its scroll area).
//
// Units: track and thumb in pixels of the bar's window; content positions
// in pixels of the scrolled content; scale = content pixels per track
// pixel. Until SetScroll has given a scale, and while the track has no
// height, no position is sent; no position goes past the last page.
//
// GUI thread only; a child window owned by its parent. The drag captures
// the mouse and ends on button up or on capture loss.
#pragma once

#include "UI/toolkit/appearance/ImageCtrl.h"
#include "UI/toolkit/controls/PanelCtrl.h"
#include "toolkit/core/Export.h"

namespace UIKit {

class KX_EXPORT VScrollBar : public PanelCtrl
{
public:
    VScrollBar(wxWindow* parent, int id, const wxRect& bounds);
    ~VScrollBar() override;

    // The panel's loading, the thumb image from a scroll bar description
    // (none from another), the track at the descriptor's width. True.
    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;
    void OnSize(wxSizeEvent& event) override;
    void DrawCustom(wxDC& dc) override;

    virtual void OnLeftClick(wxMouseEvent& event);
    virtual void OnLeftRelease(wxMouseEvent& event);
    virtual void OnMotion(wxMouseEvent& event);

    // `total` content pixels of which `page` show, in `count` items. The
    // first call fixes the line step (total / count).
    void SetScroll(unsigned int total, unsigned int count, unsigned int page);
    // Moves the thumb's top to `position` (track pixels, clamped) and sends
    // the content position when it moved.
    void SetPos(double position);
    void AdjustThumbPosition();
    void SendScrollChange(int contentPosition);
    // One line step of content up or down.
    void OnUp();
    void OnDown();
    // The last page of the content.
    void SetVScrollBarToBottom();

    const wxRect& GetTrack() const { return m_Track; }
    const wxRect& GetThumb() const { return m_Thumb; }
    double GetThumbPosition() const { return m_dThumbPosition; }
    double GetScale() const { return m_dScale; }
    unsigned int GetLineStep() const { return m_uLineStep; }
    bool IsDragging() const { return m_bDragging; }

private:
    void SetTrack();
    // True when positions can be turned into content positions.
    bool HasScale() const;
    // The thumb's place as a content position, at most the last page's.
    int ContentPosition() const;
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void EndDrag();

    ImageCtrlPtr m_pThumbImage;
    // The thumb's image is scaled when painted: a list gives a new content
    // height for each row it adds, and only the painted one counts.
    wxSize m_ThumbImageSize;
    wxSize m_ThumbWanted;
    wxRect m_Track;
    wxRect m_Thumb;
    unsigned int m_uLineStep;
    unsigned int m_uItemCount;
    unsigned int m_uPage;
    // The content height last given to SetScroll.
    unsigned int m_uTotal;
    double m_dScale;
    double m_dThumbPosition;
    int m_nDragStartPosition;
    int m_nDragStartY;
    bool m_bDragging;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
