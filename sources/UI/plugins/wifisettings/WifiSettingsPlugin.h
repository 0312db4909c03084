// WifiSettings::WifiSettingsPlugin: the Wi-Fi settings UI plug-in
// ("wifisettings"). It gives the settings tree two entries, the saved
// Wi-Fi networks ("WIFI::Favorites") and the switch that lets the
// automatic network choice use Wi-Fi ("WIFI::WIFISupport"), and registers
// the generators of its three control classes; no thumbnail, toolbar
// button, hot key or transition. GUI thread only.
#pragma once

#include "UI/toolkit/plugins/GeneratorTable.h"
#include "UI/toolkit/plugins/Plugin.h"

#include <vector>

namespace WifiSettings {

extern const wchar_t* const c_szPluginName;

// The plug-in's generators in registration order.
const UIKit::GeneratorTable& Generators();

class WifiSettingsPlugin : public UIKit::Plugin
{
public:
    explicit WifiSettingsPlugin(const TString<wchar_t>& name);
    ~WifiSettingsPlugin() override;

    // False only when the plug-in's description cannot be read; nothing is
    // registered then.
    bool Activate() override;
    bool Deactivate() override;
    // An entry another plug-in gave first stays.
    void GetSettingItems(SettingItems& items) const override;
};

} // namespace WifiSettings
