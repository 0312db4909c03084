// The window helpers of UIKit::Util: controls found below a window by id or
// by name, then shown, enabled, labelled or read in one call. A window that
// is found but is no control counts as not found. GUI thread; no state.
#include "UI/toolkit/controls/UIUtil.h"

#include "UI/toolkit/controls/Control.h"

namespace UIKit {

namespace {

// The null test matters: wxWidgets takes a null parent as a request to search all top-level
// windows, so an id could match in an unrelated frame. The cast gives null both for no match and
// for a match that is no Control.
Control* ById(wxWindow* parent, int id)
{
    if (!parent)
        return nullptr;
    return dynamic_cast<Control*>(wxWindow::FindWindowById(id, parent));
}

Control* ByName(wxWindow* parent, const TString<wchar_t>& name)
{
    return Util::FindControl<Control>(parent, name, true);
}

// Only direct children that are Controls follow; grandchildren and plain windows keep their own
// state. The result is that of the control itself, whatever the children return.
bool Show(Control* control, bool show, bool withChildren)
{
    const bool result = Util::DoShowWindow(control, show);
    if (control && withChildren) {
        const wxWindowList& children = control->GetChildren();
        for (wxWindowList::const_iterator it = children.begin(); it != children.end(); ++it)
            if (Control* child = dynamic_cast<Control*>(*it))
                Util::DoShowWindow(child, show);
    }
    return result;
}

} // namespace

bool Util::DoShowWindow(Control* control, bool show)
{
    return control ? control->Show(show) : false;
}

// Enable's own result is dropped, so true means that there was a control, even if its state did
// not change. Showing differs: it passes on what Show returns.
bool Util::DoEnableWindow(Control* control, bool enable)
{
    if (!control)
        return false;
    control->Enable(enable);
    return true;
}

bool Util::DoSetWindowLabel(Control* control, const TString<wchar_t>& label)
{
    if (!control)
        return false;
    control->SetControlLabel(label);
    return true;
}

// Without a control, label keeps the value the caller gave it, so a default set beforehand
// survives.
bool Util::DoGetWindowLabel(Control* control, TString<wchar_t>& label)
{
    if (!control)
        return false;
    label = control->GetControlLabel();
    return true;
}

// Depth first: each child is tested before its own subtree, and the subtree before the next
// sibling. The parent's own name is not tested.
Control* Util::RecursiveFindControl(wxWindow* parent, const TString<wchar_t>& name)
{
    if (!parent)
        return nullptr;
    const wxString wanted(name.c_str());
    const wxWindowList& children = parent->GetChildren();
    for (wxWindowList::const_iterator it = children.begin(); it != children.end(); ++it) {
        // A match that is no Control gives null and ends the loop at this level; the level above
        // then goes on with its next sibling.
        if ((*it)->GetName() == wanted)
            return dynamic_cast<Control*>(*it);
        if (Control* found = RecursiveFindControl(*it, name))
            return found;
    }
    return nullptr;
}

// The starting window may be of any type, but the descent passes only through Controls: a
// candidate below a plain child window gives false.
bool Util::IsWindowIsThisOrChildRecursive(wxWindow* window, wxWindow* candidate)
{
    if (!window)
        return false;
    if (window == candidate)
        return true;
    const wxWindowList& children = window->GetChildren();
    for (wxWindowList::const_iterator it = children.begin(); it != children.end(); ++it)
        if (dynamic_cast<Control*>(*it) && IsWindowIsThisOrChildRecursive(*it, candidate))
            return true;
    return false;
}

// False can mean no such control, or that Show itself returned false, which in wxWidgets means the
// state was already as asked.
bool Util::ShowWindow(wxWindow* parent, int id, bool show, bool withChildren)
{
    Control* control = ById(parent, id);
    return control ? Show(control, show, withChildren) : false;
}

bool Util::ShowWindow(wxWindow* parent, const TString<wchar_t>& name, bool show, bool withChildren)
{
    Control* control = ByName(parent, name);
    return control ? Show(control, show, withChildren) : false;
}

bool Util::EnableWindow(wxWindow* parent, int id, bool enable)
{
    return DoEnableWindow(ById(parent, id), enable);
}

bool Util::EnableWindow(wxWindow* parent, const TString<wchar_t>& name, bool enable)
{
    return DoEnableWindow(ByName(parent, name), enable);
}

bool Util::SetWindowLabel(wxWindow* parent, int id, const TString<wchar_t>& label)
{
    return DoSetWindowLabel(ById(parent, id), label);
}

bool Util::SetWindowLabel(wxWindow* parent, const TString<wchar_t>& name, const TString<wchar_t>& label)
{
    return DoSetWindowLabel(ByName(parent, name), label);
}

bool Util::GetWindowLabel(wxWindow* parent, int id, TString<wchar_t>& label)
{
    return DoGetWindowLabel(ById(parent, id), label);
}

bool Util::GetWindowLabel(wxWindow* parent, const TString<wchar_t>& name, TString<wchar_t>& label)
{
    return DoGetWindowLabel(ByName(parent, name), label);
}

} // namespace UIKit
