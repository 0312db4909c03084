// UICommonCtrls::CommonCtrls: the common UI plug-in ("comctrls"). Its
// activation registers the controls, screens and transitions that the
// appearance pack and the other plug-ins reach by name; it hands out the
// common setting items and one toolbar button. GUI thread only.
#pragma once

#include "UI/toolkit/plugins/GeneratorTable.h"
#include "UI/toolkit/plugins/Plugin.h"

namespace UIKit {
class ITransition;
} // namespace UIKit

namespace UICommonCtrls {

extern const wchar_t* const c_szPluginName;

// One registered transition and how it is made.
struct TransitionRow
{
    const wchar_t* name;
    UIKit::ITransition* (*make)();
};

// One entry of the setting-item catalogue and how its item is made.
struct SettingItemRow
{
    const wchar_t* key;
    UIKit::SettingItem* (*make)();
};

// The tables in registration order.
const UIKit::GeneratorTable& Generators();
const std::vector<TransitionRow>& Transitions();
const std::vector<SettingItemRow>& SettingItemCatalogue();

class CommonCtrls : public UIKit::Plugin
{
public:
    explicit CommonCtrls(const TString<wchar_t>& name);

    bool Activate() override;
    bool Deactivate() override;
    void GetSettingItems(SettingItems& items) const override;
    UIKit::CtrlDescriptorList GetToolbarButtonDescriptor() const override;
};

} // namespace UICommonCtrls
