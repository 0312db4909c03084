// WifiSettings::WIFISupportSettingItem: the check row "WIFI::WIFISupport"
// that lets the automatic network choice use Wi-Fi networks or not. A
// click flips the Wi-Fi bit of the choice's allowed technologies; storing
// and applying it (which may disconnect a Wi-Fi network) runs on the
// thread pool, and the row shows the working state until it has ended.
// Clicks while working are ignored.
//
// GUI thread, but for the busy flag, which the pool's worker clears; the
// worker reaches the item only through its link, which the item clears
// when it goes (the settings tree may be unloaded with the change still
// queued).
#pragma once

#include "UI/toolkit/settings/ItemLink.h"
#include "UI/toolkit/settings/SettingItem.h"
#include "toolkit/core/BackgroundOperation.h"
#include "voravezivazo/VoravEzivazoTypes.h"

#include <atomic>

namespace WifiSettings {

class WIFISupportSettingItem : public UIKit::SettingItem
{
public:
    WIFISupportSettingItem();
    ~WIFISupportSettingItem() override;

    // Reads whether Wi-Fi is allowed; true.
    bool Initialize() override;
    // Working while busy, else checked or unchecked.
    void ConfigureListItem(UIKit::ListItemCtrl& row) override;
    // True: no page opens.
    bool ManageItemSelection(UIKit::ListItemCtrl& row) override;

    // The background change has ended (its worker thread).
    void OperationEnded();

    bool IsWifiAllowed() const { return m_bWifiAllowed; }
    bool IsBusy() const { return m_bBusy; }

private:
    bool m_bWifiAllowed;
    std::atomic<bool> m_bBusy;
    UIKit::ItemLinkPtr<WIFISupportSettingItem> m_pLink;
};

// One change of the allowed technologies, run once on the thread pool.
class ChangeAllowedNetworksOperation : public Toolkit::BackgroundOperation
{
public:
    ChangeAllowedNetworksOperation(UIKit::ItemLinkPtr<WIFISupportSettingItem> item,
                                   VoravEzivazo::NetworkTechnology value);
    ~ChangeAllowedNetworksOperation() override;

    void DoOperation() override;

private:
    UIKit::ItemLinkPtr<WIFISupportSettingItem> m_pItem;
    VoravEzivazo::NetworkTechnology m_value;
};

} // namespace WifiSettings
