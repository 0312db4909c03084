// One capture group of a match: its number, its name in the pattern (empty
// for unnamed groups and group 0) and the UTF-8 bytes it matched (empty when
// it took no part). Held through smart_ptr; read-only after the match.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <cstdint>

namespace Toolkit {

class KX_EXPORT Group
{
public:
    Group() : m_Index(0) {}
    Group(const TString<char>& name, const TString<char>& value, uint16_t index)
        : m_Name(name), m_Value(value), m_Index(index)
    {
    }

    TString<char> m_Name;
    TString<char> m_Value;
    uint16_t m_Index;
};

} // namespace Toolkit
