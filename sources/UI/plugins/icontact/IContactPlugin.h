// UIIContact::IContact: the contacts plug-in object ("icontact").
// Activation reads the appearance description "icontact", registers the
// plug-in's control classes and its two transitions, and starts the
// contact controller; deactivation stops the controller and undoes the
// registrations. GUI thread; owned by the UI plug-in manager, whose last
// reference unloads the library.
#pragma once

#include "UI/toolkit/plugins/GeneratorTable.h"
#include "UI/toolkit/plugins/Plugin.h"

namespace UIIContact {

extern const wchar_t* const c_szPluginName;

// The plug-in's generators in registration (and removal) order.
const UIKit::GeneratorTable& Generators();

class IContact : public UIKit::Plugin
{
public:
    explicit IContact(const TString<wchar_t>& name);
    bool Activate() override;
    bool Deactivate() override;
    UIKit::CtrlDescriptorList GetThumbDescriptor() const override;
    UIKit::CtrlDescriptorList GetToolbarButtonDescriptor() const override;
};

} // namespace UIIContact
