#include "UI/toolkit/controls/Control.h"

#include "UI/toolkit/factory/CtrlFactory.h"
#include "toolkit/core/Instance.h"

#include <wx/sysopt.h>
#include <wx/utils.h>

#include <vector>

namespace UIKit {

namespace {

// Every window asks the system options for its default variant when it is
// made, and an option never set is looked for in the environment each
// time (two lookups, conversions): it is set once to what the environment
// gives, so the hundreds of rows of a list find it at once. Called in the
// base's arguments, before the first window is made.
wxWindow* WithVariantKnown(wxWindow* parent)
{
    static const bool known = [] {
        if (!wxSystemOptions::HasOption(wxWINDOW_DEFAULT_VARIANT))
            wxSystemOptions::SetOption(wxWINDOW_DEFAULT_VARIANT, wxString());
        return true;
    }();
    (void)known;
    return parent;
}

} // namespace

wxBEGIN_EVENT_TABLE(Control, wxWindow)
    EVT_ENTER_WINDOW(Control::OnEnterWindow)
    EVT_LEAVE_WINDOW(Control::OnLeaveWindow)
    EVT_SIZE(Control::OnSize)
    EVT_SET_FOCUS(Control::OnSetFocus)
    EVT_KILL_FOCUS(Control::OnKillFocus)
    EVT_WINDOW_CREATE(Control::OnWindowCreate)
wxEND_EVENT_TABLE()

Control::Control(wxWindow* parent, int id, const wxRect& rect, long style)
    : wxWindow(WithVariantKnown(parent), id, rect.GetPosition(), rect.GetSize(), style, wxEmptyString),
      m_bLoaded(false), m_bInside(false), m_bSelected(false), m_bFocused(false), m_bDeferChildren(false),
      m_bChildrenPending(false)
{
    Raise();
}

Control::~Control() {}

bool Control::Enable(bool enable)
{
    if (IsEnabled() == enable)
        return false;
    const bool changed = wxWindow::Enable(enable);
    // While disabled the control got no crossing events: where the pointer
    // went meanwhile is asked of the window system (two round trips to the
    // X server), unless the control is not on screen.
    if (enable && IsShownOnScreen())
        TakePointerAt(ScreenToClient(wxGetMousePosition()), true);
    else if (enable)
        ForgetPointer();
    RefreshUpdate(true);
    return changed;
}

void Control::ForgetPointer()
{
    TakePointerAt(wxPoint(), false);
}

void Control::TakePointerAt(const wxPoint& at, bool shown)
{
    const bool inside = shown && GetClientRect().Contains(at);
    if (inside != m_bInside) {
        m_bInside = inside;
        RefreshUpdate(true);
    }
    // Positions of the children, not their screen places: no round trip
    // to the X server per child.
    const wxWindowList children = GetChildren();
    for (wxWindowList::const_iterator it = children.begin(); it != children.end(); ++it)
        if (Control* child = dynamic_cast<Control*>(*it))
            child->TakePointerAt(at - child->GetPosition(), inside && child->IsShown());
}

bool Control::IsChildrenInside()
{
    // A copy: a child's answer must not depend on the list staying put.
    const wxWindowList children = GetChildren();
    for (wxWindowList::const_iterator it = children.begin(); it != children.end(); ++it) {
        Control* child = dynamic_cast<Control*>(*it);
        if (child && (child->IsInside() || child->IsChildrenInside()))
            return true;
    }
    return false;
}

Drawing::ContentAlignment Control::PositionToParent() const
{
    if (m_pDescriptor.IsNull())
        return Drawing::ContentAlignment(Drawing::ContentAlignment::MiddleRight);
    return m_pDescriptor->m_parentPosition;
}

bool Control::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    m_pDescriptor = descriptor;
    if (descriptor.IsNull())
        return true;
    m_bChildrenPending = true;
    if (!m_bDeferChildren)
        MakeChildren();
    SetName(wxString(descriptor->m_name.c_str()));
    if (descriptor->m_backColor.IsOk())
        m_backgroundColor = descriptor->m_backColor;
    m_bLoaded = true;
    Enable(descriptor->m_enable);
    return true;
}

bool Control::MakeChildren()
{
    if (!m_bChildrenPending)
        return false;
    m_bChildrenPending = false;
    if (Toolkit::smart_ptr<CtrlFactory> factory = Toolkit::Instance<CtrlFactory>()) {
        std::vector<Control*> children;
        const CtrlDescriptorList descriptors = m_pDescriptor->m_controls;
        factory->CreateControls(children, descriptors, this, -1);
    }
    return true;
}

void Control::Select(bool selected)
{
    if (m_bSelected == selected)
        return;
    m_bSelected = selected;
    RefreshUpdate(true);
}

void Control::SetControlLabel(const TString<wchar_t>& label)
{
    if (m_strLabel == label)
        return;
    m_strLabel = label;
    RefreshUpdate(true);
}

int Control::GetWidth() const
{
    int width = 0, height = 0;
    DoGetSize(&width, &height);
    return width;
}

int Control::GetHeight() const
{
    int width = 0, height = 0;
    DoGetSize(&width, &height);
    return height;
}

void Control::SetWidth(unsigned int width)
{
    DoSetSize(-1, -1, static_cast<int>(width), GetHeight(), 0);
}

void Control::SetHeight(unsigned int height)
{
    DoSetSize(-1, -1, GetWidth(), static_cast<int>(height), 0);
}

void Control::SetControlSize(int x, int y, int width, int height)
{
    DoSetSize(x, y, width, height, wxSIZE_AUTO);
}

void Control::SetControlSize(int width, int height)
{
    SetControlSize(-1, -1, width, height);
}

void Control::SetControlSize(const wxSize& size)
{
    SetControlSize(-1, -1, size.x, size.y);
}

void Control::OnEnterWindow(wxMouseEvent& event)
{
    if (!m_bInside) {
        m_bInside = true;
        RefreshUpdate(true);
    }
    // The whole chain of control ancestors counts the pointer as inside.
    if (Control* parent = dynamic_cast<Control*>(GetParent()))
        parent->OnEnterWindow(event);
}

void Control::OnLeaveWindow(wxMouseEvent& event)
{
    if (m_bInside) {
        m_bInside = false;
        RefreshUpdate(true);
    }
    if (Control* parent = dynamic_cast<Control*>(GetParent()))
        parent->OnLeaveWindow(event);
}

void Control::OnSize(wxSizeEvent& event)
{
    RefreshUpdate(true);
}

void Control::OnSetFocus(wxFocusEvent& event)
{
    m_bFocused = true;
    RefreshUpdate(true);
}

void Control::OnKillFocus(wxFocusEvent& event)
{
    m_bFocused = false;
    RefreshUpdate(true);
}

void Control::ResetBackgroundColor()
{
    if (!m_pDescriptor.IsNull() && m_pDescriptor->m_backColor.IsOk())
        m_backgroundColor = m_pDescriptor->m_backColor;
    else
        m_backgroundColor = wxColour(255, 255, 255, 0);
    RefreshUpdate(true);
}

void Control::SetBackgroundColor(const wxColour& colour)
{
    m_backgroundColor = colour;
    RefreshUpdate(true);
}

} // namespace UIKit
