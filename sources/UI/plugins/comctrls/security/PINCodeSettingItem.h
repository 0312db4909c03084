// UICommonCtrls::PINCodeSettingItem ("CommonCtrls::PINCode"): the PIN
// group row of the settings. It shows while the selected modem has a
// network plug-in and keeps a copy of whether its SIM asks for its PIN,
// which the request row writes (GUI thread or pool worker) and the change
// row reads.
#pragma once

#include "UI/toolkit/settings/SettingItem.h"

#include <atomic>

namespace UICommonCtrls {

class PINCodeSettingItem : public UIKit::SettingItem
{
public:
    PINCodeSettingItem();
    bool IsVisible() override;

    bool IsRequestEnabled() const { return m_bRequestEnabled; }
    void SetRequestEnabled(bool enabled) { m_bRequestEnabled = enabled; }

private:
    std::atomic<bool> m_bRequestEnabled;
};

} // namespace UICommonCtrls
