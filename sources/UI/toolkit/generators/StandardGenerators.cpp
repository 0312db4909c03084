#include "UI/toolkit/generators/StandardGenerators.h"

// Base controls, images, progress and static text.
#include "UI/toolkit/generators/AnimatedCtrlGenerator.h"
#include "UI/toolkit/generators/PanelCtrlGenerator.h"
#include "UI/toolkit/generators/ProgressBarCtrlGenerator.h"
#include "UI/toolkit/generators/StaticTextCtrlGenerator.h"

// Buttons, states box, toolbar, pickers and edit text.
#include "UI/toolkit/generators/ButtonCtrlGenerator.h"
#include "UI/toolkit/generators/EditTextCtrlGenerator.h"
#include "UI/toolkit/generators/MonthPickerCtrlGenerator.h"
#include "UI/toolkit/generators/NumericUpDownCtrlGenerator.h"
#include "UI/toolkit/generators/StatesBoxCtrlGenerator.h"
#include "UI/toolkit/generators/ToolBarGenerator.h"

// Lists, their rows and scrolling; screens.
#include "UI/toolkit/generators/CheckedListItemCtrlGenerator.h"
#include "UI/toolkit/generators/LabeledListItemCtrlGenerator.h"
#include "UI/toolkit/generators/ListCtrlGenerator.h"
#include "UI/toolkit/generators/ListItemCtrlGenerator.h"
#include "UI/toolkit/generators/ScreenCtrlGenerator.h"
#include "UI/toolkit/generators/VScrollBarGenerator.h"
#include "UI/toolkit/generators/VScrollCtrlGenerator.h"

// Settings.
#include "UI/toolkit/generators/SettingPanelGenerator.h"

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

    // Lists, their rows and scrolling. Container rows are registered by the
    // UI plug-ins that use them.
    Add<ListCtrlGenerator>(factory, L"UIKit::ListCtrl");
    Add<ListItemCtrlGenerator>(factory, L"UIKit::ListItemCtrl");
    Add<ListItemCtrlGenerator>(factory, L"UIKit::ListItemCtrl_");
    Add<CheckedListItemCtrlGenerator>(factory, L"UIKit::CheckedListItemCtrl_");
    Add<LabeledListItemCtrlGenerator>(factory, L"UIKit::LabeledListItemCtrl_");
    Add<VScrollBarGenerator>(factory, L"UIKit::VScrollBar");
    Add<VScrollCtrlGenerator>(factory, L"UIKit::VScrollCtrl");

    // Screens.
    Add<ScreenCtrlGenerator>(factory, L"UIKit::Screen");

    // Settings.
    Add<SettingPanelGenerator>(factory, L"UIKit::SettingPanel");
    Add<SettingRootScreenGenerator>(factory, L"UIKit::SettingRootScreen");
}

} // namespace UIKit
