// The text keys the program asks a pack for, and what a pack made before a
// key was added shows in its place: the text its screen showed then (the
// text of an earlier key) or the program's own English. A key that every
// pack has had keeps the string table's "Missing Label key" when absent,
// so a broken pack is still seen. GUI thread.
#pragma once

#include "UI/toolkit/appearance/Appearance.h"
#include "toolkit/core/Export.h"

#include <vector>

namespace UIKit {

// Every key the program's code asks for by name, sorted.
KX_EXPORT const std::vector<TString<char>>& ProgramTextKeys();

// Whether a pack lacking `key` gets a stand-in for it.
KX_EXPORT bool HasTextFallback(const TString<char>& key);
// The stand-in in words, for a report ("the text of LB_X", the English
// text in quotes, "nothing"); empty for a key without one.
KX_EXPORT TString<wchar_t> TextFallbackDescription(const TString<char>& key);

// The pack's text of `key`; when the pack lacks a key that has a stand-in,
// the stand-in; otherwise what GetStr gives.
KX_EXPORT TString<wchar_t> TextWithFallback(const Appearance& appearance, const TString<char>& key);

} // namespace UIKit
