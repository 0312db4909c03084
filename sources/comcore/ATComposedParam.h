// A placeholder filled with a value composed of several fields, such as the
// optional trailing fields of a phonebook write (3GPP TS 27.007 +CPBW:
// ,"group","number",type,"text","e-mail",hidden): the engine puts in the
// commas and the quotes, and checks every field as a value of its own, so
// that no field can add a field, end a quote or chain a command.
#pragma once

#include "comcore/ATCommand.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace ComCore {

struct KX_EXPORT ATField
{
    TString<char> value;
    // Written between double quotes (nothing at all when empty); else as it
    // stands, when it holds no "," or ";".
    bool quoted;
};

// Whether SetParam would take this value; nothing is logged.
KX_EXPORT bool IsSafeATValue(const TString<char>& value);

// A command like `fresh` (as the command table made it, nothing filled
// yet) whose "{name}" is each field preceded by a comma. Empty, logged
// without the values, when a field is refused: one holding a control
// character, a quote or a backslash, a brace (the result is searched for
// the other placeholders), or, unquoted, a separator. Also empty when the
// placeholder does not occur.
KX_EXPORT Toolkit::smart_ptr<ATCommand> ComposeParam(const ATCommand& fresh, const TString<char>& name,
                                                     const std::vector<ATField>& fields);

} // namespace ComCore
