// What the common setting items and selection screens share: texts of the
// pack in use, the selected modem or one by id, the thread pool, the
// settings controller's refreshes, check rows, and ItemLink, the cell
// through which a background operation reaches the item that queued it. Header only; GUI thread unless a function says otherwise.
#pragma once

#include "UI/plugins/comctrls/indicators/SelectedDevice.h"
#include "UI/plugins/comctrls/settings/ItemLink.h"
#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/device/DCControler.h"
#include "UI/toolkit/lists/CheckedListItemCtrl.h"
#include "UI/toolkit/settings/MainSettingsController.h"
#include "UI/toolkit/settings/SettingItem.h"
#include "device/Device.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"
#include "toolkit/core/ThreadPool.h"

namespace UICommonCtrls {

// The text of a string-table key in the culture in use; empty without an
// appearance.
inline TString<wchar_t> AppearanceText(const TString<char>& key)
{
    Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>();
    return appearance ? appearance->GetStr(key) : TString<wchar_t>();
}

using detail::SelectedDevice;

// The modem of that id; empty without a controller or such a modem. Any
// thread.
inline UIKit::DCControler::DevicePtr DeviceWithId(unsigned long long id)
{
    UIKit::DCControlerPtr controller = Toolkit::Instance<UIKit::DCControler>();
    return controller ? controller->GetDevice(id) : UIKit::DCControler::DevicePtr();
}

// One run of the work queued on the shared thread pool; nothing without
// one. Any thread.
inline void QueueOnPool(const Toolkit::BackgroundOperationPtr& operation)
{
    if (Toolkit::smart_ptr<Toolkit::ThreadPool> pool = Toolkit::Instance<Toolkit::ThreadPool>())
        pool->AddOperation(operation, true);
}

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

// A check row labelled and showing on or off; a row of another class only
// gets the label.
inline void ShowCheckRow(UIKit::ListItemCtrl& row, const TString<wchar_t>& label, bool checked)
{
    row.SetControlLabel(label);
    if (UIKit::CheckedListItemCtrl* check = dynamic_cast<UIKit::CheckedListItemCtrl*>(&row))
        check->SetState(checked ? UIKit::CheckedListItemCtrl::Checked : UIKit::CheckedListItemCtrl::Unchecked);
}

} // namespace UICommonCtrls
