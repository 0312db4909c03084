// UIKit::FrameCtrl: a skinned frame loaded from a frame descriptor: its
// background image paints it and gives its shape (magenta, 255 0 255, lies
// outside), its child controls come from the descriptor, its size from the
// descriptor's bounds, centred on the screen, with the descriptor's size
// limits. Skinned controls placed directly on it copy their background
// from it (DrawBitmap). It shows itself only when its owner calls Show.
//
// The background image is the frame's own (not from the image cache) and
// follows its size. GUI thread only; the two cursor operations may be
// called from any thread and act only on the GUI thread.
#pragma once

#include "UI/toolkit/appearance/ImageCtrl.h"
#include "UI/toolkit/controls/wxSkinFrameBase.h"
#include "UI/toolkit/factory/BaseCtrlDescriptor.h"

#include <wx/dc.h>

namespace UIKit {

class KX_EXPORT FrameCtrl : public wxSkinFrameBase
{
public:
    FrameCtrl(wxWindow* parent, const TString<wchar_t>& title, int id, const wxRect& rect, long style);
    virtual ~FrameCtrl();

    bool Show(bool show = true) override;

    // Background, children, movable flag, size from the bounds, centring,
    // size limits (a non-positive side means none). Always true.
    virtual bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor);
    virtual void DrawCustom(wxDC& dc) {}
    virtual void OnPaint(wxPaintEvent& event);
    virtual void OnEraseBackground(wxEraseEvent& event) {}
    // Shape recomputed for the new size, then a repaint.
    virtual void OnSize(wxSizeEvent& event);

    // Resizes the background to the client size and cuts the window to it.
    // True in every case.
    bool CreateShape();
    // Copies the area `rect` of the background's rendering onto `dc` at
    // (0, 0); nothing without a background.
    void DrawBitmap(wxDC& dc, const wxRect& rect);
    void OnWindowCreate(wxWindowCreateEvent& event);

    BaseCtrlDescriptorPtr GetDescriptor() const { return m_pDescriptor; }
    ImageCtrlPtr GetBackgroundImage() const { return m_pBackground; }

    // The application-wide busy cursor and back; only on the GUI thread.
    static void SetWaitCursor();
    static void RestorePreviousCursor();
    // A size limit as the window takes it: non-positive sides mean no
    // limit (wxDefaultCoord).
    static wxSize SizeLimit(const wxSize& written);

protected:
    ImageCtrlPtr m_pBackground;
    BaseCtrlDescriptorPtr m_pDescriptor;

private:
    // The shape from the background's current rendering.
    void ApplyShape();

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
