// WifiSettings::WifiProfileListItem: one saved Wi-Fi profile in the
// favourites list: its SSID drawn in the row's "Name" template, an edit
// button ("Edit", 8027) and a delete button ("Delete", 8026; disabled for a
// profile of the store's default file) kept at the row's right edge.
// Clicks go to the favourites item. The key is never shown or logged.
// GUI thread; a child window of the list, rebuilt at every filling.
#pragma once

#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/StaticTextCtrlDescriptor.h"
#include "UI/toolkit/lists/ListItemCtrl.h"
#include "wifi/ConnectionProfile.h"

namespace WifiSettings {

class FavoriteListSettingItem;

class WifiProfileListItem : public UIKit::ListItemCtrl
{
public:
    WifiProfileListItem(wxWindow* parent, int id, const wxRect& bounds);
    ~WifiProfileListItem() override;

    // False when the row cannot load or has no "Name" text template.
    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    void OnSize(wxSizeEvent& event) override;
    void DrawCustom(wxDC& dc) override;

    void SetProfile(Wifi::ConnectionProfilePtr profile);
    void SetSettingItem(Toolkit::smart_ptr<FavoriteListSettingItem> item);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);

    const Wifi::ConnectionProfilePtr& GetProfile() const { return m_pProfile; }
    UIKit::ButtonCtrl* GetDeleteButton() const { return m_pDelete; }
    UIKit::ButtonCtrl* GetEditButton() const { return m_pEdit; }

    // Room between the delete button and the row's right edge, and between
    // the two buttons.
    static constexpr int c_nRightMargin = 10;
    static constexpr int c_nButtonGap = 3;

private:
    Wifi::ConnectionProfilePtr m_pProfile;
    Toolkit::smart_ptr<FavoriteListSettingItem> m_pSettingItem;
    Toolkit::smart_ptr<UIKit::StaticTextCtrlDescriptor> m_pNameTemplate;
    UIKit::ButtonCtrl* m_pDelete;
    UIKit::ButtonCtrl* m_pEdit;

    wxDECLARE_EVENT_TABLE();
};

class WifiProfileListItemGenerator : public UIKit::ControlGenerator<UIKit::ButtonCtrlDescriptor, WifiProfileListItem>
{
};

} // namespace WifiSettings
