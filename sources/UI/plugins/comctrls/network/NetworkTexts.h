// What the network screens and setting items share: string-table lookups,
// an operator's name with its radio technology, the screens' "CheckBox"
// state box, and the selection lists' rows. GUI thread (the string table is read-only once the pack is
// loaded).
#pragma once

#include "device/Operator.h"
#include "toolkit/core/TString.h"

class wxWindow;

namespace UIKit {
class Control;
class IDelegate;
class ScreenCtrl;
class StatesBoxCtrl;
} // namespace UIKit

namespace UICommonCtrls {
namespace detail {

// The text of a string-table key (its stand-in when a pack made before a
// newer key lacks it); the key itself when there is no appearance.
TString<wchar_t> Text(const char* key);
// The technology label of an operator: 4G with the LTE bit, else 3G with
// the 3G bit, else 2G (any other technology too).
TString<wchar_t> TechnologyLabel(const Devices::Operator& op);
// `name`, one blank, the technology label.
TString<wchar_t> NameWithTechnology(const TString<char>& name, const Devices::Operator& op);

// The "CheckBox" states box below the screen, null when missing or of
// another class.
UIKit::StatesBoxCtrl* FindCheckBox(wxWindow* screen);
// State 0 (active) while the flag is set, 1 while it is clear; repainted.
void ShowChecked(UIKit::StatesBoxCtrl* box, bool checked);

// A row of a selection screen's list: the label, in edit mode. Nothing for
// a control that is no list row.
void ShowChoiceRow(UIKit::Control& control, const TString<wchar_t>& label);
// A going controller taken back from the screen that still holds it, so
// the screen never calls a destroyed one.
void ReleaseScreen(UIKit::ScreenCtrl* screen, UIKit::IDelegate* controller);

} // namespace detail
} // namespace UICommonCtrls
