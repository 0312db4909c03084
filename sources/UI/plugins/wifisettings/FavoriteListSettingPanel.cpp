#include "UI/plugins/wifisettings/FavoriteListSettingPanel.h"

#include "UI/plugins/wifisettings/FavoriteListSettingItem.h"
#include "UI/plugins/wifisettings/WifiProfileListItem.h"
#include "UI/toolkit/controls/StaticTextCtrl.h"
#include "UI/toolkit/controls/UIUtil.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/lists/ListCtrl.h"
#include "toolkit/core/Instance.h"
#include "wifi/ConnectionProfilesManager.h"

namespace WifiSettings {

namespace {

const wchar_t* const c_szRowTemplate = L"WifiSettings::WifiProfileListItem";

} // namespace

wxBEGIN_EVENT_TABLE(FavoriteListSettingPanel, UIKit::SettingPanel)
    EVT_BUTTON(wxID_ANY, FavoriteListSettingPanel::OnControlClicked)
wxEND_EVENT_TABLE()

FavoriteListSettingPanel::FavoriteListSettingPanel(wxWindow* parent, int id, const wxRect& rect)
    : UIKit::SettingPanel(parent, id, rect), m_pNoProfileLabel(nullptr)
{
}

FavoriteListSettingPanel::~FavoriteListSettingPanel() {}

bool FavoriteListSettingPanel::LoadDescriptor(UIKit::BaseCtrlDescriptorPtr descriptor)
{
    if (!UIKit::SettingPanel::LoadDescriptor(descriptor))
        return false;
    m_pNoProfileLabel = UIKit::Util::FindControl<UIKit::StaticTextCtrl>(this, L"NoProfileLabel", true);
    return true;
}

void FavoriteListSettingPanel::Populate()
{
    UIKit::ListCtrl* list = UIKit::Util::FindControl<UIKit::ListCtrl>(this, L"List", true);
    Toolkit::smart_ptr<Wifi::ConnectionProfilesManager> store = Toolkit::Instance<Wifi::ConnectionProfilesManager>();
    if (!list || !store)
        return;
    list->RemoveAllItems();
    Wifi::ConnectionProfilesManager::ProfileList profiles;
    store->GetProfiles(profiles, true);
    Toolkit::smart_ptr<FavoriteListSettingItem> item = m_pItem.DynamicCast<FavoriteListSettingItem>();
    Toolkit::smart_ptr<UIKit::CtrlFactory> factory = Toolkit::Instance<UIKit::CtrlFactory>();
    for (const Wifi::ConnectionProfilePtr& profile : profiles) {
        if (!profile || profile->IsBuiltIn() || !factory)
            continue;
        WifiProfileListItem* row = factory->CreateControl<WifiProfileListItem>(c_szRowTemplate, list, -1);
        if (!row)
            continue;
        row->SetProfile(profile);
        row->SetSettingItem(item);
        list->AddItem(row);
    }
    const bool any = !list->GetItems().empty();
    list->Show(any);
    if (m_pNoProfileLabel)
        m_pNoProfileLabel->Show(!any);
    list->ArrangeItems();
}

void FavoriteListSettingPanel::RefreshRows()
{
    Populate();
}

void FavoriteListSettingPanel::OnControlClicked(wxCommandEvent& event)
{
    if (event.GetId() == c_nAddId) {
        if (Toolkit::smart_ptr<FavoriteListSettingItem> item = m_pItem.DynamicCast<FavoriteListSettingItem>())
            item->OnProfileAdd();
        return;
    }
    UIKit::SettingPanel::OnControlClicked(event);
}

} // namespace WifiSettings
