// The text of a string-table key in the appearance pack in use, or its
// stand-in in a pack made before the key (empty without a pack). GUI thread.
#pragma once

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/ProgramTexts.h"
#include "toolkit/core/Instance.h"

namespace UILiveUpdate {

inline TString<wchar_t> Text(const char* key)
{
    Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>();
    return appearance ? UIKit::TextWithFallback(*appearance, TString<char>(key)) : TString<wchar_t>();
}

} // namespace UILiveUpdate
