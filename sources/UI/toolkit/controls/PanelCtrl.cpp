#include "UI/toolkit/controls/PanelCtrl.h"

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/controls/HotkeysManager.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "toolkit/core/Instance.h"

namespace UIKit {

const wxEventType PanelCtrl::EVT_KEYPRESSED_ENTER = wxNewEventType();
const wxEventType PanelCtrl::EVT_KEYDOWN = wxNewEventType();
const wxEventType PanelCtrl::EVT_KEYUP = wxNewEventType();
const wxEventType PanelCtrl::EVT_KEYPRESSED_TAB = wxNewEventType();
const wxEventType PanelCtrl::EVT_KEYPRESSED_ESC = wxNewEventType();
const wxEventType PanelCtrl::EVT_SHORTKEY_HELP = wxNewEventType();

wxBEGIN_EVENT_TABLE(PanelCtrl, SkinnedControl)
    EVT_MOUSEWHEEL(PanelCtrl::OnMouseWheel)
    EVT_KEY_DOWN(PanelCtrl::OnKeyDown)
    EVT_KEY_UP(PanelCtrl::OnKeyUp)
wxEND_EVENT_TABLE()

namespace {

const int c_nKeyReturn = WXK_RETURN;
const int c_nKeyNumpadEnter = WXK_NUMPAD_ENTER;
const int c_nKeyTab = WXK_TAB;
const int c_nKeyEscape = WXK_ESCAPE;

// The help hot key: the common UI plug-in's shortcut of this group and
// transition, whatever key its description gives it.
const wchar_t* const c_strHelpGroup = L"UICommonCtrls";
const wchar_t* const c_strHelpTransition = L"Help";

} // namespace

PanelCtrl::PanelCtrl(wxWindow* parent, int id, const wxRect& rect, long style)
    : SkinnedControl(parent, id, rect, style), m_bControlDown(false), m_bShiftDown(false)
{
}

PanelCtrl::~PanelCtrl() {}

bool PanelCtrl::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    Control::LoadDescriptor(descriptor);
    if (!descriptor.IsNull())
        BuildImages(descriptor->m_bounds.GetSize());
    RestorePreviousCursor();
    return true;
}

void PanelCtrl::BuildImages(const wxSize& size)
{
    Toolkit::smart_ptr<PanelCtrlDescriptor> panel = m_pDescriptor.DynamicCast<PanelCtrlDescriptor>();
    Toolkit::smart_ptr<Appearance> appearance = Toolkit::Instance<Appearance>();
    if (panel.IsNull() || appearance.IsNull())
        return;
    m_pBackground = appearance->ImageCtrlWithIdentifier(panel->m_pBackground, size);
    m_pDisabled = appearance->ImageCtrlWithIdentifier(panel->m_pBackgroundDisabled, size);
    m_pSelected = appearance->ImageCtrlWithIdentifier(panel->m_pBackgroundSelected, size);
}

void PanelCtrl::OnSize(wxSizeEvent& event)
{
    BuildImages(GetSize());
    Control::OnSize(event);
}

void PanelCtrl::DrawCustom(wxDC& dc)
{
    if (!IsEnabled() && !m_pDisabled.IsNull()) {
        m_pDisabled->Draw(dc, wxPoint(0, 0));
        return;
    }
    if (IsSelected() && !m_pSelected.IsNull()) {
        m_pSelected->Draw(dc, wxPoint(0, 0));
        return;
    }
    if (!m_pBackground.IsNull())
        m_pBackground->Draw(dc, wxPoint(0, 0));
}

void PanelCtrl::OnMouseWheel(wxMouseEvent& event)
{
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->ProcessEvent(event);
}

void PanelCtrl::Post(wxEventType type, int id, int integer, long extra)
{
    wxCommandEvent command(type, id);
    command.SetInt(integer);
    command.SetExtraLong(extra);
    command.SetEventObject(this);
    GetEventHandler()->AddPendingEvent(command);
}

void PanelCtrl::OnKeyDown(wxKeyEvent& event)
{
    m_bControlDown = event.ControlDown();
    m_bShiftDown = event.ShiftDown();
    const int code = event.GetKeyCode();
    if ((code == c_nKeyReturn || code == c_nKeyNumpadEnter) && !m_bControlDown)
        Post(EVT_KEYPRESSED_ENTER, -1, 0, 0);
    else if (code == c_nKeyTab)
        Post(EVT_KEYPRESSED_TAB, event.GetId(), 0, 0);
    else if (code == c_nKeyEscape)
        Post(EVT_KEYPRESSED_ESC, event.GetId(), 0, 0);
    else
        Post(EVT_KEYDOWN, -1, code, event.GetModifiers());
}

int PanelCtrl::HotkeyModifierOffset(bool control, bool shift)
{
    return (control ? WXK_CONTROL : 0) + (shift ? WXK_SHIFT : 0);
}

void PanelCtrl::OnKeyUp(wxKeyEvent& event)
{
    const int offset = HotkeyModifierOffset(m_bControlDown, m_bShiftDown);
    const int code = event.GetKeyCode();
    if (IsHelpHotkey(code + offset))
        Post(EVT_SHORTKEY_HELP, -1, code, event.GetModifiers());
    else
        Post(EVT_KEYUP, -1, code, offset);
    m_bControlDown = false;
    m_bShiftDown = false;
}

bool PanelCtrl::IsHelpHotkey(int code)
{
    Toolkit::smart_ptr<HotkeysManager> hotkeys = Toolkit::Instance<HotkeysManager>();
    return hotkeys && hotkeys->IsHotkey(code, c_strHelpGroup, c_strHelpTransition);
}

void PanelCtrl::SetHandCursor()
{
    SetCursor(wxCursor(wxCURSOR_HAND));
}

void PanelCtrl::SetWaitCursor()
{
    SetCursor(*wxHOURGLASS_CURSOR);
}

void PanelCtrl::RestorePreviousCursor()
{
    SetCursor(wxNullCursor);
}

} // namespace UIKit
