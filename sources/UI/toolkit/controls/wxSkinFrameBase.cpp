#include "UI/toolkit/controls/wxSkinFrameBase.h"

#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/system/PathManager.h"

#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/region.h>

#include <gtk/gtk.h>

namespace UIKit {

wxIMPLEMENT_DYNAMIC_CLASS(wxSkinFrameBase, wxFrame);

wxBEGIN_EVENT_TABLE(wxSkinFrameBase, wxFrame)
    EVT_LEFT_DOWN(wxSkinFrameBase::OnLeftDown)
    EVT_LEFT_UP(wxSkinFrameBase::OnLeftUp)
    EVT_MOTION(wxSkinFrameBase::OnMouseMove)
    EVT_MOUSE_CAPTURE_LOST(wxSkinFrameBase::OnMouseCaptureLost)
    EVT_BUTTON(wxSkinFrameBase::c_nCloseId, wxSkinFrameBase::OnCloseFrame)
    EVT_CLOSE(wxSkinFrameBase::OnClose)
    EVT_BUTTON(wxSkinFrameBase::c_nMinimizeId, wxSkinFrameBase::OnMinimizeFrame)
wxEND_EVENT_TABLE()

wxSkinFrameBase::wxSkinFrameBase() : m_bStartReduced(false), m_bMovable(false), m_nDragX(0), m_nDragY(0) {}

wxSkinFrameBase::wxSkinFrameBase(wxWindow* parent, const TString<wchar_t>& title, int id, wxRect rect, long style)
    : wxFrame(parent, id, wxString(title.c_str()), rect.GetPosition(), rect.GetSize(), style, wxEmptyString),
      m_bStartReduced(false), m_bMovable(false), m_nDragX(0), m_nDragY(0)
{
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
    // The toolkit sets the window's functions when it realizes it; ours
    // follow, and a frame already realized gets them now.
    Bind(wxEVT_CREATE, &wxSkinFrameBase::OnRealized, this);
    AllowWindowManagerFunctions();
    SetIconFromFile();
}

wxSkinFrameBase::~wxSkinFrameBase() {}

int wxSkinFrameBase::WindowManagerFunctions(long style)
{
    int functions = GDK_FUNC_MOVE;
    if (style & wxMINIMIZE_BOX)
        functions |= GDK_FUNC_MINIMIZE;
    if (style & wxMAXIMIZE_BOX)
        functions |= GDK_FUNC_MAXIMIZE;
    if (style & wxCLOSE_BOX)
        functions |= GDK_FUNC_CLOSE;
    return functions;
}

void wxSkinFrameBase::AllowWindowManagerFunctions()
{
    // An undecorated frame gets no functions from the toolkit, so without
    // this the window manager would refuse to minimise or close it.
    GtkWidget* widget = static_cast<GtkWidget*>(GetHandle());
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (window)
        gdk_window_set_functions(window, static_cast<GdkWMFunction>(WindowManagerFunctions(GetWindowStyleFlag())));
}

void wxSkinFrameBase::OnRealized(wxWindowCreateEvent& event)
{
    if (event.GetWindow() == this)
        AllowWindowManagerFunctions();
    event.Skip();
}

TString<wchar_t> wxSkinFrameBase::IconPath(const TString<wchar_t>& executableName)
{
    return Toolkit::PathManager::GetInstallPrefix() + L"/share/icons/hicolor/48x48/apps/icon_" + executableName +
           L".png";
}

void wxSkinFrameBase::SetIconFromFile()
{
    Toolkit::smart_ptr<Toolkit::PathManager> paths = Toolkit::Instance<Toolkit::PathManager>();
    if (paths.IsNull())
        return;
    const wxString path(IconPath(paths->m_strExecutableName).c_str());
    // A missing icon leaves the frame without one, silently.
    if (!wxFileName::FileExists(path))
        return;
    wxIcon icon;
    if (icon.LoadFile(path, wxBITMAP_TYPE_PNG))
        SetIcon(icon);
}

void wxSkinFrameBase::SetWindowShape(const wxBitmap& bitmap)
{
    if (bitmap.IsOk())
        SetWindowShape(wxRegion(bitmap));
}

void wxSkinFrameBase::SetWindowShape(const wxRegion& region)
{
    // Shapes need the X11 backend of the toolkit; elsewhere the frame stays
    // rectangular, which is logged once.
    static bool told = false;
    if (!SetShape(region) && !told) {
        told = true;
        KX_LOG_WARNING("The window system cannot shape the skinned frames");
    }
}

wxRegion wxSkinFrameBase::OpaqueRegion(const wxImage& image, unsigned char red, unsigned char green,
                                       unsigned char blue)
{
    // wxRegion's own way from a masked bitmap copies the picture twice and
    // reads it a pixel at a time through accessors: a few milliseconds for
    // the dashboard's frame, at every size change. The same runs, one
    // rectangle per run of kept pixels in a row, from the data itself.
    wxRegion region;
    if (!image.IsOk())
        return region;
    const int width = image.GetWidth(), height = image.GetHeight();
    const unsigned char* data = image.GetData();
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + static_cast<size_t>(y) * width * 3;
        int x = 0;
        while (x < width) {
            while (x < width && row[3 * x] == red && row[3 * x + 1] == green && row[3 * x + 2] == blue)
                ++x;
            const int start = x;
            while (x < width && !(row[3 * x] == red && row[3 * x + 1] == green && row[3 * x + 2] == blue))
                ++x;
            if (x > start)
                region.Union(start, y, x - start, 1);
        }
    }
    return region;
}

void wxSkinFrameBase::OnCloseFrame(wxCommandEvent& event)
{
    Close(false);
}

void wxSkinFrameBase::OnClose(wxCloseEvent& event)
{
    event.Skip();
}

void wxSkinFrameBase::OnMinimizeFrame(wxCommandEvent& event)
{
    Iconize(true);
}

void wxSkinFrameBase::OnLeftDown(wxMouseEvent& event)
{
    if (!m_bMovable)
        return;
    if (!HasCapture())
        CaptureMouse();
    const wxPoint screen = ClientToScreen(event.GetPosition());
    const wxPoint origin = GetPosition();
    m_nDragX = screen.x - origin.x;
    m_nDragY = screen.y - origin.y;
}

void wxSkinFrameBase::OnMouseMove(wxMouseEvent& event)
{
    if (!HasCapture() || !event.Dragging() || !event.LeftIsDown())
        return;
    const wxPoint screen = ClientToScreen(event.GetPosition());
    Move(screen.x - m_nDragX, screen.y - m_nDragY);
}

void wxSkinFrameBase::OnLeftUp(wxMouseEvent& event)
{
    if (HasCapture())
        ReleaseMouse();
}

void wxSkinFrameBase::OnMouseCaptureLost(wxMouseCaptureLostEvent& event)
{
    // The capture is already gone (another window took it): the drag just
    // ends; there is nothing to release.
}

} // namespace UIKit
