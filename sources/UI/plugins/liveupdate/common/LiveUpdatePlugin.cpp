#include "UI/plugins/liveupdate/common/LiveUpdatePlugin.h"

#include "UI/plugins/liveupdate/common/Hooks.h"
#include "UI/toolkit/factory/CtrlFactory.h"
#include "UI/toolkit/navigation/TransitionManager.h"
#include "toolkit/core/Instance.h"

namespace UILiveUpdate {

const wchar_t* const c_szTransitionName = L"UILiveUpdate::TActivateMainState";

namespace {

void Register(const GeneratorRow& row)
{
    if (Toolkit::smart_ptr<UIKit::CtrlFactory> factory = Toolkit::Instance<UIKit::CtrlFactory>())
        factory->AddGenerator(row.name, UIKit::CtrlFactoryGeneratorPtr(row.make()));
}

} // namespace

LiveUpdate::LiveUpdate(const TString<wchar_t>& name) : UIKit::Plugin(name) {}

bool LiveUpdate::Activate()
{
    UIKit::Plugin::Activate();
    if (!LoadDescriptor())
        return false;
    for (const GeneratorRow& row : Generators())
        if (!row.afterTransition)
            Register(row);
    if (auto transitions = Toolkit::Instance<UIKit::TransitionManager>())
        transitions->Add(c_szTransitionName, MakeTransition());
    for (const GeneratorRow& row : Generators())
        if (row.afterTransition)
            Register(row);
    Hooks::StartController();
    return true;
}

bool LiveUpdate::Deactivate()
{
    UIKit::Plugin::Deactivate();
    if (m_pDescriptor.IsNull())
        return true;
    Hooks::StopController();
    if (Toolkit::smart_ptr<UIKit::CtrlFactory> factory = Toolkit::Instance<UIKit::CtrlFactory>()) {
        for (const GeneratorRow& row : Generators())
            factory->RemoveGenerator(row.name);
    }
    if (auto transitions = Toolkit::Instance<UIKit::TransitionManager>())
        transitions->Remove(c_szTransitionName);
    return true;
}

void LiveUpdate::GetSettingItems(SettingItems& items) const
{
    AddSettingItems(items);
}

void LiveUpdate::Hotkey(const TString<wchar_t>& name)
{
    Hooks::Hotkey(name);
}

UIKit::CtrlDescriptorList LiveUpdate::GetThumbDescriptor() const
{
    return TemplateDescriptors(L"UILiveUpdate::Thumb");
}

UIKit::CtrlDescriptorList LiveUpdate::GetToolbarButtonDescriptor() const
{
    return TemplateDescriptors(L"UILiveUpdate::ToolBarButton");
}

} // namespace UILiveUpdate
