// Wifi3GConnect::Wifi3GPlugin: the connect UI plug-in ("wifi3gconnect").
// Its activation registers the plug-in's control generators and the
// transition "UIIConnect::TActivateMainState" through which other plug-ins
// bring up the connect screens, then starts the state singleton (Wi-Fi and
// the network choice); deactivation undoes that. It hands out the
// automatic-connection setting item and the dashboard thumbnail. GUI
// thread only.
#pragma once

#include "UI/toolkit/plugins/GeneratorTable.h"
#include "UI/toolkit/plugins/Plugin.h"

#include <vector>

namespace Wifi3GConnect {

extern const wchar_t* const c_szPluginName;
extern const wchar_t* const c_szTransitionName;
extern const wchar_t* const c_szThumbTemplate;
extern const wchar_t* const c_szAutoConnectKey;

// The plug-in's generators in registration order.
const UIKit::GeneratorTable& Generators();

class Wifi3GPlugin : public UIKit::Plugin
{
public:
    explicit Wifi3GPlugin(const TString<wchar_t>& name);

    // False only when the plug-in's description cannot be read; nothing is
    // registered or started then.
    bool Activate() override;
    bool Deactivate() override;
    void GetSettingItems(SettingItems& items) const override;
    UIKit::CtrlDescriptorList GetThumbDescriptor() const override;
};

} // namespace Wifi3GConnect
