// What the contacts screens share: the current culture's texts and the
// selected device. GUI thread unless said.
#pragma once

#include "device/Device.h"
#include "toolkit/core/TString.h"

#include <wx/string.h>

namespace UIIContact {

// The text of `key` (its stand-in in a pack made before a newer key);
// empty without an appearance pack.
TString<wchar_t> Text(const char* key);
// The device the dashboard shows; empty when none. Any thread.
Devices::DevicePtr SelectedDevice();

inline wxString Wx(const TString<wchar_t>& text)
{
    return wxString(text.c_str(), text.size());
}

} // namespace UIIContact
