// The text of a string-table key in the culture in use, or its stand-in in
// a pack made before the key; empty without an appearance. GUI thread.
#pragma once

#include "UI/toolkit/appearance/Appearance.h"
#include "UI/toolkit/appearance/ProgramTexts.h"
#include "toolkit/core/Instance.h"
#include "toolkit/core/TString.h"

namespace WifiSettings {

inline TString<wchar_t> Text(const TString<char>& key)
{
    Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>();
    return appearance ? UIKit::TextWithFallback(*appearance, key) : TString<wchar_t>();
}

} // namespace WifiSettings
