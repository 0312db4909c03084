#include "UI/toolkit/controls/FrameCtrl.h"

#include "UI/toolkit/controls/Control.h"
#include "UI/toolkit/controls/SkinnedControl.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/Thread.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>

#include <vector>

namespace UIKit {

wxBEGIN_EVENT_TABLE(FrameCtrl, wxSkinFrameBase)
    EVT_PAINT(FrameCtrl::OnPaint)
    EVT_ERASE_BACKGROUND(FrameCtrl::OnEraseBackground)
    EVT_SIZE(FrameCtrl::OnSize)
    EVT_WINDOW_CREATE(FrameCtrl::OnWindowCreate)
wxEND_EVENT_TABLE()

FrameCtrl::FrameCtrl(wxWindow* parent, const TString<wchar_t>& title, int id, const wxRect& rect, long style)
    : wxSkinFrameBase(parent, title, id, rect, style)
{
}

FrameCtrl::~FrameCtrl() {}

bool FrameCtrl::Show(bool show)
{
    return wxSkinFrameBase::Show(show);
}

wxSize FrameCtrl::SizeLimit(const wxSize& written)
{
    return wxSize(written.x > 0 ? written.x : wxDefaultCoord, written.y > 0 ? written.y : wxDefaultCoord);
}

bool FrameCtrl::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    m_pDescriptor = descriptor;
    if (descriptor.IsNull())
        return true;
    const wxSize bounds = descriptor->m_bounds.GetSize();
    if (Toolkit::smart_ptr<PanelCtrlDescriptor> panel = descriptor.DynamicCast<PanelCtrlDescriptor>())
        m_pBackground = ImageCtrlPtr(new ImageCtrl(panel->m_pBackground, bounds));
    if (Toolkit::smart_ptr<CtrlFactory> factory = Toolkit::Instance<CtrlFactory>()) {
        std::vector<Control*> children;
        factory->CreateControls(children, descriptor->m_controls, this, -1);
    }
    Toolkit::smart_ptr<FrameCtrlDescriptor> frame = descriptor.DynamicCast<FrameCtrlDescriptor>();
    SetMovable(frame.IsNull() ? true : frame->m_movable);
    SetSize(ClientToWindowSize(bounds));
    Centre(wxBOTH);
    // An absent limit reads as 0 x 0: only positive sides limit the frame.
    const wxSize minimum = SizeLimit(descriptor->m_minSize);
    if (minimum != wxDefaultSize)
        SetMinSize(minimum);
    const wxSize maximum = SizeLimit(descriptor->m_maxSize);
    if (maximum != wxDefaultSize)
        SetMaxSize(maximum);
    return true;
}

bool FrameCtrl::CreateShape()
{
    if (m_pBackground.IsNull())
        return true;
    m_pBackground->Resize(GetClientSize());
    ApplyShape();
    return true;
}

void FrameCtrl::ApplyShape()
{
    // The rendering, not the picture: a skin scaled as a whole keeps its
    // picture at the original size.
    const wxBitmap& rendered = m_pBackground->GetBitmap();
    if (!rendered.IsOk())
        return;
    // Magenta is the skins' transparent colour; alpha plays no part.
    SetWindowShape(OpaqueRegion(rendered.ConvertToImage(), 255, 0, 255));
}

void FrameCtrl::OnWindowCreate(wxWindowCreateEvent& event)
{
    if (event.GetWindow() == this && !m_pBackground.IsNull())
        ApplyShape();
    event.Skip();
}

void FrameCtrl::OnSize(wxSizeEvent& event)
{
    CreateShape();
    Refresh(true);
    Update();
}

void FrameCtrl::OnPaint(wxPaintEvent& event)
{
    wxPaintDC dc(this);
    // A child's repaint reaches the frame too (the toolkit draws every
    // window under the invalid area); its skinned children paint over it.
    if (SkinnedControl::PaintedOverByChildren(*this, GetUpdateRegion()))
        return;
    if (!m_pBackground.IsNull())
        m_pBackground->Draw(dc, wxPoint(0, 0));
    DrawCustom(dc);
}

void FrameCtrl::DrawBitmap(wxDC& dc, const wxRect& rect)
{
    if (m_pBackground.IsNull())
        return;
    const wxBitmap& rendered = m_pBackground->GetBitmap();
    if (!rendered.IsOk())
        return;
    const wxRect area = rect.Intersect(wxRect(0, 0, rendered.GetWidth(), rendered.GetHeight()));
    if (area.IsEmpty())
        return;
    wxMemoryDC source;
    source.SelectObjectAsSource(rendered);
    dc.Blit(area.x - rect.x, area.y - rect.y, area.width, area.height, &source, area.x, area.y, wxCOPY, false);
}

void FrameCtrl::SetWaitCursor()
{
    if (Toolkit::Thread::IsMainThread())
        wxSetCursor(*wxHOURGLASS_CURSOR);
}

void FrameCtrl::RestorePreviousCursor()
{
    if (Toolkit::Thread::IsMainThread())
        wxSetCursor(wxNullCursor);
}

} // namespace UIKit
