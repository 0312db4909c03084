// The folding row: header, client, toggle, its height and its list
// re-arranged. GUI thread.
#include "UI/toolkit/lists/ContainerListItemCtrl.h"

#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "toolkit/core/Instance.h"

namespace UIKit {

// Button commands climb through parent windows, so the toggle reaches this entry even when it sits
// deeper than a direct child.
wxBEGIN_EVENT_TABLE(ContainerListItemCtrl, ListItemCtrl)
    EVT_BUTTON(ContainerListItemCtrl::c_nToggleId, ContainerListItemCtrl::OnToggle)
wxEND_EVENT_TABLE()

ContainerListItemCtrl::ContainerListItemCtrl(wxWindow* parent, int id, const wxRect& bounds)
    : ListItemCtrl(parent, id, bounds), m_bExpanded(true), m_pClient(nullptr), m_pHeader(nullptr),
      m_strContainerSortString(id)
{
}

ContainerListItemCtrl::~ContainerListItemCtrl() {}

// The client is visible only when the row is both shown and expanded, so showing a folded row
// again does not reveal its client. The result is the base class's alone.
bool ContainerListItemCtrl::Show(bool show)
{
    const bool changed = ListItemCtrl::Show(show);
    if (m_pClient)
        m_pClient->Show(show && m_bExpanded);
    return changed;
}

bool ContainerListItemCtrl::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    if (!ListItemCtrl::LoadDescriptor(descriptor))
        return false;
    m_pHeader = Util::FindControl<ButtonCtrl>(this, L"Header", true);
    return true;
}

void ContainerListItemCtrl::SetControlLabel(const TString<wchar_t>& text)
{
    ListItemCtrl::SetControlLabel(text);
    if (m_pHeader)
        m_pHeader->SetControlLabel(text);
}

// Holds the text of the row's own identifier until PlaceClient puts the client's there.
TString<wchar_t> ContainerListItemCtrl::GetSortString() const
{
    return m_strContainerSortString;
}

void ContainerListItemCtrl::OnToggle(wxCommandEvent& event)
{
    // The flag is flipped first because DisplayClientArea reads it to choose the height.
    m_bExpanded = !m_bExpanded;
    DisplayClientArea();
}

void ContainerListItemCtrl::OnChildSize(wxSizeEvent& event)
{
    // A child that changes size may change the height the row needs, so the height is worked out
    // again.
    DisplayClientArea();
}

void ContainerListItemCtrl::UpdateLayout()
{
    ListItemCtrl::UpdateLayout();
    const int width = GetWidth();
    if (m_pHeader)
        m_pHeader->SetWidth(width);
    if (m_pClient)
        m_pClient->SetWidth(width);
}

void ContainerListItemCtrl::OnSize(wxSizeEvent& event)
{
    UpdateLayout();
    ListItemCtrl::OnSize(event);
}

void ContainerListItemCtrl::DisplayClientArea()
{
    // With a header 40 high and a client 120 high, the row is 160 when expanded and 40 when folded
    // or without a client. A missing header counts as 0.
    const int header = m_pHeader ? m_pHeader->GetHeight() : 0;
    if (!m_pClient) {
        SetHeight(header);
    } else if (!m_bExpanded) {
        SetHeight(header);
        m_pClient->Show(false);
    } else {
        SetHeight(header + m_pClient->GetHeight());
        m_pClient->Show(true);
    }
    // Comes after the height is set in every branch, so the list arranges its rows by the new
    // height.
    UpdateParentList();
}

void ContainerListItemCtrl::UpdateParentList()
{
    // Under a parent that is not a ListCtrl the cast gives null and nothing is re-arranged.
    if (ListCtrl* list = dynamic_cast<ListCtrl*>(GetParent()))
        list->ArrangeItems();
}

// A replaced client is hidden and destroyed at once: it is the item's own
// child, and no click of its own is being handled when a new one is set.
void ContainerListItemCtrl::DropClient()
{
    if (!m_pClient)
        return;
    Control* old = m_pClient;
    // The member is cleared before the window goes, so a layout call made meanwhile finds no
    // client instead of one being destroyed.
    m_pClient = nullptr;
    old->Hide();
    old->Destroy();
}

void ContainerListItemCtrl::PlaceClient()
{
    // The sort text is set before DisplayClientArea makes the list re-arrange, so the list can
    // already see the new key. A client with identifier 12 makes the row sort as "12".
    m_strContainerSortString = TString<wchar_t>(m_pClient->GetId());
    m_pClient->Move(0, m_pHeader ? m_pHeader->GetHeight() : 0);
    UpdateLayout();
    DisplayClientArea();
}

void ContainerListItemCtrl::SetClientCtrl(BaseCtrlDescriptorPtr descriptor)
{
    if (!descriptor)
        return;
    DropClient();
    Toolkit::smart_ptr<CtrlFactory> factory = Toolkit::Instance<CtrlFactory>();
    // The client takes the descriptor's own identifier, which then becomes the row's sort text;
    // the template overload passes the row's identifier instead.
    m_pClient = factory ? factory->CreateControl(descriptor, this, descriptor->m_id) : nullptr;
    if (m_pClient)
        PlaceClient();
}

void ContainerListItemCtrl::SetClientCtrl(const TString<wchar_t>& templateName)
{
    DropClient();
    Toolkit::smart_ptr<CtrlFactory> factory = Toolkit::Instance<CtrlFactory>();
    m_pClient = factory ? factory->CreateControl<Control>(templateName, this, GetId()) : nullptr;
    if (m_pClient)
        PlaceClient();
}

} // namespace UIKit
