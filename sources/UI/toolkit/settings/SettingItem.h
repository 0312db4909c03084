// UIKit::SettingItem: one node of the settings tree: a row on its parent's
// page and, with children or a page template of its own, a page. The UI
// toolkit makes the root and the grouping items; the UI plug-ins derive
// their own (check boxes, values, entries opening screens) and hand them to
// the settings controller by name.
//
// A parent holds its children and each child its parent, both shared: the
// tree keeps itself alive until RemoveAllItems on the root cuts the upward
// links. Built, configured and clicked on the GUI thread; no lock.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace UIKit {

class ListItemCtrl;

class KX_EXPORT SettingItem
{
public:
    typedef Toolkit::smart_ptr<SettingItem, Toolkit::smart_ptr_policy> Ptr;

    SettingItem(const TString<wchar_t>& label, const TString<wchar_t>& rowTemplate,
                const TString<wchar_t>& panelTemplate);
    virtual ~SettingItem();

    // Appends (no duplicate check); the child's parent is not set.
    virtual void AddItem(Ptr item);
    virtual void SetParentItem(Ptr parent);
    // Cuts every upward link below and here; the children lists stay.
    virtual void RemoveAllItems();
    // Refreshes the item's data before its row is built or refreshed; true.
    virtual bool Initialize();
    // The label, and the next indicator when the item has children.
    virtual void ConfigureListItem(ListItemCtrl& row);
    virtual bool IsVisible();
    // True when the click was handled here and the page stays; false opens
    // the item's own page.
    virtual bool ManageItemSelection(ListItemCtrl& row);
    // The number of ancestors (0 for the root).
    virtual unsigned int Level() const;

    void SetLabel(const TString<wchar_t>& label) { m_strLabel = label; }
    const TString<wchar_t>& GetLabel() const { return m_strLabel; }
    const TString<wchar_t>& GetRowTemplate() const { return m_strRowTemplate; }
    const TString<wchar_t>& GetPanelTemplate() const { return m_strPanelTemplate; }
    const Ptr& GetParentItem() const { return m_pParent; }
    const std::vector<Ptr>& GetItems() const { return m_vecItems; }

    static const wchar_t* const c_szRowTemplate;
    static const wchar_t* const c_szPanelTemplate;

protected:
    TString<wchar_t> m_strLabel;
    TString<wchar_t> m_strRowTemplate;
    TString<wchar_t> m_strPanelTemplate;
    Ptr m_pParent;
    std::vector<Ptr> m_vecItems;
};

typedef SettingItem::Ptr SettingItemPtr;

} // namespace UIKit
