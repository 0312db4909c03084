// UIBrowser::Browser: the home screen plug-in ("browser"). Its screen
// lists the dashboard thumbnails of the loaded plug-ins whose description
// id is 9 or below, sorted by the text of their controls' ids; it is
// reached through the transition "UIBrowser::TActivateMainState" that the
// navigation descriptions name, and offers its own toolbar button. It
// lists no thumbnail of its own. GUI thread only.
#pragma once

#include "UI/toolkit/plugins/GeneratorTable.h"
#include "UI/toolkit/plugins/Plugin.h"

#include <vector>

namespace UIBrowser {

extern const wchar_t* const c_szPluginName;
extern const wchar_t* const c_szTransitionName;

// The plug-in's generators in registration order.
const UIKit::GeneratorTable& Generators();

class Browser : public UIKit::Plugin
{
public:
    explicit Browser(const TString<wchar_t>& name);
    ~Browser() override;

    // False only when the description "browser" cannot be read; nothing
    // is registered then.
    bool Activate() override;
    bool Deactivate() override;
    // The template "UIBrowser::ToolBarButton", or none.
    UIKit::CtrlDescriptorList GetToolbarButtonDescriptor() const override;
};

} // namespace UIBrowser
