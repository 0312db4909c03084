// UIKit::CheckedListItemCtrl: a list row with a three-state check: on, off,
// and working while a change is applied. It shows the state through its
// states box child ("StatesBox", id 8048), an image of its own ("Checked"
// or "Unchecked" template) and, while working, its "WorkingProgress"
// child; every change of state is posted to its parent. A click on the
// states box is a click on the row. The state changes only through
// SetState: the owner reacts to the click and sets it.
//
// GUI thread only; a child window owned by its list. The states box is one
// of its child windows, which the item's window owns.
#pragma once

#include "UI/toolkit/controls/StatesBoxCtrl.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/lists/ListItemCtrl.h"

#include <wx/bitmap.h>

namespace UIKit {

class KX_EXPORT CheckedListItemCtrl : public ListItemCtrl
{
public:
    enum CheckState
    {
        NoState = 0,
        Checked = 1,
        Unchecked = 2,
        Working = 3
    };

    CheckedListItemCtrl(wxWindow* parent, int id, const wxRect& bounds);
    ~CheckedListItemCtrl() override;

    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;
    // The text goes to the states box when there is one.
    void SetControlLabel(const TString<wchar_t>& text) override;
    void DrawCustom(wxDC& dc) override;
    void OnLeftUp(wxMouseEvent& event) override;

    // Stores the state, shows it, and posts EVT_CHECKBOX_STATUS_CHANGED
    // (the item's id, the state as integer) to the parent; the current
    // state changes nothing.
    void SetState(CheckState state);
    CheckState GetState() const { return m_state; }
    StatesBoxCtrl* GetStatesBox() const { return m_pStatesBox; }
    // A click of the states box: the row's own click.
    void OnSetState(wxCommandEvent& event);

    static const wxEventType EVT_CHECKBOX_STATUS_CHANGED;
    static constexpr int c_nStatesBoxId = 8048;

private:
    static int StatesBoxState(CheckState state);

    StatesBoxCtrl* m_pStatesBox;
    Toolkit::smart_ptr<PanelCtrlDescriptor> m_pCheckedTemplate;
    Toolkit::smart_ptr<PanelCtrlDescriptor> m_pUncheckedTemplate;
    wxBitmap m_CheckedBitmap;
    wxBitmap m_UncheckedBitmap;
    CheckState m_state;

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
