// The generators of the control classes both live update plug-ins
// register: the toolbar button and the period row (the check row is the
// toolkit's), and the maker of a generator for a plug-in's table. GUI
// thread.
#pragma once

#include "UI/plugins/liveupdate/common/SettingItems.h"
#include "UI/plugins/liveupdate/common/ThumbTiny.h"
#include "UI/toolkit/factory/ButtonCtrlDescriptor.h"
#include "UI/toolkit/factory/ControlGenerator.h"

namespace UILiveUpdate {

template <class Ctrl>
using ButtonGenerator = UIKit::ControlGenerator<UIKit::ButtonCtrlDescriptor, Ctrl>;

class ThumbTinyGenerator : public ButtonGenerator<ThumbTiny>
{
};

class FrequencyItemCtrlGenerator : public ButtonGenerator<FrequencyItem>
{
};

template <class G>
UIKit::ICtrlFactoryGenerator* MakeGenerator()
{
    return new G;
}

} // namespace UILiveUpdate
