/*
 * Fills a control factory with one generator object for each control class name that a description
 * may use. The single public function runs through a fixed list, and a small template helper
 * creates each generator and hands it to the factory under its name. No state is kept here: the
 * factory passed in holds the result. A control class that is missing from the list has to be
 * registered elsewhere before a description using it is built.
 */
#include "app/ControlGenerators.h"

#include "UI/toolkit/factory/AnimatedCtrlGenerator.h"
#include "UI/toolkit/factory/ButtonCtrlGenerator.h"
#include "UI/toolkit/factory/CheckedListItemCtrlGenerator.h"
#include "UI/toolkit/factory/EditTextCtrlGenerator.h"
#include "UI/toolkit/factory/LabeledListItemCtrlGenerator.h"
#include "UI/toolkit/factory/ListCtrlGenerator.h"
#include "UI/toolkit/factory/ListItemCtrlGenerator.h"
#include "UI/toolkit/factory/MonthPickerCtrlGenerator.h"
#include "UI/toolkit/factory/NumericUpDownCtrlGenerator.h"
#include "UI/toolkit/factory/PanelCtrlGenerator.h"
#include "UI/toolkit/factory/ProgressBarCtrlGenerator.h"
#include "UI/toolkit/factory/ScreenCtrlGenerator.h"
#include "UI/toolkit/factory/SettingPanelGenerator.h"
#include "UI/toolkit/factory/StatesBoxCtrlGenerator.h"
#include "UI/toolkit/factory/StaticTextCtrlGenerator.h"
#include "UI/toolkit/factory/ToolBarGenerator.h"
#include "UI/toolkit/factory/VScrollBarGenerator.h"
#include "UI/toolkit/factory/VScrollCtrlGenerator.h"

namespace UITandle {

namespace {

// The generator type must have a constructor without arguments. Each call makes a new object, so
// one type registered under two names yields two independent generators.
template <class Generator>
void Add(UIKit::CtrlFactory& factory, const wchar_t* name)
{
    // The new generator goes straight into a smart pointer, so nobody here has to delete it.
    factory.AddGenerator(name, UIKit::CtrlFactoryGeneratorPtr(new Generator));
}

} // namespace

// In the order of the class names' table. Container rows are the UI
// plug-ins' to register.
void RegisterControlGenerators(UIKit::CtrlFactory& factory)
{
    Add<UIKit::AnimatedCtrlGenerator>(factory, L"UIKit::AnimatedCtrl");
    Add<UIKit::ButtonCtrlGenerator>(factory, L"UIKit::ButtonCtrl");
    // The trailing underscore belongs to the name. Names are plain text that no compiler checks
    // against the descriptions, so a changed letter shows only when the control is looked up.
    Add<UIKit::CheckedListItemCtrlGenerator>(factory, L"UIKit::CheckedListItemCtrl_");
    Add<UIKit::EditTextCtrlGenerator>(factory, L"UIKit::EditTextCtrl");
    Add<UIKit::LabeledListItemCtrlGenerator>(factory, L"UIKit::LabeledListItemCtrl_");
    Add<UIKit::ListCtrlGenerator>(factory, L"UIKit::ListCtrl");
    Add<UIKit::ListItemCtrlGenerator>(factory, L"UIKit::ListItemCtrl");
    // Same generator type as the line above under a second key; both spellings are needed, since
    // one does not stand in for the other.
    Add<UIKit::ListItemCtrlGenerator>(factory, L"UIKit::ListItemCtrl_");
    Add<UIKit::PanelCtrlGenerator>(factory, L"UIKit::PanelCtrl");
    Add<UIKit::ProgressBarCtrlGenerator>(factory, L"UIKit::ProgressBarCtrl");
    Add<UIKit::MonthPickerCtrlGenerator>(factory, L"UIKit::MonthPickerCtrl");
    Add<UIKit::NumericUpDownCtrlGenerator>(factory, L"UIKit::NumericUpDownCtrl");
    Add<UIKit::StatesBoxCtrlGenerator>(factory, L"UIKit::StatesBoxCtrl");
    Add<UIKit::StaticTextCtrlGenerator>(factory, L"UIKit::StaticTextCtrl");
    Add<UIKit::ToolBarGenerator>(factory, L"UIKit::ToolBar");
    Add<UIKit::VScrollBarGenerator>(factory, L"UIKit::VScrollBar");
    Add<UIKit::VScrollCtrlGenerator>(factory, L"UIKit::VScrollCtrl");
    // The key is UIKit::Screen although the generator is ScreenCtrlGenerator: the text in quotes
    // counts, not the type's name.
    Add<UIKit::ScreenCtrlGenerator>(factory, L"UIKit::Screen");
    Add<UIKit::SettingPanelGenerator>(factory, L"UIKit::SettingPanel");
    Add<UIKit::SettingRootScreenGenerator>(factory, L"UIKit::SettingRootScreen");
}

} // namespace UITandle
