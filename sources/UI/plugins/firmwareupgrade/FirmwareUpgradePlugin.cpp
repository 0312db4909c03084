#include "UI/plugins/firmwareupgrade/FirmwareUpgradePlugin.h"

#include "UI/plugins/firmwareupgrade/FirmwareControler.h"
#include "UI/plugins/firmwareupgrade/MainScreen.h"
#include "UI/plugins/firmwareupgrade/States.h"
#include "UI/plugins/firmwareupgrade/ThumbTiny.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/navigation/TransitionManager.h"
#include "toolkit/core/Instance.h"

namespace UIFirmwareUpgrade {

const wchar_t* const c_szPluginName = L"firmwareupgrade";
const wchar_t* const c_szTransitionName = L"UIFirmwareUpgrade::TActivateMainState";

namespace {

class ThumbTinyGenerator : public UIKit::ControlGenerator<UIKit::ButtonCtrlDescriptor, ThumbTiny>
{
};

class MainScreenGenerator : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, MainScreen>
{
};

} // namespace

const UIKit::GeneratorTable& Generators()
{
    static const UIKit::GeneratorTable rows = {
        {L"UIFirmwareUpgrade::ToolBarButton", &UIKit::MakeGenerator<ThumbTinyGenerator>},
        {L"UIFirmwareUpgrade::MainScreen", &UIKit::MakeGenerator<MainScreenGenerator>},
    };
    return rows;
}

FirmwareUpgrade::FirmwareUpgrade(const TString<wchar_t>& name) : UIKit::Plugin(name) {}

FirmwareUpgrade::~FirmwareUpgrade() {}

bool FirmwareUpgrade::Activate()
{
    UIKit::Plugin::Activate();
    if (!LoadDescriptor())
        return false;
    UIKit::AddGenerators(Generators());
    if (Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>())
        transitions->Add(c_szTransitionName, UIKit::ITransitionPtr(new TActivateMainState));
    if (FirmwareControlerPtr controler = Toolkit::Instance<FirmwareControler>())
        controler->Start();
    return true;
}

bool FirmwareUpgrade::Deactivate()
{
    UIKit::Plugin::Deactivate();
    if (m_pDescriptor.IsNull())
        return true;
    if (FirmwareControlerPtr controler = Toolkit::Instance<FirmwareControler>())
        controler->Stop();
    UIKit::RemoveGenerators(Generators());
    if (Toolkit::smart_ptr<UIKit::TransitionManager> transitions = Toolkit::Instance<UIKit::TransitionManager>())
        transitions->Remove(c_szTransitionName);
    return true;
}

UIKit::CtrlDescriptorList FirmwareUpgrade::GetThumbDescriptor() const
{
    return TemplateDescriptors(L"UIFirmwareUpgrade::Thumb");
}

UIKit::CtrlDescriptorList FirmwareUpgrade::GetToolbarButtonDescriptor() const
{
    return TemplateDescriptors(L"UIFirmwareUpgrade::ToolBarButton");
}

} // namespace UIFirmwareUpgrade
