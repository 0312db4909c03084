// The switch row: its three states shown by the states box, its own image
// and the working progress; each change posted to the parent. GUI thread.
#include "UI/toolkit/lists/CheckedListItemCtrl.h"

#include "UI/toolkit/controls/UIUtil.h"

namespace UIKit {

// The value is allocated at load, so it can differ between runs; compare against this constant and
// never store the number.
const wxEventType CheckedListItemCtrl::EVT_CHECKBOX_STATUS_CHANGED = wxNewEventType();

// The states box may report a click as a check box command or as a button command; both entries,
// under id 8048, lead to the same handler.
wxBEGIN_EVENT_TABLE(CheckedListItemCtrl, ListItemCtrl)
    EVT_CHECKBOX(CheckedListItemCtrl::c_nStatesBoxId, CheckedListItemCtrl::OnSetState)
    EVT_BUTTON(CheckedListItemCtrl::c_nStatesBoxId, CheckedListItemCtrl::OnSetState)
wxEND_EVENT_TABLE()

namespace {

// A template's own picture, drawn as it is.
wxBitmap TemplateBitmap(const Toolkit::smart_ptr<PanelCtrlDescriptor>& templ)
{
    // Each link is tested before the next is followed. A template without a usable picture gives
    // an invalid bitmap, which DrawCustom skips through IsOk.
    if (!templ || !templ->m_pBackground || !templ->m_pBackground->m_image.IsOk())
        return wxBitmap();
    return wxBitmap(templ->m_pBackground->m_image);
}

} // namespace

CheckedListItemCtrl::CheckedListItemCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : ListItemCtrl(parent, id, bounds), m_pStatesBox(nullptr), m_state(NoState)
{
}

CheckedListItemCtrl::~CheckedListItemCtrl() {}

bool CheckedListItemCtrl::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    ListItemCtrl::LoadDescriptor(descriptor);
    if (descriptor) {
        m_pCheckedTemplate = descriptor->GetTemplate(L"Checked", false).DynamicCast<PanelCtrlDescriptor>();
        m_pUncheckedTemplate = descriptor->GetTemplate(L"Unchecked", false).DynamicCast<PanelCtrlDescriptor>();
        // The pictures are converted once here, so painting the row does not convert an image each
        // time.
        m_CheckedBitmap = TemplateBitmap(m_pCheckedTemplate);
        m_UncheckedBitmap = TemplateBitmap(m_pUncheckedTemplate);
    }
    // Looked up only after the base class has loaded the row. The pointer stays null when no such
    // child is found, so SetState and SetControlLabel test it too.
    m_pStatesBox = Util::FindControl<StatesBoxCtrl>(this, L"StatesBox", true);
    if (m_pStatesBox)
        m_pStatesBox->m_state = m_state == Checked ? StatesBoxCtrl::c_nActive : StatesBoxCtrl::c_nInactive;
    return true;
}

// NoState and Unchecked both map to the inactive look, so the box alone cannot tell them apart;
// GetState can.
int CheckedListItemCtrl::StatesBoxState(CheckState state)
{
    if (state == Working)
        return StatesBoxCtrl::c_nUnknown;
    return state == Checked ? StatesBoxCtrl::c_nActive : StatesBoxCtrl::c_nInactive;
}

void CheckedListItemCtrl::SetState(CheckState state)
{
    // Setting the present state again posts nothing, so a parent that answers the event by setting
    // the same state starts no loop.
    if (state == m_state)
        return;
    m_state = state;
    if (m_pStatesBox) {
        m_pStatesBox->m_state = StatesBoxState(state);
        m_pStatesBox->RefreshUpdate(true);
    }
    Util::ShowWindow(this, L"WorkingProgress", state == Working, false);
    if (wxWindow* parent = GetParent()) {
        wxCommandEvent changed(EVT_CHECKBOX_STATUS_CHANGED, GetId());
        changed.SetEventObject(this);
        changed.SetInt(state);
        // The event is queued as a copy, so the local object may go out of scope and the parent
        // hears of the change later. Working followed at once by Checked queues the integers 3 and
        // 1, and GetState may already return Checked when the first one is handled.
        parent->GetEventHandler()->AddPendingEvent(changed);
    }
    RefreshUpdate(true);
}

void CheckedListItemCtrl::OnSetState(wxCommandEvent& event)
{
    // The button's own release handling, so the row's click keeps the
    // click-rate limit.
    wxMouseEvent up(wxEVT_LEFT_UP);
    ButtonCtrl::OnLeftUp(up);
}

void CheckedListItemCtrl::OnLeftUp(wxMouseEvent& event)
{
    ListItemCtrl::OnLeftUp(event);
}

void CheckedListItemCtrl::SetControlLabel(const TString<wchar_t>& text)
{
    ListItemCtrl::SetControlLabel(text);
    if (!m_pStatesBox)
        return;
    // Clears the row's own label so that the text is not shown twice. The qualified call bypasses
    // this override, which would otherwise pass the empty text on to the box.
    ButtonCtrl::SetControlLabel(TString<wchar_t>());
    m_pStatesBox->SetControlLabel(text);
}

void CheckedListItemCtrl::DrawCustom(wxDC& dc)
{
    ListItemCtrl::DrawCustom(dc);
    if (m_state == NoState || m_state == Working)
        return;
    const bool checked = m_state == Checked;
    const Toolkit::smart_ptr<PanelCtrlDescriptor>& templ = checked ? m_pCheckedTemplate : m_pUncheckedTemplate;
    const wxBitmap& bitmap = checked ? m_CheckedBitmap : m_UncheckedBitmap;
    if (templ && bitmap.IsOk())
        dc.DrawBitmap(bitmap, templ->m_bounds.x, templ->m_bounds.y, false);
}

} // namespace UIKit
