#include "UI/toolkit/settings/SettingPanel.h"

#include "UI/toolkit/controls/ToolBar.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "UI/toolkit/lists/ListItemCtrl.h"
#include "UI/toolkit/settings/MainSettingsController.h"
#include "toolkit/core/Instance.h"

namespace UIKit {

wxBEGIN_EVENT_TABLE(SettingPanel, PanelCtrl)
    EVT_BUTTON(wxID_ANY, SettingPanel::OnButtonClicked)
wxEND_EVENT_TABLE()

SettingPanel::SettingPanel(wxWindow* parent, int id, const wxRect&)
    : PanelCtrl(parent, id, wxRect(), wxBORDER_NONE), m_pToolBar(nullptr), m_pTitleLabel(nullptr), m_pList(nullptr)
{
}

SettingPanel::~SettingPanel() {}

bool SettingPanel::LoadDescriptor(BaseCtrlDescriptorPtr descriptor)
{
    PanelCtrl::LoadDescriptor(descriptor);
    m_pToolBar = dynamic_cast<ToolBar*>(FindWindowByName(L"Toolbar", this));
    m_pTitleLabel = dynamic_cast<Control*>(FindWindowByName(L"TitleLabel", this));
    m_pList = dynamic_cast<ListCtrl*>(FindWindowByName(L"List", this));
    return true;
}

void SettingPanel::SetRootSettingItem(SettingItemPtr item)
{
    if (!item)
        return;
    m_pItem = item;
    const unsigned int level = item->Level();
    if (m_pTitleLabel)
        m_pTitleLabel->SetControlLabel(item->GetLabel());
    if (level == 0)
        ResizeContent();
    Populate();
    if (m_pToolBar) {
        m_pToolBar->ShowItem(c_nBackToRootId, level > 1);
        m_pToolBar->ShowItem(c_nBackId, level > 0);
    }
}

void SettingPanel::Populate()
{
    if (!m_pList || !m_pItem)
        return;
    m_pList->RemoveAllItems();
    Toolkit::smart_ptr<CtrlFactory> factory = Toolkit::Instance<CtrlFactory>();
    const std::vector<SettingItemPtr> children = m_pItem->GetItems();
    for (unsigned int n = 0; n < children.size(); ++n) {
        const SettingItemPtr& child = children[n];
        if (!child)
            continue;
        child->Initialize();
        if (!child->IsVisible() || !factory)
            continue;
        ListItemCtrl* row = factory->CreateControl<ListItemCtrl>(child->GetRowTemplate(), m_pList,
                                                                 static_cast<int>(ListCtrl::c_uFirstItemId + n));
        if (!row)
            continue;
        child->ConfigureListItem(*row);
        m_pList->AddItem(row);
    }
    m_pList->UpdateScroll(true);
    m_pList->ArrangeItems();
    // A page refreshed behind another screen (a modem's information came)
    // leaves the keyboard where the user is typing.
    if (m_pList->IsShownOnScreen())
        m_pList->SetFocus();
}

void SettingPanel::RefreshRows()
{
    if (!m_pList || !m_pItem)
        return;
    const std::vector<SettingItemPtr> children = m_pItem->GetItems();
    std::vector<int> shown;
    for (unsigned int n = 0; n < children.size(); ++n)
        if (children[n]) {
            children[n]->Initialize();
            if (children[n]->IsVisible())
                shown.push_back(static_cast<int>(ListCtrl::c_uFirstItemId + n));
        }
    std::vector<int> rows;
    for (ListItemCtrl* row : m_pList->GetItems())
        rows.push_back(row->GetId());
    if (rows != shown) {
        Populate();
        return;
    }
    for (ListItemCtrl* row : m_pList->GetItems()) {
        children[row->GetId() - ListCtrl::c_uFirstItemId]->ConfigureListItem(*row);
        row->RefreshUpdate(true);
    }
}

void SettingPanel::UpdateSettingItem(unsigned int index, SettingItemPtr item)
{
    if (!item || item->GetParentItem().get() != m_pItem.get() || !m_pList)
        return;
    for (ListItemCtrl* row : m_pList->GetItems())
        if (row->GetId() == static_cast<int>(ListCtrl::c_uFirstItemId + index)) {
            item->Initialize();
            item->ConfigureListItem(*row);
            row->RefreshUpdate(true);
            return;
        }
}

void SettingPanel::ResizeContent()
{
    if (!m_pTitleLabel || !m_pToolBar || m_pTitleLabel->GetParent() == m_pToolBar)
        return;
    m_pToolBar->Hide();
    PanelCtrl* borders = dynamic_cast<PanelCtrl*>(FindWindowByName(L"Borders", this));
    if (!borders)
        return;
    BaseCtrlDescriptorPtr own = GetDescriptor();
    if (own && own->m_hasPadding) {
        const wxRect& p = own->m_padding;
        const wxSize size = GetSize();
        borders->SetSize(p.y, p.x, size.x - p.y - p.width, size.y - p.x - p.height, wxSIZE_AUTO);
    }
    BaseCtrlDescriptorPtr inner = borders->GetDescriptor();
    if (inner && inner->m_hasPadding && m_pList) {
        const wxRect& q = inner->m_padding;
        const wxSize size = borders->GetSize();
        m_pList->SetSize(q.y, q.x, size.x - q.y - q.width, size.y - q.x - q.height, wxSIZE_AUTO);
    }
}

// Ids below the rows (the back buttons) go on to the screen.
void SettingPanel::OnControlClicked(wxCommandEvent& event)
{
    if (event.GetId() < static_cast<int>(ListCtrl::c_uFirstItemId)) {
        event.Skip();
        return;
    }
    if (!m_pList)
        return;
    for (ListItemCtrl* row : m_pList->GetItems())
        if (row->GetId() == event.GetId()) {
            if (MainSettingsControllerPtr settings = Toolkit::Instance<MainSettingsController>())
                settings->ForwardToSettingItem(event.GetId() - ListCtrl::c_uFirstItemId, *row);
            return;
        }
}

} // namespace UIKit
