// The text of a string-table key in the appearance pack in use (empty
// without one). GUI thread.
#pragma once

#include "UI/toolkit/appearance/Appearance.h"
#include "toolkit/core/Instance.h"

namespace UILiveUpdate {

inline TString<wchar_t> Text(const char* key)
{
    Toolkit::smart_ptr<UIKit::Appearance> appearance = Toolkit::Instance<UIKit::Appearance>();
    return appearance ? appearance->GetStr(TString<char>(key)) : TString<wchar_t>();
}

} // namespace UILiveUpdate
