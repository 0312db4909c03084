// The software-only live update plug-in's table: its name, the generators
// of its control classes and its transition.
#include "UI/plugins/liveupdate/common/LiveUpdatePlugin.h"
#include "UI/plugins/liveupdate/common/SharedGenerators.h"
#include "UI/plugins/liveupdate/lite/DownloadScreen.h"
#include "UI/plugins/liveupdate/lite/MainState.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/generators/CheckedListItemCtrlGenerator.h"

namespace UILiveUpdate {

const wchar_t* const c_szPluginName = L"liveupdate";

namespace {

class DownloadScreenGenerator : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, DownloadScreen>
{
};

} // namespace

const std::vector<GeneratorRow>& Generators()
{
    static const std::vector<GeneratorRow> rows = {
        {L"UILiveUpdate::ToolBarButton", &MakeGenerator<ThumbTinyGenerator>, false},
        {L"UILiveUpdate::DownloadScreen", &MakeGenerator<DownloadScreenGenerator>, false},
        {L"UILiveUpdate::FrequencyItemCtrl", &MakeGenerator<FrequencyItemCtrlGenerator>, true},
        {L"UILiveUpdate::CheckUpdateItemCtrl", &MakeGenerator<UIKit::CheckedListItemCtrlGenerator>, true},
    };
    return rows;
}

UIKit::ITransitionPtr MakeTransition()
{
    return UIKit::ITransitionPtr(new TActivateMainState);
}

} // namespace UILiveUpdate
