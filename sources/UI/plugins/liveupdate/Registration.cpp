// The live update plug-in's table: the generators of its control classes
// and its setting items.
#include "UI/plugins/liveupdate/common/LiveUpdatePlugin.h"
#include "UI/plugins/liveupdate/LiveUpdateScreen.h"
#include "UI/plugins/liveupdate/common/SharedGenerators.h"
#include "UI/plugins/liveupdate/UpdateListItemCtrl.h"
#include "UI/toolkit/factory/PanelCtrlDescriptor.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/ControlGenerator.h"
#include "UI/toolkit/generators/CheckedListItemCtrlGenerator.h"

namespace UILiveUpdate {

namespace {

class UpdateListItemCtrlGenerator : public ButtonGenerator<UpdateListItemCtrl>
{
};

class LiveUpdateScreenGenerator : public UIKit::ControlGenerator<UIKit::ScreenDescriptor, LiveUpdateScreen>
{
};

} // namespace

const std::vector<GeneratorRow>& Generators()
{
    static const std::vector<GeneratorRow> rows = {
        {L"UILiveUpdate::UpdateListItemCtrl", &MakeGenerator<UpdateListItemCtrlGenerator>, false},
        {L"UILiveUpdate::ToolBarButton", &MakeGenerator<ThumbTinyGenerator>, false},
        {L"UILiveUpdate::LiveUpdateScreen", &MakeGenerator<LiveUpdateScreenGenerator>, false},
        {L"UILiveUpdate::FrequencyItemCtrl", &MakeGenerator<FrequencyItemCtrlGenerator>, true},
        {L"UILiveUpdate::CheckUpdateItemCtrl", &MakeGenerator<UIKit::CheckedListItemCtrlGenerator>, true},
    };
    return rows;
}

} // namespace UILiveUpdate
