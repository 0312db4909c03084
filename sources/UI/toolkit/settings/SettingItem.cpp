#include "UI/toolkit/settings/SettingItem.h"

#include "UI/toolkit/lists/ListItemCtrl.h"

namespace UIKit {

const wchar_t* const SettingItem::c_szRowTemplate = L"UIKit::ListItemCtrl_";
const wchar_t* const SettingItem::c_szPanelTemplate = L"UIKit::SettingPanel";

SettingItem::SettingItem(const TString<wchar_t>& label, const TString<wchar_t>& rowTemplate,
                         const TString<wchar_t>& panelTemplate)
    : m_strLabel(label), m_strRowTemplate(rowTemplate), m_strPanelTemplate(panelTemplate)
{
}

SettingItem::~SettingItem() {}

void SettingItem::AddItem(Ptr item)
{
    m_vecItems.push_back(item);
}

void SettingItem::SetParentItem(Ptr parent)
{
    m_pParent = parent;
}

void SettingItem::RemoveAllItems()
{
    for (Ptr& child : m_vecItems)
        if (child)
            child->RemoveAllItems();
    m_pParent = Ptr();
}

bool SettingItem::Initialize()
{
    return true;
}

void SettingItem::ConfigureListItem(ListItemCtrl& row)
{
    row.SetControlLabel(m_strLabel);
    if (!m_vecItems.empty())
        row.SetIndicator(ListItemCtrl::NextIndicator);
}

bool SettingItem::IsVisible()
{
    return true;
}

bool SettingItem::ManageItemSelection(ListItemCtrl&)
{
    if (!m_vecItems.empty())
        return false;
    return m_strPanelTemplate == c_szPanelTemplate;
}

unsigned int SettingItem::Level() const
{
    unsigned int level = 0;
    for (const SettingItem* item = this; item->m_pParent; item = item->m_pParent.get())
        ++level;
    return level;
}

} // namespace UIKit
