// A screen: its navigation, delegate and data source, keys, wheel and the
// worker protocol. GUI thread; OnDoWork on the worker thread.
#include "UI/toolkit/navigation/ScreenCtrl.h"

#include "UI/toolkit/controls/ButtonCtrl.h"
#include "UI/toolkit/controls/EditTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/navigation/ScreenClickGuard.h"
#include "UI/toolkit/navigation/SequenceManager.h"
#include "toolkit/core/Instance.h"

#include <algorithm>

namespace UIKit {

// Searched in order: the first matching entry handles the event.
wxBEGIN_EVENT_TABLE(ScreenCtrl, PanelCtrl)
    EVT_COMMAND(wxID_ANY, WorkerCtrl::EVT_WORKER_THREAD_STARTED, ScreenCtrl::OnWorkerThreadStarted)
    EVT_COMMAND(wxID_ANY, WorkerCtrl::EVT_WORKER_THREAD_FINISHED, ScreenCtrl::OnWorkerThreadFinished)
    EVT_COMMAND(wxID_ANY, ListCtrl::EVT_ITEM_SELECTED, ScreenCtrl::OnListItemSelected)
    EVT_BUTTON(ScreenCtrl::c_nOkId, ScreenCtrl::OnOK)
    EVT_BUTTON(ScreenCtrl::c_nCancelId, ScreenCtrl::OnCancel)
    EVT_BUTTON(ScreenCtrl::c_nAddId, ScreenCtrl::OnAdd)
    EVT_BUTTON(ScreenCtrl::c_nDeleteId, ScreenCtrl::OnDelete)
    EVT_BUTTON(ScreenCtrl::c_nEditId, ScreenCtrl::OnEdit)
    EVT_BUTTON(wxID_ANY, ScreenCtrl::OnEvent)
    EVT_COMMAND(wxID_ANY, PanelCtrl::EVT_KEYPRESSED_ENTER, ScreenCtrl::OnEnter)
    EVT_COMMAND(wxID_ANY, PanelCtrl::EVT_KEYPRESSED_TAB, ScreenCtrl::OnTab)
    EVT_COMMAND(wxID_ANY, PanelCtrl::EVT_KEYPRESSED_ESC, ScreenCtrl::OnEsc)
wxEND_EVENT_TABLE()

namespace {

const wchar_t* const c_szProgressPanel = L"ProgressPanel";
const wchar_t* const c_szList = L"List";
const wchar_t* const c_szView = L"View";
const wchar_t* const c_szSearchText = L"SearchText";

} // namespace

// Both pointers start at the screen's own delegate and data source parts, and the setters put
// these back for null, so the button handlers call through them without a test. The panel gets an
// empty rectangle because LoadDescriptor sets the size later.
ScreenCtrl::ScreenCtrl(wxWindow* parent, int id, const wxRect& rect, bool usesWorker)
    : PanelCtrl(parent, id, wxRect(0, 0, 0, 0), wxBORDER_NONE), WorkerCtrl(), IDelegate(), IDataSource(L""),
      m_bUsesWorker(usesWorker), m_pDelegate(nullptr), m_pDataSource(nullptr), m_nativeAnimation(0)
{
    m_pDelegate = this;
    m_pDataSource = this;
    // Counted: the first screen installs the event filter, and the Detach in the destructor gives
    // this screen's count back.
    ScreenClickGuard::Attach();
}

ScreenCtrl::~ScreenCtrl()
{
    // The worker first: a piece under way runs on this whole screen (a
    // derived OnDoWork, its fields), which the base destructors take apart.
    Stop();
    // The controls inside outlive the delegate and data source parts.
    SetDelegateRecursive(this, nullptr);
    SetDataSourceRecursive(this, nullptr);
    ScreenClickGuard::Detach();
}

bool ScreenCtrl::Show(bool show)
{
    // Tested before the base call, which changes what IsShown answers. Show(true) on a screen
    // already shown does not restart the hold time.
    if (show && !IsShown())
        ScreenClickGuard::NoteScreenShown();
    return PanelCtrl::Show(show);
}

bool ScreenCtrl::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    PanelCtrl::LoadDescriptor(descriptor);
    // A null descriptor still leaves the screen hidden; it only skips the sizing below.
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

bool ScreenCtrl::VirtualDataSource() const
{
    return true;
}

// Reaches the controls that exist at the time of the call; one added afterwards is not handed the
// delegate here.
void ScreenCtrl::SetDelegate(IDelegate* delegate)
{
    m_pDelegate = delegate ? delegate : static_cast<IDelegate*>(this);
    SetDelegateRecursive(this, m_pDelegate);
}

void ScreenCtrl::SetDataSource(IDataSource* dataSource)
{
    m_pDataSource = dataSource ? dataSource : static_cast<IDataSource*>(this);
    SetDataSourceRecursive(this, m_pDataSource);
}

IDelegate* ScreenCtrl::GetDelegate() const
{
    return m_pDelegate;
}

IDataSource* ScreenCtrl::GetDataSource() const
{
    return m_pDataSource;
}

// Goes down only through children that are Controls: a plain wxWindow ends the walk on its branch,
// unlike in BuildEditCtrlList. The window passed in is not set itself, only what lies below it.
// The destructor passes null to cut the controls loose.
void ScreenCtrl::SetDelegateRecursive(wxWindow* window, IDelegate* delegate)
{
    const wxWindowList& children = window->GetChildren();
    for (wxWindowList::const_iterator it = children.begin(); it != children.end(); ++it)
        if (Control* child = dynamic_cast<Control*>(*it)) {
            child->SetDelegate(delegate);
            SetDelegateRecursive(child, delegate);
        }
}

void ScreenCtrl::SetDataSourceRecursive(wxWindow* window, IDataSource* dataSource)
{
    const wxWindowList& children = window->GetChildren();
    for (wxWindowList::const_iterator it = children.begin(); it != children.end(); ++it)
        if (Control* child = dynamic_cast<Control*>(*it)) {
            child->SetDataSource(dataSource);
            SetDataSourceRecursive(child, dataSource);
        }
}

// The walk stops at the screen without testing it, so a shown control counts as visible even while
// the whole screen is still hidden. A shown field inside a hidden panel does not count.
bool ScreenCtrl::IsCtrlVisible(wxWindow* window) const
{
    if (!window)
        return false;
    for (; window && window != this; window = window->GetParent())
        if (!window->IsShown())
            return false;
    return true;
}

// Adds to the vector without clearing it, and includes hidden fields, so callers filter with
// IsCtrlVisible. It goes through windows of any kind but does not look inside a field it has
// found.
void ScreenCtrl::BuildEditCtrlList(wxWindow* window, std::vector<EditTextCtrl*>& fields)
{
    const wxWindowList& children = window->GetChildren();
    for (wxWindowList::const_iterator it = children.begin(); it != children.end(); ++it) {
        if (EditTextCtrl* field = dynamic_cast<EditTextCtrl*>(*it))
            fields.push_back(field);
        else
            BuildEditCtrlList(*it, fields);
    }
}

// Same walk as BuildEditCtrlList, for lists: hidden ones are included and a list's own children
// are not searched.
void ScreenCtrl::BuildListCtrlList(wxWindow* window, std::vector<ListCtrl*>& lists)
{
    const wxWindowList& children = window->GetChildren();
    for (wxWindowList::const_iterator it = children.begin(); it != children.end(); ++it) {
        if (ListCtrl* list = dynamic_cast<ListCtrl*>(*it))
            lists.push_back(list);
        else
            BuildListCtrlList(*it, lists);
    }
}

void ScreenCtrl::ScreenSlideEnter()
{
    // A worker still busy from an earlier visit gets no second request.
    if (!m_bUsesWorker || IsWorkerBusy())
        return;
    // The progress shows now, not when the thread's own event arrives.
    wxCommandEvent now(wxEVT_NULL, 0);
    // The worker's own started event runs this handler again later, which is harmless here because
    // it sets the same states once more.
    OnWorkerThreadStarted(now);
    RequestDoWork();
}

void ScreenCtrl::OnDoWork() {}

void ScreenCtrl::OnWorkerThreadStarted(wxCommandEvent&)
{
    // The event table binds this handler for every screen, so one without a worker has to be
    // turned away here.
    if (!m_bUsesWorker)
        return;
    Util::EnableWindow(this, c_nOkId, false);
    Util::EnableWindow(this, c_nCancelId, false);
    Util::EnableWindow(this, c_nEditId, false);
    Util::ShowWindow(this, c_szProgressPanel, true, true);
    Util::ShowWindow(this, c_szList, false, false);
    Util::ShowWindow(this, c_szView, false, false);
}

void ScreenCtrl::OnWorkerThreadFinished(wxCommandEvent&)
{
    if (!m_bUsesWorker)
        return;
    // The edit button waits for the screen to enable it (a selection).
    Util::EnableWindow(this, c_nOkId, true);
    Util::EnableWindow(this, c_nCancelId, true);
    Util::ShowWindow(this, c_szProgressPanel, false, true);
    Util::ShowWindow(this, c_szList, true, false);
    Util::ShowWindow(this, c_szView, true, false);
    // Must follow the lines that show the list again: the focus rule passes over hidden lists.
    SetFocus();
}

void ScreenCtrl::OnListItemSelected(wxCommandEvent&) {}

// Acts on whichever delegate is set, the screen's own or one handed in. The event is not read,
// which lets OnEnter pass its key event on.
void ScreenCtrl::OnOK(wxCommandEvent&)
{
    SetWaitCursor();
    m_pDelegate->doFlush();
    RestorePreviousCursor();
}

void ScreenCtrl::OnCancel(wxCommandEvent&)
{
    SetWaitCursor();
    m_pDelegate->doRollback();
    RestorePreviousCursor();
}

void ScreenCtrl::OnAdd(wxCommandEvent&)
{
    SetWaitCursor();
    m_pDataSource->doAddItem();
    RestorePreviousCursor();
}

// The row travels in the event's integer. It is cast without a range check: row 3 arrives as 3,
// while -1 becomes 4294967295 with a 32-bit unsigned int.
void ScreenCtrl::OnDelete(wxCommandEvent& event)
{
    SetWaitCursor();
    m_pDataSource->doDeleteItemFromRowIndex(static_cast<unsigned int>(event.GetInt()));
    RestorePreviousCursor();
}

void ScreenCtrl::OnEdit(wxCommandEvent& event)
{
    SetWaitCursor();
    m_pDataSource->doEditItemFromRowIndex(static_cast<unsigned int>(event.GetInt()));
    RestorePreviousCursor();
}

// Keeps Enter and Escape from doing what the mouse could not. While the worker runs, OK and Cancel
// are disabled, so both keys do nothing. A window with that id that is not a ButtonCtrl gives null
// too.
ButtonCtrl* ScreenCtrl::UsableButton(int id)
{
    ButtonCtrl* button = dynamic_cast<ButtonCtrl*>(FindWindow(id));
    return button && button->IsEnabled() && IsCtrlVisible(button) ? button : nullptr;
}

// Calls OnOK directly, so a derived override runs, but no click event is sent; OnEsc does send
// one.
void ScreenCtrl::OnEnter(wxCommandEvent& event)
{
    if (UsableButton(c_nOkId))
        OnOK(event);
}

void ScreenCtrl::OnEsc(wxCommandEvent&)
{
    ButtonCtrl* cancel = UsableButton(c_nCancelId);
    if (!cancel)
        return;
    // As if the button were clicked: a handler nearer to it takes it first.
    wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, c_nCancelId);
    click.SetEventObject(cancel);
    click.SetInt(-1);
    // A command event climbs from the button through its parents, so one that nobody nearer
    // handles reaches this screen's table and ends in OnCancel.
    cancel->GetEventHandler()->ProcessEvent(click);
}

void ScreenCtrl::FocusField(EditTextCtrl* field)
{
    field->SetFocus();
    // A text the user goes on writing keeps the caret after it.
    if (field->SelectsAllOnFocus())
        field->SetSelection(static_cast<unsigned int>(-1), static_cast<unsigned int>(-1));
}

// Moves to the next visible field in window order and wraps round at the end. With fields A, B and
// C and B hidden, Tab goes from A to C and from C back to A.
void ScreenCtrl::OnTab(wxCommandEvent&)
{
    std::vector<EditTextCtrl*> fields;
    BuildEditCtrlList(this, fields);
    std::vector<EditTextCtrl*>::iterator focused =
        std::find_if(fields.begin(), fields.end(), [](EditTextCtrl* field) { return field->HasFocus(); });
    // Without a focused field there is no place to start from, and focused + 1 below would step
    // past the end.
    if (focused == fields.end())
        return;
    for (std::vector<EditTextCtrl*>::iterator it = focused + 1; it != fields.end(); ++it)
        if (IsCtrlVisible(*it)) {
            FocusField(*it);
            return;
        }
    for (EditTextCtrl* field : fields)
        if (IsCtrlVisible(field)) {
            // The search from the start can come back to the focused field when it is the only
            // visible one; it is then left alone, with its caret and selection untouched.
            if (field != *focused)
                FocusField(field);
            return;
        }
}

// Leaves the focus where it is when nothing fits; SetFocus finds that out afterwards by looking at
// the window that has it.
void ScreenCtrl::OnSetFocus(wxFocusEvent&)
{
    EditTextCtrl* search = Util::FindControl<EditTextCtrl>(this, c_szSearchText, true);
    if (search && search->IsShown()) {
        search->SetFocus();
        return;
    }
    std::vector<ListCtrl*> lists;
    BuildListCtrlList(this, lists);
    for (ListCtrl* list : lists)
        if (IsCtrlVisible(list)) {
            list->SetFocus();
            return;
        }
    std::vector<EditTextCtrl*> fields;
    BuildEditCtrlList(this, fields);
    for (EditTextCtrl* field : fields)
        if (IsCtrlVisible(field)) {
            field->SetFocus();
            return;
        }
}

void ScreenCtrl::SetFocus()
{
    wxFocusEvent focus(wxEVT_SET_FOCUS, GetId());
    focus.SetEventObject(this);
    OnSetFocus(focus);
    // Climbs from the focused window: meeting this screen means the focus is already inside it or
    // on it.
    for (wxWindow* focused = FindFocus(); focused; focused = focused->GetParent())
        if (focused == this)
            return;
    // The base version by name, since a plain SetFocus() would call this method again.
    PanelCtrl::SetFocus();
}

void ScreenCtrl::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
}

// The first list among the direct children gets the event. Only when there is none is the control
// named "List" looked up, which serves a list nested in a panel.
void ScreenCtrl::OnMouseWheel(wxMouseEvent& event)
{
    const wxWindowList& children = GetChildren();
    for (wxWindowList::const_iterator it = children.begin(); it != children.end(); ++it)
        if (ListCtrl* list = dynamic_cast<ListCtrl*>(*it)) {
            list->GetEventHandler()->ProcessEvent(event);
            return;
        }
    if (ListCtrl* list = Util::FindControl<ListCtrl>(this, c_szList, true))
        list->GetEventHandler()->ProcessEvent(event);
}

void ScreenCtrl::ScreenSlideLeave() {}

void ScreenCtrl::DoEvent(int id)
{
    // Without a sequence manager the identifier is dropped.
    if (Toolkit::smart_ptr<SequenceManager> sequences = Toolkit::Instance<SequenceManager>())
        sequences->DoEvent(id);
}

// The table lists this after the five fixed buttons, so it gets the other identifiers: a click
// with id 8030 becomes DoEvent(8030), while 8020 goes to OnOK.
void ScreenCtrl::OnEvent(wxCommandEvent& event)
{
    DoEvent(event.GetId());
}

} // namespace UIKit
