// UIKit::Control: the base of every skinned control. A wxWindow that keeps
// the descriptor it was loaded from, creates its child controls from it
// and holds the visual state all controls share (label, background colour,
// loaded, mouse inside, selected, focused). Every change of that state asks
// for a repaint through RefreshUpdate, which the painting layer implements.
//
// Made by the control factory: a generator constructs the control with the
// descriptor's bounds, then calls LoadDescriptor. Owned by its wxWidgets
// parent. GUI thread only; other threads reach controls by posting events.
#pragma once

#include "UI/toolkit/factory/BaseCtrlDescriptor.h"
#include "UI/toolkit/factory/ContentAlignment.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <wx/colour.h>
#include <wx/event.h>
#include <wx/window.h>

namespace UIKit {

class IDelegate;
class IDataSource;

class KX_EXPORT Control : public wxWindow
{
public:
    Control(wxWindow* parent, int id, const wxRect& rect, long style);
    virtual ~Control();

    // False, without a repaint, when the control already is in that state.
    // Enabling asks where the pointer is (TakePointerAt).
    bool Enable(bool enable = true) override;
    bool AcceptsFocus() const override { return true; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    virtual bool IsLoaded() const { return m_bLoaded; }
    virtual bool IsInside() const { return m_bInside; }
    virtual bool IsSelected() const { return m_bSelected; }
    // True when the mouse is over any descendant control (depth first).
    virtual bool IsChildrenInside();
    bool HasFocus() const override { return m_bFocused; }
    // The descriptor's parent position; MiddleRight before loading.
    virtual Drawing::ContentAlignment PositionToParent() const;
    virtual const TString<wchar_t>& GetControlLabel() const { return m_strLabel; }
    // Screens and lists take these; a plain control ignores them.
    virtual void SetDelegate(IDelegate* delegate) {}
    virtual void SetDataSource(IDataSource* dataSource) {}
    // Keeps the descriptor, creates the children (each with its own
    // descriptor's id), takes the name, the background colour and the
    // enable flag. Showing is left to the generator. Always true.
    virtual bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor);
    virtual bool AcceptsApplyDefaultFromKeyBoard() const { return true; }
    virtual void Select(bool selected);
    virtual void SetControlLabel(const TString<wchar_t>& label);
    virtual int GetWidth() const;
    virtual void SetWidth(unsigned int width);
    virtual int GetHeight() const;
    virtual void SetHeight(unsigned int height);
    virtual void SetControlSize(int x, int y, int width, int height);
    virtual void SetControlSize(int width, int height);
    virtual void SetControlSize(const wxSize& size);
    // Asks for a repaint; `invalidate` also drops the cached rendering the
    // children copy their background from.
    virtual void RefreshUpdate(bool invalidate) = 0;
    virtual void OnChildSize(wxSizeEvent& event) {}
    virtual void OnUpdateView() {}
    virtual void OnEnterWindow(wxMouseEvent& event);
    virtual void OnLeaveWindow(wxMouseEvent& event);
    virtual void OnSize(wxSizeEvent& event);
    virtual void OnSetFocus(wxFocusEvent& event);
    virtual void OnKillFocus(wxFocusEvent& event);

    // The descriptor's background colour, else fully transparent white.
    void ResetBackgroundColor();
    void SetBackgroundColor(const wxColour& colour);
    const wxColour& GetBackgroundColor() const { return m_backgroundColor; }
    BaseCtrlDescriptorPtr GetDescriptor() const { return m_pDescriptor; }
    void OnWindowCreate(wxWindowCreateEvent& event) {}

    // Makes the children LoadDescriptor left for later (DeferChildren);
    // true when it made them now.
    bool MakeChildren();
    bool ChildrenPending() const { return m_bChildrenPending; }

protected:
    // Called before loading: LoadDescriptor leaves the children to
    // MakeChildren. The rows of a long list, most of them never on
    // screen, make their windows when they come into view.
    void DeferChildren() { m_bDeferChildren = true; }
    // Counts the pointer outside this control and every control below it,
    // repainting those that counted it inside.
    void ForgetPointer();
    // The same with the pointer at `at` (client coordinates): inside where
    // it lies within a shown control (`shown` for this one).
    void TakePointerAt(const wxPoint& at, bool shown);

    BaseCtrlDescriptorPtr m_pDescriptor;
    TString<wchar_t> m_strLabel;
    wxColour m_backgroundColor;
    bool m_bLoaded;
    bool m_bInside;
    bool m_bSelected;
    bool m_bFocused;

private:
    bool m_bDeferChildren;
    bool m_bChildrenPending;

    // The entries name the virtual handlers: a subclass that overrides one
    // gets the event without an entry of its own.
    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
