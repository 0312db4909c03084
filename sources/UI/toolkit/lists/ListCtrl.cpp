// The list: construction, delegate and data source, filling, adding and
// removing items, row events, clicks and keys. Layout, scrolling, filter,
// sorting and selection are in ListCtrlLayout.cpp. GUI thread.
#include "UI/toolkit/lists/ListCtrl.h"

#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/lists/DataAdapterEvent.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/Thread.h"

#include <algorithm>

namespace UIKit {

const wxEventType ListCtrl::EVT_ITEM_SELECTED = wxNewEventType();
const wxEventType ListCtrl::EVT_CLEAR = wxNewEventType();
const wxEventType ListCtrl::EVT_UPDATE_SCROLL = wxNewEventType();
const wxEventType ListCtrl::EVT_KEYUP = wxNewEventType();

wxBEGIN_EVENT_TABLE(ListCtrl, PanelCtrl)
    EVT_COMMAND(wxID_ANY, DataAdapterEvent::EVT_DATA_ADD, ListCtrl::OnItemAdded)
    EVT_COMMAND(wxID_ANY, DataAdapterEvent::EVT_DATA_REMOVE, ListCtrl::OnItemRemoved)
    EVT_COMMAND(wxID_ANY, DataAdapterEvent::EVT_DATA_UPDATE, ListCtrl::OnItemUpdated)
    EVT_COMMAND(wxID_ANY, ListCtrl::EVT_UPDATE_SCROLL, ListCtrl::OnUpdateScroll)
    EVT_SCROLL_CHANGED(ListCtrl::OnScrollChange)
    EVT_MOUSEWHEEL(ListCtrl::OnMouseWheel)
    EVT_BUTTON(wxID_ANY, ListCtrl::OnItemClick)
    EVT_KEY_UP(ListCtrl::OnKeyUp)
    EVT_KEY_DOWN(ListCtrl::OnKeyDown)
wxEND_EVENT_TABLE()

namespace {

const wchar_t* const c_szItemTemplate = L"UIKit::ListItemCtrl";

} // namespace

ListCtrl::ListCtrl(wxWindow* parent, int id, const wxRect& bounds, long style)
    : PanelCtrl(parent, id, bounds, style), ListCtrlDelegate(), ListCtrlDataSource(c_szItemTemplate),
      m_nScrollPosition(0), m_nItemWidth(bounds.width), m_uContentHeight(0), m_uFilterStamp(1),
      m_pItemTemplate(GetRowTemplate()), m_uSortStart(0), m_bSortAscending(true), m_uLastClick(0),
      m_bEditMode(false), m_pScrollArea(nullptr), m_pDelegate(nullptr), m_pDataSource(nullptr),
      m_uSelected(c_uNone), m_bListControlDown(false), m_bListShiftDown(false)
{
    m_pDelegate = BuiltInDelegate();
    m_pDataSource = BuiltInDataSource();
}

ListCtrl::~ListCtrl()
{
    if (m_pDelegate != BuiltInDelegate())
        m_pDelegate->DetachList(this);
    m_pDelegate = BuiltInDelegate();
}

bool ListCtrl::AcceptsFocusFromKeyboard() const
{
    return IsShown() && IsEnabled();
}

void ListCtrl::SetDelegate(IDelegate* delegate)
{
    ListCtrlDelegate* wanted = dynamic_cast<ListCtrlDelegate*>(delegate);
    if (!wanted)
        wanted = BuiltInDelegate();
    if (wanted == m_pDelegate)
        return;
    if (m_pDelegate != BuiltInDelegate())
        m_pDelegate->DetachList(this);
    m_pDelegate = wanted;
    if (wanted != BuiltInDelegate())
        wanted->AttachList(this);
}

void ListCtrl::DelegateGone(ListCtrlDelegate* delegate)
{
    if (m_pDelegate == delegate)
        m_pDelegate = BuiltInDelegate();
}

void ListCtrl::SetDataSource(IDataSource* dataSource)
{
    if (!dataSource) {
        m_pDataSource = BuiltInDataSource();
        return;
    }
    m_pDataSource = dataSource;
    Populate();
}

bool ListCtrl::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    if (!PanelCtrl::LoadDescriptor(descriptor))
        return false;
    m_pScrollArea = Util::FindControl<VScrollCtrl>(this, L"VScrollCtrl", true);
    if (Toolkit::smart_ptr<ListCtrlDescriptor> list = descriptor.DynamicCast<ListCtrlDescriptor>()) {
        m_OddColour = list->m_altBackColorOdd;
        m_EvenColour = list->m_altBackColorEven;
    }
    return true;
}

ListItemCtrl* ListCtrl::AsItem(Control* control)
{
    ListItemCtrl* item = dynamic_cast<ListItemCtrl*>(control);
    if (control && !item) {
        KX_LOG_ERROR("A list row is not a list item: " << TString<wchar_t>(control->GetName().ToStdWstring()));
        control->Destroy();
    }
    return item;
}

void ListCtrl::Populate()
{
    if (m_pDataSource->VirtualDataSource())
        return;
    if (!m_vecItems.empty() && !m_pDelegate->shouldRefresh())
        return;
    RemoveAllItems();
    const unsigned int count = m_pDataSource->getRowCount();
    BaseCtrlDescriptorPtr templ = m_pDataSource->GetRowTemplate();
    Toolkit::smart_ptr<CtrlFactory> factory = Toolkit::Instance<CtrlFactory>();
    if (count == 0 || !templ || !factory)
        return;
    CtrlFactoryGeneratorPtr generator = factory->GetGenerator(templ->m_class);
    if (!generator) {
        KX_LOG_ERROR("No generator for the list's row class " << templ->m_class);
        return;
    }
    // `count` rows are shown. A data source whose rows are slots may skip
    // empty ones, so a row number can lie beyond the count: the filling
    // goes on there while the source still has a row (it moves on to one,
    // or the row is valid) and drops an item it left undecorated.
    unsigned int shown = 0;
    for (unsigned int row = 0; shown < count;) {
        ListItemCtrl* item = AsItem(factory->CreateControl(generator, templ, this, c_uFirstItemId + row));
        if (!item) {
            ++row;
            ++shown;
            continue;
        }
        AddItem(item);
        unsigned int decorated = row;
        m_pDataSource->decorateItemAtRowIndex(decorated, *item);
        if (decorated == c_uNone || (decorated == row && row >= count && !m_pDataSource->isValidAt(row))) {
            RemoveItem(item);
            break;
        }
        // The data source may skip rows, never go back: going back would
        // fill without end.
        if (decorated < row) {
            KX_LOG_ERROR("The data source moved the row back from " << row << " to " << decorated
                                                                   << ": the list stops filling");
            break;
        }
        row = decorated + 1;
        ++shown;
    }
    m_uSortStart = 0;
    m_bSortAscending = true;
    if (m_pDataSource->getRowCount() != 0 && m_pDelegate->shouldSortAtIndex(m_uSortStart, m_bSortAscending))
        Sort(m_uSortStart, m_bSortAscending);
    unsigned int selected = 0;
    if (m_pDataSource->getRowCount() != 0 && m_pDelegate->shouldSelectIndex(selected))
        SetSelectedItem(c_uFirstItemId + selected);
    ArrangeItems();
}

int ListCtrl::AddItem(ListItemCtrl* item)
{
    if (!item)
        return -1;
    if (m_bEditMode)
        item->ToggleEditMode();
    m_uContentHeight += static_cast<unsigned int>(item->GetHeight());
    m_vecItems.push_back(item);
    UpdateScroll(false);
    return static_cast<int>(m_vecItems.size() - 1);
}

int ListCtrl::AddItem(BaseCtrlDescriptorPtr descriptor, const TString<wchar_t>& label, int id,
                      ListItemCtrl::Indicator indicator)
{
    Toolkit::smart_ptr<CtrlFactory> factory = Toolkit::Instance<CtrlFactory>();
    if (!factory)
        return -1;
    // A control of another class stays a child of the list.
    ListItemCtrl* item = dynamic_cast<ListItemCtrl*>(factory->CreateControl(descriptor, this, id));
    if (!item)
        return -1;
    if (!label.empty())
        item->SetControlLabel(label);
    item->SetIndicator(indicator);
    return AddItem(item);
}

int ListCtrl::AddItem(const TString<wchar_t>& templateName, const TString<wchar_t>& label, int id,
                      ListItemCtrl::Indicator indicator)
{
    Toolkit::smart_ptr<TemplateManager> templates = Toolkit::Instance<TemplateManager>();
    return AddItem(templates ? templates->Get(templateName) : BaseCtrlDescriptorPtr(), label, id, indicator);
}

int ListCtrl::AddItem(const TString<wchar_t>& label, int id, ListItemCtrl::Indicator indicator)
{
    return AddItem(m_pItemTemplate, label, id, indicator);
}

void ListCtrl::RemoveItem(ListItemCtrl* item)
{
    if (!item)
        return;
    std::vector<ListItemCtrl*>::iterator found = std::find(m_vecItems.begin(), m_vecItems.end(), item);
    if (found == m_vecItems.end())
        return;
    const unsigned int position = static_cast<unsigned int>(found - m_vecItems.begin());
    // The selection follows its item, and goes with it.
    if (m_uSelected != c_uNone) {
        if (position == m_uSelected)
            m_uSelected = c_uNone;
        else if (position < m_uSelected)
            --m_uSelected;
    }
    m_uContentHeight -= static_cast<unsigned int>(item->GetHeight());
    m_vecItems.erase(found);
    item->Destroy();
    UpdateScroll(false);
}

void ListCtrl::RemoveAllItems()
{
    const std::vector<ListItemCtrl*> items = m_vecItems;
    m_vecItems.clear();
    for (ListItemCtrl* item : items)
        item->Destroy();
    m_uSelected = c_uNone;
    m_uContentHeight = 0;
    m_nScrollPosition = 0;
    UpdateScroll(true);
    wxCommandEvent clear(EVT_CLEAR, -1);
    clear.SetEventObject(this);
    PostToParent(clear);
}

void ListCtrl::ToggleEditMode()
{
    m_bEditMode = !m_bEditMode;
    m_pDataSource->doDeselectedAll();
    for (ListItemCtrl* item : m_vecItems) {
        item->Select(false);
        item->ToggleEditMode();
        // The check marks come and go with edit mode.
        item->RefreshUpdate(false);
    }
    m_uSelected = c_uNone;
}

ListItemCtrl* ListCtrl::FindItem(unsigned int id, unsigned int* position) const
{
    for (size_t i = 0; i < m_vecItems.size(); ++i)
        if (static_cast<unsigned int>(m_vecItems[i]->GetId()) == id) {
            if (position)
                *position = static_cast<unsigned int>(i);
            return m_vecItems[i];
        }
    return nullptr;
}

void ListCtrl::OnItemAdded(wxCommandEvent& event)
{
    DataAdapterDataEvent* data = dynamic_cast<DataAdapterDataEvent*>(&event);
    Toolkit::smart_ptr<CtrlFactory> factory = Toolkit::Instance<CtrlFactory>();
    if (!data || !factory)
        return;
    const unsigned int row = data->GetRow();
    ListItemCtrl* item =
        AsItem(factory->CreateControl(m_pDataSource->GetRowTemplate(), this, static_cast<int>(c_uFirstItemId + row)));
    if (!item)
        return;
    unsigned int decorated = row;
    m_pDataSource->decorateItemAtRowIndex(decorated, *item);
    AddItem(item);
    Sort(m_uSortStart, m_bSortAscending);
    ArrangeItems();
}

void ListCtrl::OnItemRemoved(wxCommandEvent& event)
{
    DataAdapterDataEvent* data = dynamic_cast<DataAdapterDataEvent*>(&event);
    if (!data)
        return;
    unsigned int position = 0;
    ListItemCtrl* item = FindItem(c_uFirstItemId + data->GetRow(), &position);
    if (!item)
        return;
    const bool wasSelected = position == m_uSelected;
    RemoveItem(item);
    ArrangeItems();
    if (wasSelected)
        PostSelection(-1, -1);
}

void ListCtrl::OnItemUpdated(wxCommandEvent& event)
{
    DataAdapterDataEvent* data = dynamic_cast<DataAdapterDataEvent*>(&event);
    if (!data)
        return;
    unsigned int row = data->GetRow();
    ListItemCtrl* item = FindItem(c_uFirstItemId + row, nullptr);
    if (!item || !m_pDataSource->isValidAt(row))
        return;
    m_pDataSource->decorateItemAtRowIndex(row, *item);
    item->Enable(true);
    Sort(m_uSortStart, m_bSortAscending);
    ArrangeItems();
}

void ListCtrl::OnItemDoubleClick(wxCommandEvent& event) {}

void ListCtrl::OnItemClick(wxCommandEvent& event)
{
    const unsigned int now = Toolkit::GetTickCount();
    const unsigned int previous = m_uLastClick;
    const unsigned int id = static_cast<unsigned int>(event.GetId());
    m_uLastClick = now;
    // The second click of a double click is the list's alone: the screen
    // had the first, and a row's button drops any other click this close,
    // so the screen acts once per gesture.
    if (now - previous < c_uDoubleClickMs && id == TransformIndexToId(m_uSelected)) {
        OnItemDoubleClick(event);
        return;
    }
    if (event.GetId() >= static_cast<int>(c_uFirstItemId)) {
        ListItemCtrl* item = dynamic_cast<ListItemCtrl*>(event.GetEventObject());
        if (item && item->IsEnabled()) {
            SetSelectedItem(id);
            // The rows are buttons that take no focus: the keys that follow
            // the click move on from the clicked row.
            if (IsShownOnScreen() && FindFocus() != this)
                SetFocus();
        }
    }
    // The click goes on to the screen as well.
    event.Skip();
}

void ListCtrl::OnMouseWheel(wxMouseEvent& event)
{
    if (m_pScrollArea && m_pScrollArea->IsShown())
        m_pScrollArea->GetEventHandler()->ProcessEvent(event);
}

void ListCtrl::OnKeyDown(wxKeyEvent& event)
{
    m_bListControlDown = event.ControlDown();
    m_bListShiftDown = event.ShiftDown();
    // Control and Alt chords are the screen's shortcuts.
    if (!event.HasModifiers())
        ScrollByKey(event.GetKeyCode());
    PostToParent(event);
}

void ListCtrl::OnKeyUp(wxKeyEvent& event)
{
    wxCommandEvent up(EVT_KEYUP, -1);
    up.SetEventObject(this);
    up.SetInt(event.GetKeyCode());
    up.SetExtraLong(HotkeyModifierOffset(m_bListControlDown, m_bListShiftDown));
    GetEventHandler()->AddPendingEvent(up);
    m_bListControlDown = false;
    m_bListShiftDown = false;
    PostToParent(event);
}

void ListCtrl::PostToParent(wxEvent& event)
{
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->AddPendingEvent(event);
}

void ListCtrl::PostSelection(int id, int position)
{
    wxCommandEvent selected(EVT_ITEM_SELECTED, id);
    selected.SetEventObject(this);
    selected.SetInt(position);
    PostToParent(selected);
}

} // namespace UIKit
