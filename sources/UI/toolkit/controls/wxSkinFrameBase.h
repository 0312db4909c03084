// UIKit::wxSkinFrameBase: a top-level frame without a system look of its
// own. Its outline can be cut to a skin's visible pixels (X11 shapes), it
// is dragged with the left button anywhere on its surface when movable, and
// the buttons with ids c_nCloseId and c_nMinimizeId close or minimise it.
// The window manager is allowed to minimise, maximise and close it as its
// style says, also when it has no decorations.
//
// GUI thread only. The drag holds the mouse capture from the press to the
// release; a lost capture ends it.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/region.h>

namespace UIKit {

class KX_EXPORT wxSkinFrameBase : public wxFrame
{
public:
    // Two-step creation (wxWidgets' class information).
    wxSkinFrameBase();
    wxSkinFrameBase(wxWindow* parent, const TString<wchar_t>& title, int id, wxRect rect, long style);
    virtual ~wxSkinFrameBase();

    // The close request handlers may veto (id c_nCloseId).
    virtual void OnCloseFrame(wxCommandEvent& event);
    // Lets the default close processing go on; subclasses override.
    virtual void OnClose(wxCloseEvent& event);

    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnMinimizeFrame(wxCommandEvent& event);
    // The bitmap's unmasked pixels become the window.
    void SetWindowShape(const wxBitmap& bitmap);
    // The region becomes the window.
    void SetWindowShape(const wxRegion& region);
    // The pixels of the image whose colour is not (red, green, blue), as
    // wxRegion makes them from a bitmap masked with that colour, read
    // straight from the image's data.
    static wxRegion OpaqueRegion(const wxImage& image, unsigned char red, unsigned char green, unsigned char blue);
    void SetMovable(bool movable) { m_bMovable = movable; }
    bool IsMovable() const { return m_bMovable; }
    void SetStartReduced(bool reduced) { m_bStartReduced = reduced; }
    bool IsStartReduced() const { return m_bStartReduced; }

    // The window-manager functions the style allows (GDK_FUNC_* bits).
    static int WindowManagerFunctions(long style);
    // The icon file for an executable name, below the install prefix.
    static TString<wchar_t> IconPath(const TString<wchar_t>& executableName);

    static constexpr int c_nCloseId = 5201;
    static constexpr int c_nMinimizeId = 5205;

private:
    void AllowWindowManagerFunctions();
    void OnRealized(wxWindowCreateEvent& event);
    void SetIconFromFile();

    bool m_bStartReduced;
    bool m_bMovable;
    int m_nDragX;
    int m_nDragY;

    wxDECLARE_DYNAMIC_CLASS(wxSkinFrameBase);
    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
