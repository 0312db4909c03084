#include "UI/toolkit/ScreenCtrl.h"

#include "UI/toolkit/ButtonCtrl.h"
#include "UI/toolkit/EditTextCtrl.h"
#include "UI/toolkit/SequenceManager.h"
#include "UI/toolkit/UIUtil.h"
#include "toolkit/core/Instance.h"

#include <algorithm>

namespace UIKit {

namespace {

// The description vocabulary's "ID_OK" and "ID_CANCEL".
const int c_nIdOk = 8020;
const int c_nIdCancel = 8021;

const wchar_t* const c_szSearchText = L"SearchText";

} // namespace

wxBEGIN_EVENT_TABLE(ScreenCtrl, PanelCtrl)
    EVT_BUTTON(wxID_ANY, ScreenCtrl::OnEvent)
    EVT_COMMAND(wxID_ANY, PanelCtrl::EVT_KEYPRESSED_ENTER, ScreenCtrl::OnEnter)
    EVT_COMMAND(wxID_ANY, PanelCtrl::EVT_KEYPRESSED_TAB, ScreenCtrl::OnTab)
    EVT_COMMAND(wxID_ANY, PanelCtrl::EVT_KEYPRESSED_ESC, ScreenCtrl::OnEsc)
wxEND_EVENT_TABLE()

ScreenCtrl::ScreenCtrl(wxWindow* parent, int id, const wxRect& rect, bool usesWorker)
    : PanelCtrl(parent, id, wxRect(0, 0, 0, 0), wxBORDER_NONE), m_bUsesWorker(usesWorker), m_nativeAnimation(0)
{
}

ScreenCtrl::~ScreenCtrl() {}

bool ScreenCtrl::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    PanelCtrl::LoadDescriptor(descriptor);
    Show(false);
    if (descriptor)
        SetSize(descriptor->m_bounds, wxSIZE_AUTO);
    return true;
}

void ScreenCtrl::SetCallerScreen(const TString<wchar_t>& name)
{
    m_strCallerScreen = name;
}

const TString<wchar_t>& ScreenCtrl::GetCallerScreen() const
{
    return m_strCallerScreen;
}

void ScreenCtrl::SetNativeAnimation(Animation animation)
{
    m_nativeAnimation = animation;
}

Animation ScreenCtrl::GetNativeAnimation() const
{
    return m_nativeAnimation;
}

void ScreenCtrl::ScreenSlideEnter() {}

void ScreenCtrl::ScreenSlideLeave() {}

void ScreenCtrl::DoEvent(int id)
{
    if (Toolkit::smart_ptr<SequenceManager> sequences = Toolkit::Instance<SequenceManager>())
        sequences->DoEvent(id);
}

void ScreenCtrl::OnEvent(wxCommandEvent& event)
{
    DoEvent(event.GetId());
}

void ScreenCtrl::OnOK(wxCommandEvent&)
{
    DoEvent(c_nIdOk);
}

void ScreenCtrl::OnEnter(wxCommandEvent& event)
{
    if (UsableButton(c_nIdOk))
        OnOK(event);
}

void ScreenCtrl::OnEsc(wxCommandEvent&)
{
    wxWindow* cancel = UsableButton(c_nIdCancel);
    if (!cancel)
        return;
    // As if the button had been clicked: a handler nearer to the button
    // than this screen takes it first.
    wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, c_nIdCancel);
    click.SetEventObject(cancel);
    click.SetInt(-1);
    cancel->GetEventHandler()->ProcessEvent(click);
}

void ScreenCtrl::OnTab(wxCommandEvent&)
{
    std::vector<EditTextCtrl*> fields;
    BuildEditCtrlList(this, fields);
    std::vector<EditTextCtrl*>::iterator focused =
        std::find_if(fields.begin(), fields.end(), [](EditTextCtrl* field) { return field->HasFocus(); });
    if (focused == fields.end())
        return;
    const auto visible = [this](EditTextCtrl* field) { return IsCtrlVisible(field); };
    std::vector<EditTextCtrl*>::iterator next = std::find_if(focused + 1, fields.end(), visible);
    if (next == fields.end()) {
        next = std::find_if(fields.begin(), fields.end(), visible);
        if (next == fields.end() || next == focused)
            return;
    }
    FocusField(*next);
}

void ScreenCtrl::OnSetFocus(wxFocusEvent&)
{
    EditTextCtrl* search = Util::FindControl<EditTextCtrl>(this, c_szSearchText, true);
    if (search && search->IsShown()) {
        search->SetFocus();
        return;
    }
    std::vector<EditTextCtrl*> fields;
    BuildEditCtrlList(this, fields);
    for (EditTextCtrl* field : fields) {
        if (IsCtrlVisible(field)) {
            field->SetFocus();
            return;
        }
    }
}

void ScreenCtrl::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
}

bool ScreenCtrl::IsCtrlVisible(wxWindow* window) const
{
    if (!window)
        return false;
    for (; window && window != this; window = window->GetParent()) {
        if (!window->IsShown())
            return false;
    }
    return true;
}

void ScreenCtrl::BuildEditCtrlList(wxWindow* window, std::vector<EditTextCtrl*>& fields)
{
    for (wxWindow* child : window->GetChildren()) {
        if (EditTextCtrl* field = dynamic_cast<EditTextCtrl*>(child))
            fields.push_back(field);
        else
            BuildEditCtrlList(child, fields);
    }
}

wxWindow* ScreenCtrl::UsableButton(int id) const
{
    ButtonCtrl* button = dynamic_cast<ButtonCtrl*>(FindWindow(id));
    return button && button->IsEnabled() && IsCtrlVisible(button) ? button : nullptr;
}

void ScreenCtrl::FocusField(EditTextCtrl* field)
{
    field->SetFocus();
    field->SetSelection(static_cast<unsigned int>(-1), static_cast<unsigned int>(-1));
}

} // namespace UIKit
