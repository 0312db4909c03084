// A toolkit string as a wxWidgets string, for the controls' drawing and
// measuring.
#pragma once

#include "toolkit/core/TString.h"

#include <wx/string.h>

namespace UIKit {

inline wxString Wx(const TString<wchar_t>& text)
{
    return wxString(text.c_str(), text.size());
}

} // namespace UIKit
