// The favourites page of the GSM settings. FavoriteListItemCtrl is one
// row: the profile's name, "APN <apn>", a sticker checked for the selected
// modem's default profile; a click makes its profile the default, Edit
// and Delete hand it to the favourites entry (Delete is disabled on the
// default, both on read-only profiles). Every row follows the profile
// controller's default-changed events. FavoriteListSettingPanel lists one
// row per stored user profile, a label in place of an empty list, and
// turns the page's Add into the favourites entry's add road.
//
// GUI thread; the rows are children of the page's list, the page a child
// of the settings screen.
#pragma once

#include "UI/plugins/gsmsettings/SettingItems.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/FontDescriptor.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"
#include "UI/toolkit/lists/ListItemCtrl.h"
#include "UI/toolkit/settings/SettingPanel.h"
#include "connection/ConnectionProfile.h"

namespace UIKit {
class StaticTextCtrl;
} // namespace UIKit

namespace UIGsmSettings {

typedef Toolkit::smart_ptr<FavoriteListSettingItem, Toolkit::smart_ptr_policy> FavoriteListSettingItemPtr;

class FavoriteListItemCtrl : public UIKit::ListItemCtrl
{
public:
    FavoriteListItemCtrl(wxWindow* parent, int id, const wxRect& rect);
    ~FavoriteListItemCtrl() override;

    // False without the "FavoriteName" and "FavoriteInfo" text templates
    // and their fonts; the stickers and buttons are optional.
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    // Delete and Edit at the row's right end.
    void OnSize(wxSizeEvent& event) override;
    void DrawCustom(wxDC& dc) override;
    // The click, then the row's profile offered as the selected modem's
    // default.
    void OnLeftUp(wxMouseEvent& event) override;

    void SetConnection(Connection::ConnectionProfilePtr profile);
    void SetSettingItem(FavoriteListSettingItemPtr item) { m_pSettingItem = item; }
    // The default mark, the selection and the buttons from the selected
    // modem's default; nothing changes without a modem or a default.
    void ConfigureItem();
    void OnProfileChange(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);

    bool IsDefault() const { return m_bDefault; }
    const Connection::ConnectionProfilePtr& GetProfile() const { return m_pProfile; }
    UIKit::ButtonCtrl* GetDeleteButton() const { return m_pDelete; }
    UIKit::ButtonCtrl* GetEditButton() const { return m_pEdit; }
    // "<LB_ICONNECT_PROFILE_EDIT_APN> <apn>".
    TString<wchar_t> InfoText() const;

private:
    FavoriteListSettingItemPtr m_pSettingItem;
    Connection::ConnectionProfilePtr m_pProfile;
    bool m_bDefault;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_pNameTemplate;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_pInfoTemplate;
    Toolkit::smart_ptr<UIKit::PanelCtrlDescriptor> m_pChecked;
    Toolkit::smart_ptr<UIKit::PanelCtrlDescriptor> m_pUnchecked;
    UIKit::FontDescriptorPtr m_pInfoFont;
    UIKit::FontDescriptorPtr m_pNameFont;
    UIKit::ButtonCtrl* m_pDelete;
    UIKit::ButtonCtrl* m_pEdit;

    wxDECLARE_EVENT_TABLE();
};

class FavoriteListSettingPanel : public UIKit::SettingPanel
{
public:
    FavoriteListSettingPanel(wxWindow* parent, int id, wxRect rect);
    ~FavoriteListSettingPanel() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    // One row per stored user profile, in the store's order.
    void Populate() override;
    // Add (8025) starts adding a profile; the rest goes to the page.
    void OnControlClicked(wxCommandEvent& event);

    UIKit::StaticTextCtrl* GetNoProfileLabel() const { return m_pNoProfileLabel; }

    static const wchar_t* const c_szRowTemplate;

private:
    UIKit::StaticTextCtrl* m_pNoProfileLabel;

    wxDECLARE_EVENT_TABLE();
};

class FavoriteListItemCtrlGenerator : public UIKit::ControlGenerator<UIKit::ButtonCtrlDescriptor, FavoriteListItemCtrl>
{
};

class FavoriteListSettingPanelGenerator
    : public UIKit::ControlGenerator<UIKit::PanelCtrlDescriptor, FavoriteListSettingPanel>
{
};

} // namespace UIGsmSettings
