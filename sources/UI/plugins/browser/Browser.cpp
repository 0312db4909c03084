#include "UI/plugins/browser/Browser.h"

#include "UI/plugins/browser/MainState.h"
#include "UI/plugins/browser/ThumbTiny.h"
#include "UI/toolkit/generators/ContainerListItemCtrlGenerator.h"
#include "UI/toolkit/generators/ScreenCtrlGenerator.h"
#include "UI/toolkit/navigation/TransitionManager.h"
#include "toolkit/core/Instance.h"

namespace UIBrowser {

const wchar_t* const c_szPluginName = L"browser";
const wchar_t* const c_szTransitionName = L"UIBrowser::TActivateMainState";

namespace {

const wchar_t* const c_szToolBarButton = L"UIBrowser::ToolBarButton";

} // namespace

const UIKit::GeneratorTable& Generators()
{
    static const UIKit::GeneratorTable rows = {
        {L"UIBrowser::ContainerListItemCtrl", UIKit::MakeGenerator<UIKit::ContainerListItemCtrlGenerator>},
        {c_szToolBarButton, UIKit::MakeGenerator<ThumbTinyGenerator>},
        {L"UIBrowser::MainScreen", UIKit::MakeGenerator<UIKit::ScreenCtrlGenerator>},
    };
    return rows;
}

Browser::Browser(const TString<wchar_t>& name) : UIKit::Plugin(name) {}

Browser::~Browser() {}

bool Browser::Activate()
{
    UIKit::Plugin::Activate();
    if (!LoadDescriptor())
        return false;
    UIKit::AddGenerators(Generators());
    if (Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>())
        transitions->Add(c_szTransitionName, UIKit::ITransitionPtr(new TActivateMainState));
    return true;
}

bool Browser::Deactivate()
{
    UIKit::Plugin::Deactivate();
    if (m_pDescriptor.IsNull())
        return true;
    UIKit::RemoveGenerators(Generators());
    if (Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>())
        transitions->Remove(c_szTransitionName);
    return true;
}

UIKit::CtrlDescriptorList Browser::GetToolbarButtonDescriptor() const
{
    return TemplateDescriptors(c_szToolBarButton);
}

} // namespace UIBrowser
