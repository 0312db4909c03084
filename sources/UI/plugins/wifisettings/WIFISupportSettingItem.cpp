#include "UI/plugins/wifisettings/WIFISupportSettingItem.h"

#include "UI/plugins/wifisettings/WifiSettingsText.h"
#include "UI/toolkit/lists/CheckedListItemCtrl.h"
#include "UI/toolkit/settings/MainSettingsController.h"
#include "toolkit/core/Guarded.h"
#include "toolkit/core/ILogger.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/ThreadPool.h"
#include "voravezivazo/VoravEzivazoManager.h"

namespace WifiSettings {

namespace {

void RefreshRow(UIKit::SettingItem& item)
{
    if (Toolkit::smart_ptr<UIKit::MainSettingsController> settings = Toolkit::Instance<UIKit::MainSettingsController>())
        settings->UpdateSettingItem(item);
}

} // namespace

WIFISupportSettingItem::WIFISupportSettingItem()
    : UIKit::SettingItem(Text("LB_SETTINGS_WIFISUPPORT"), L"UIKit::CheckedListItemCtrl_", L"UIKit::SettingPanel"),
      m_bWifiAllowed(false),
      m_bBusy(false),
      m_pLink(new UIKit::ItemLink<WIFISupportSettingItem>(this))
{
}

WIFISupportSettingItem::~WIFISupportSettingItem()
{
    m_pLink->Clear();
}

bool WIFISupportSettingItem::Initialize()
{
    Toolkit::smart_ptr<VoravEzivazo::VoravEzivazoManager> manager = Toolkit::Instance<VoravEzivazo::VoravEzivazoManager>();
    m_bWifiAllowed = manager && (manager->GetAllowedNetworks() & VoravEzivazo::TechnologyWifi) != 0;
    return true;
}

void WIFISupportSettingItem::ConfigureListItem(UIKit::ListItemCtrl& row)
{
    UIKit::CheckedListItemCtrl* check = dynamic_cast<UIKit::CheckedListItemCtrl*>(&row);
    if (check == nullptr) {
        KX_LOG_ERROR("WIFI::WIFISupport: the row is no checked list item; the pack's row class is wrong");
        row.SetControlLabel(m_strLabel);
        return;
    }
    check->SetControlLabel(m_strLabel);
    if (m_bBusy)
        check->SetState(UIKit::CheckedListItemCtrl::Working);
    else
        check->SetState(m_bWifiAllowed ? UIKit::CheckedListItemCtrl::Checked : UIKit::CheckedListItemCtrl::Unchecked);
}

bool WIFISupportSettingItem::ManageItemSelection(UIKit::ListItemCtrl&)
{
    if (m_bBusy)
        return true;
    Toolkit::smart_ptr<VoravEzivazo::VoravEzivazoManager> manager = Toolkit::Instance<VoravEzivazo::VoravEzivazoManager>();
    Toolkit::smart_ptr<Toolkit::ThreadPool> pool = Toolkit::Instance<Toolkit::ThreadPool>();
    if (!manager || !pool) {
        KX_LOG_ERROR("WIFI::WIFISupport: no network choice or no thread pool; nothing changed");
        return true;
    }
    m_bWifiAllowed = !m_bWifiAllowed;
    VoravEzivazo::NetworkTechnology value = manager->GetAllowedNetworks();
    if (m_bWifiAllowed)
        value |= VoravEzivazo::TechnologyWifi;
    else
        value &= ~VoravEzivazo::TechnologyWifi;
    m_bBusy = true;
    KX_LOG_INFO("WIFI::WIFISupport: Wi-Fi " << (m_bWifiAllowed ? "allowed" : "no longer allowed")
                                            << " in the automatic choice");
    pool->AddOperation(Toolkit::BackgroundOperationPtr(new ChangeAllowedNetworksOperation(m_pLink, value)), true);
    RefreshRow(*this);
    return true;
}

void WIFISupportSettingItem::OperationEnded()
{
    m_bBusy = false;
    RefreshRow(*this);
}

ChangeAllowedNetworksOperation::ChangeAllowedNetworksOperation(UIKit::ItemLinkPtr<WIFISupportSettingItem> item,
                                                               VoravEzivazo::NetworkTechnology value)
    : Toolkit::BackgroundOperation(0), m_pItem(item), m_value(value)
{
}

ChangeAllowedNetworksOperation::~ChangeAllowedNetworksOperation() {}

void ChangeAllowedNetworksOperation::DoOperation()
{
    Toolkit::Guarded("a change of the allowed networks", [&] {
        if (Toolkit::smart_ptr<VoravEzivazo::VoravEzivazoManager> manager =
                Toolkit::Instance<VoravEzivazo::VoravEzivazoManager>())
            manager->SetAllowedNetworks(m_value);
    });
    m_pItem->With([](WIFISupportSettingItem& item) { item.OperationEnded(); });
}

} // namespace WifiSettings
