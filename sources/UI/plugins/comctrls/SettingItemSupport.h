// What the common setting items share: texts of the pack in use, the
// selected modem, the settings controller's refreshes, and ItemLink, the
// cell through which a background operation reaches the item that queued
// it. Header only; GUI thread unless a function says otherwise.
#pragma once

#include "SelectedDevice.h"
#include "UI/toolkit/Appearance.h"
#include "UI/toolkit/DCControler.h"
#include "UI/toolkit/MainSettingsController.h"
#include "UI/toolkit/SettingItem.h"
#include "device/Device.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/Mutex.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

namespace UICommonCtrls {

// The text of a string-table key in the culture in use; empty without an
// appearance.
inline TString<wchar_t> AppearanceText(const TString<char>& key)
{
    Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>();
    return appearance ? appearance->GetStr(key) : TString<wchar_t>();
}

using detail::SelectedDevice;

// A data connection uses the modem's data port. Any thread.
inline bool IsDataConnectionUp(const Devices::Device& device)
{
    return device.HasDataPort() && (device.GetUsedFeatures() & Detection::FeatureConnection) != 0;
}

// The item's row refreshed when its page is shown. Any thread.
inline void RefreshSettingItem(UIKit::SettingItem& item)
{
    if (Toolkit::smart_ptr<UIKit::MainSettingsController> settings = Toolkit::Instance<UIKit::MainSettingsController>())
        settings->UpdateSettingItem(item);
}

// The page shown refreshed when it lists the item. Any thread.
inline void RefreshSettingPanelOf(UIKit::SettingItem& item)
{
    if (Toolkit::smart_ptr<UIKit::MainSettingsController> settings = Toolkit::Instance<UIKit::MainSettingsController>())
        settings->UpdateCurrentSettingPanel(item);
}

// The link from background work to its item: the item clears it when it
// goes. Calls through the link and the clearing share one lock, so a call
// already running finishes before the item is destroyed, and later results
// reach nobody.
template <class T>
class ItemLink
{
public:
    explicit ItemLink(T* item) : m_pItem(item) {}

    void Clear()
    {
        Toolkit::MutexLocker lock(m_lock);
        m_pItem = nullptr;
    }
    // Calls `call(item)` when the item is still there; false otherwise.
    template <class F>
    bool With(F call)
    {
        Toolkit::MutexLocker lock(m_lock);
        if (m_pItem == nullptr)
            return false;
        call(*m_pItem);
        return true;
    }

private:
    Toolkit::Mutex m_lock;
    T* m_pItem;
};

template <class T>
using ItemLinkPtr = Toolkit::smart_ptr<ItemLink<T>, Toolkit::smart_ptr_policy>;

} // namespace UICommonCtrls
