// What the live update screen's units share: texts of the pack in use, the
// placeholders, the delays, the check period stored. GUI thread.
#pragma once

#include "UI/plugins/liveupdate/common/Placeholders.h"
#include "UI/plugins/liveupdate/common/ScreenDelays.h"
#include "UI/plugins/liveupdate/common/Text.h"
#include "UI/toolkit/appearance/Appearance.h"
#include "liveupdate/LiveUpdateSettings.h"
#include "toolkit/core/Instance.h"

#include <algorithm>
#include <cwchar>

namespace UILiveUpdate {

// The period box of the stored settings: never when checking is off, else
// day, month (31 days) or week (any other number of days; out of 1..31
// counts as one day).
inline int StoredPeriodId()
{
    using LiveUpdateLib::LiveUpdateSettings;
    Toolkit::smart_ptr<LiveUpdateSettings, Toolkit::smart_ptr_policy> settings = LiveUpdateSettings::Current();
    bool on = true;
    settings->GetUpdateCheckValue(on);
    if (!on)
        return 8056;
    int hours = LiveUpdateSettings::c_nDefaultFrequency;
    settings->GetUpdateFrequencyValue(hours);
    int days = hours / LiveUpdateSettings::c_nDefaultFrequency;
    if (days < LiveUpdateSettings::c_nFrequencyMini || days > LiveUpdateSettings::c_nFrequencyMaxi)
        days = LiveUpdateSettings::c_nFrequencyMini;
    return days == 1 ? 8053 : days == 31 ? 8055 : 8054;
}

} // namespace UILiveUpdate
