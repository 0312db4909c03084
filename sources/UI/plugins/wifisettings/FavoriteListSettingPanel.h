// WifiSettings::FavoriteListSettingPanel: the page of "WIFI::Favorites":
// one WifiProfileListItem per saved profile of the user's file (hidden ones
// too; those of the store's default file never), the add button (8025),
// and "NoProfileLabel" in place of the list while there is none. The
// settings screen fills it again each time it shows it. GUI thread; a
// child window of the settings screen.
#pragma once

#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/settings/SettingPanel.h"

namespace UIKit {
class StaticTextCtrl;
} // namespace UIKit

namespace WifiSettings {

class FavoriteListSettingPanel : public UIKit::SettingPanel
{
public:
    FavoriteListSettingPanel(wxWindow* parent, int id, const wxRect& rect);
    ~FavoriteListSettingPanel() override;

    bool LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor) override;
    // Without "List" or the profile store, nothing changes.
    void Populate() override;
    // The rows are the store's profiles, not the item's children: filled
    // again.
    void RefreshRows() override;
    void OnControlClicked(wxCommandEvent& event);

    static constexpr int c_nAddId = 8025;

private:
    UIKit::StaticTextCtrl* m_pNoProfileLabel;

    wxDECLARE_EVENT_TABLE();
};

class FavoriteListSettingPanelGenerator
    : public UIKit::ControlGenerator<UIKit::PanelCtrlDescriptor, FavoriteListSettingPanel>
{
};

} // namespace WifiSettings
