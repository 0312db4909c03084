// UIKit::ScreenCtrl: one full page of the dashboard, a skinned panel made
// from its description inside the dashboard's screen placeholder and shown
// one at a time (the screen manager finds or makes it by name). Every
// button click that travels up to it and that it does not handle itself
// becomes an identifier for the navigation (SequenceManager::DoEvent); a
// derived screen that handles an identifier in its own table takes it
// first. The dashboard calls ScreenSlideEnter when the screen becomes the
// current one and ScreenSlideLeave when another replaces it.
//
// The keys have a fixed meaning: Enter is OK (when the screen's OK button
// is enabled and shown), Escape clicks its Cancel button (on the same
// terms), Tab walks through its visible edit fields. The focus given to
// the screen goes on to its search field, else its first visible field.
//
// Here: the navigation side of a screen and its keys. The delegate and
// data source that OK, Cancel, add, delete and edit go to, the wheel, the
// lists' focus and the background query run on each slide join this class
// with the lists and the screen worker.
//
// GUI thread only. Owned by its parent window (the placeholder).
#pragma once

#include "UI/toolkit/IDashboard.h"
#include "UI/toolkit/PanelCtrl.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <wx/event.h>

#include <vector>

namespace UIKit {

class EditTextCtrl;

class KX_EXPORT ScreenCtrl : public PanelCtrl
{
public:
    // The rectangle is not used: a screen takes its bounds from its
    // description. `usesWorker`: the screen runs a background query each
    // time it slides in.
    ScreenCtrl(wxWindow* parent, int id, const wxRect& rect, bool usesWorker);
    virtual ~ScreenCtrl();

    // The panel's loading (children included), then hidden and placed at
    // the description's bounds. True.
    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;

    // The screen shown before this one slid in.
    virtual void SetCallerScreen(const TString<wchar_t>& name);
    virtual const TString<wchar_t>& GetCallerScreen() const;
    // The animation the dashboard handed over when the screen slid in.
    virtual void SetNativeAnimation(Animation animation);
    virtual Animation GetNativeAnimation() const;
    // The screen becomes the current one; does nothing here.
    virtual void ScreenSlideEnter();
    // Another screen replaced this one; does nothing here.
    virtual void ScreenSlideLeave();
    // Hands the identifier to the sequence manager.
    virtual void DoEvent(int id);

    // OK pressed (Enter): until a delegate takes it, the OK identifier
    // goes to the navigation as a click on OK does.
    virtual void OnOK(wxCommandEvent& event);
    // Enter: OnOK when the OK button is an enabled, visible button.
    virtual void OnEnter(wxCommandEvent& event);
    // Tab: the next visible edit field after the focused one, wrapping
    // round, takes the focus with its whole text selected.
    virtual void OnTab(wxCommandEvent& event);
    // Escape: a click on the Cancel button when it is enabled and visible.
    virtual void OnEsc(wxCommandEvent& event);

    // The focus goes on to the shown "SearchText" field, else to the first
    // visible edit field.
    void OnSetFocus(wxFocusEvent& event) override;
    void OnKillFocus(wxFocusEvent& event) override;

    bool UsesWorker() const { return m_bUsesWorker; }

    // A button click: DoEvent with the button's identifier.
    void OnEvent(wxCommandEvent& event);

    // True when the window and every parent up to this screen (excluded)
    // is shown; false for null.
    bool IsCtrlVisible(wxWindow* window) const;
    // The edit fields below `window`, depth first in window order (a
    // field's own children are not searched).
    static void BuildEditCtrlList(wxWindow* window, std::vector<EditTextCtrl*>& fields);

    ScreenCtrl(const ScreenCtrl&) = delete;
    ScreenCtrl& operator=(const ScreenCtrl&) = delete;

protected:
    bool m_bUsesWorker;
    TString<wchar_t> m_strCallerScreen;
    Animation m_nativeAnimation;

private:
    // The enabled, visible skinned button with this identifier, if any.
    wxWindow* UsableButton(int id) const;
    // Gives the field the focus with its whole text selected.
    static void FocusField(EditTextCtrl* field);

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
