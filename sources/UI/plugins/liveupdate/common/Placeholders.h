// The texts of the live update screens fill their placeholders ("{size}",
// "{date}", "{updatesize}") with this: every occurrence, scanning on after
// each inserted value so that a value holding the placeholder is kept as
// it is. Pure; any thread.
#pragma once

#include "toolkit/core/TString.h"

namespace UILiveUpdate {

inline TString<wchar_t> ReplaceEvery(TString<wchar_t> text, const TString<wchar_t>& placeholder,
                                     const TString<wchar_t>& value)
{
    if (placeholder.empty())
        return text;
    for (size_t at = text.find(placeholder); at != TString<wchar_t>::npos; at = text.find(placeholder, at)) {
        text.replace(at, placeholder.size(), value);
        at += value.size();
    }
    return text;
}

} // namespace UILiveUpdate
