// UISMS::SMS: the SMS plug-in object ("sms"). Activation reads the
// appearance description "sms", registers the plug-in's control classes
// with the control factory and the transition "UISMS::TActivateMainState",
// and starts the main state controller; deactivation undoes it in the same
// order. GUI thread; owned by the UI plug-in manager, whose last reference
// unloads the library.
#pragma once

#include "UI/toolkit/plugins/GeneratorTable.h"
#include "UI/toolkit/plugins/Plugin.h"

#include <vector>

namespace UISMS {

extern const wchar_t* const c_szPluginName;

// The plug-in's generators in registration (and removal) order.
const UIKit::GeneratorTable& Generators();

class SMS : public UIKit::Plugin
{
public:
    explicit SMS(const TString<wchar_t>& name);
    bool Activate() override;
    bool Deactivate() override;
    UIKit::CtrlDescriptorList GetThumbDescriptor() const override;
    UIKit::CtrlDescriptorList GetToolbarButtonDescriptor() const override;
};

} // namespace UISMS
