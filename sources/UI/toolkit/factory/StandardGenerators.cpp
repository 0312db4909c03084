#include "UI/toolkit/factory/StandardGenerators.h"

// Base controls, images, progress and static text.
#include "UI/toolkit/factory/AnimatedCtrlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlGenerator.h"
#include "UI/toolkit/factory/ProgressBarCtrlGenerator.h"
#include "UI/toolkit/factory/StaticTextCtrlGenerator.h"

// Buttons, states box, toolbar, pickers and edit text.
#include "UI/toolkit/factory/ButtonCtrlGenerator.h"
#include "UI/toolkit/factory/EditTextCtrlGenerator.h"
#include "UI/toolkit/factory/MonthPickerCtrlGenerator.h"
#include "UI/toolkit/factory/NumericUpDownCtrlGenerator.h"
#include "UI/toolkit/factory/StatesBoxCtrlGenerator.h"
#include "UI/toolkit/factory/ToolBarGenerator.h"

namespace UIKit {

namespace {

template <class Generator>
void Add(CtrlFactory& factory, const wchar_t* name)
{
    factory.AddGenerator(name, CtrlFactoryGeneratorPtr(new Generator));
}

} // namespace

void RegisterStandardGenerators(CtrlFactory& factory)
{
    // Base controls, images, progress and static text.
    Add<AnimatedCtrlGenerator>(factory, L"UIKit::AnimatedCtrl");
    Add<PanelCtrlGenerator>(factory, L"UIKit::PanelCtrl");
    Add<ProgressBarCtrlGenerator>(factory, L"UIKit::ProgressBarCtrl");
    Add<StaticTextCtrlGenerator>(factory, L"UIKit::StaticTextCtrl");

    // Buttons, states box, toolbar, pickers and edit text.
    Add<ButtonCtrlGenerator>(factory, L"UIKit::ButtonCtrl");
    Add<EditTextCtrlGenerator>(factory, L"UIKit::EditTextCtrl");
    Add<MonthPickerCtrlGenerator>(factory, L"UIKit::MonthPickerCtrl");
    Add<NumericUpDownCtrlGenerator>(factory, L"UIKit::NumericUpDownCtrl");
    Add<StatesBoxCtrlGenerator>(factory, L"UIKit::StatesBoxCtrl");
    Add<ToolBarGenerator>(factory, L"UIKit::ToolBar");
}

} // namespace UIKit
