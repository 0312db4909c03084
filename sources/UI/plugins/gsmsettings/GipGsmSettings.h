// UIGsmSettings::GipGsmSettings: the GSM settings UI plug-in
// ("gsmsettings"). Its activation registers the plug-in's control
// generators, then starts the profile controller (device events);
// deactivation undoes that. It hands out the mobile connection settings.
// GUI thread only.
#pragma once

#include "UI/toolkit/plugins/GeneratorTable.h"
#include "UI/toolkit/plugins/Plugin.h"

#include <vector>

namespace UIGsmSettings {

extern const wchar_t* const c_szPluginName;

// The plug-in's generators in registration order.
const UIKit::GeneratorTable& Generators();

class GipGsmSettings : public UIKit::Plugin
{
public:
    explicit GipGsmSettings(const TString<wchar_t>& name);

    // False only when the plug-in's description cannot be read; nothing is
    // registered or started then.
    bool Activate() override;
    bool Deactivate() override;
    // The plug-in's entries of the settings tree, by key; an entry another
    // plug-in gave first stays.
    void GetSettingItems(SettingItems& items) const override;
};

} // namespace UIGsmSettings
