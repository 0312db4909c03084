// Reply groups as a model's reply pattern gives them from a real-shaped
// reply line: the tests feed the readers through the same regular
// expressions and group reading as the jobs do.
#pragma once

#include "deviceplugins/ReplyFields.h"
#include "toolkit/regExp/RegExp.h"

#include <gtest/gtest.h>

#include <string>

namespace kxtest {

inline Toolkit::smart_ptr<Toolkit::RegExp> Pattern(const std::string& pattern)
{
    return Toolkit::smart_ptr<Toolkit::RegExp>(new Toolkit::RegExp(TString<char>(pattern)));
}

// The groups of `line` matched by `pattern`; a line that does not match
// gives no groups at all, as a reply the pattern does not take.
inline Devices::ReplyFields Fields(const std::string& pattern, const std::string& line)
{
    Devices::ReplyFields fields;
    Devices::ReplyFields::FromText(Pattern(pattern), TString<char>(line), fields);
    return fields;
}

} // namespace kxtest
