#include "app/ControlGenerators.h"

#include "UI/toolkit/factory/AnimatedCtrlGenerator.h"
#include "UI/toolkit/factory/ButtonCtrlGenerator.h"
#include "UI/toolkit/factory/EditTextCtrlGenerator.h"
#include "UI/toolkit/factory/MonthPickerCtrlGenerator.h"
#include "UI/toolkit/factory/NumericUpDownCtrlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlGenerator.h"
#include "UI/toolkit/factory/ProgressBarCtrlGenerator.h"
#include "UI/toolkit/factory/ScreenCtrlGenerator.h"
#include "UI/toolkit/factory/StatesBoxCtrlGenerator.h"
#include "UI/toolkit/factory/StaticTextCtrlGenerator.h"
#include "UI/toolkit/factory/ToolBarGenerator.h"

namespace UITandle {

namespace {

template <class Generator>
void Add(UIKit::CtrlFactory& factory, const wchar_t* name)
{
    factory.AddGenerator(name, UIKit::CtrlFactoryGeneratorPtr(new Generator));
}

} // namespace

// In the order of the class names' table; the list, list row, scroll bar
// and settings classes are registered here too once the toolkit has them.
void RegisterControlGenerators(UIKit::CtrlFactory& factory)
{
    Add<UIKit::AnimatedCtrlGenerator>(factory, L"UIKit::AnimatedCtrl");
    Add<UIKit::ButtonCtrlGenerator>(factory, L"UIKit::ButtonCtrl");
    Add<UIKit::EditTextCtrlGenerator>(factory, L"UIKit::EditTextCtrl");
    Add<UIKit::PanelCtrlGenerator>(factory, L"UIKit::PanelCtrl");
    Add<UIKit::ProgressBarCtrlGenerator>(factory, L"UIKit::ProgressBarCtrl");
    Add<UIKit::MonthPickerCtrlGenerator>(factory, L"UIKit::MonthPickerCtrl");
    Add<UIKit::NumericUpDownCtrlGenerator>(factory, L"UIKit::NumericUpDownCtrl");
    Add<UIKit::StatesBoxCtrlGenerator>(factory, L"UIKit::StatesBoxCtrl");
    Add<UIKit::StaticTextCtrlGenerator>(factory, L"UIKit::StaticTextCtrl");
    Add<UIKit::ToolBarGenerator>(factory, L"UIKit::ToolBar");
    Add<UIKit::ScreenCtrlGenerator>(factory, L"UIKit::Screen");
}

} // namespace UITandle
