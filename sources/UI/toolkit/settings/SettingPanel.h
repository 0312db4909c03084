// UIKit::SettingPanel: one page of the settings screen, bound to a setting
// item: a title ("TitleLabel"), a toolbar with the two back buttons (8016 to
// the root page, 8017 one page back) and a list ("List") whose rows are the
// item's children, row n with id 8062 + n. UI plug-ins derive their own
// pages from it. GUI thread; a child window of the settings screen.
#pragma once

#include "UI/toolkit/controls/PanelCtrl.h"
#include "UI/toolkit/settings/SettingItem.h"
#include "toolkit/core/Export.h"

namespace UIKit {

class ListCtrl;
class ToolBar;

class KX_EXPORT SettingPanel : public PanelCtrl
{
public:
    // The rectangle is not used: the screen gives the page its place.
    SettingPanel(wxWindow* parent, int id, const wxRect& rect);
    ~SettingPanel() override;

    // Loads the page and finds its title, toolbar and list; true.
    bool LoadDescriptor(BaseCtrlDescriptorPtr descriptor) override;
    void SetRootSettingItem(SettingItemPtr item);
    // Rebuilds the rows.
    virtual void Populate();
    // Refreshes the rows in place while the same children are shown (the
    // scroll position and the selection stay); rebuilds them otherwise.
    virtual void RefreshRows();
    void UpdateSettingItem(unsigned int index, SettingItemPtr item);
    // The root page: the list takes the room of the hidden toolbar.
    void ResizeContent();
    void OnControlClicked(wxCommandEvent& event);

    const SettingItemPtr& GetRootSettingItem() const { return m_pItem; }
    Control* GetTitleLabel() const { return m_pTitleLabel; }
    ListCtrl* GetList() const { return m_pList; }
    ToolBar* GetToolBar() const { return m_pToolBar; }

    static constexpr int c_nBackToRootId = 8016;
    static constexpr int c_nBackId = 8017;

protected:
    SettingItemPtr m_pItem;
    ToolBar* m_pToolBar;
    Control* m_pTitleLabel;
    ListCtrl* m_pList;

private:
    void OnButtonClicked(wxCommandEvent& event) { OnControlClicked(event); }

    wxDECLARE_EVENT_TABLE();
};

} // namespace UIKit
