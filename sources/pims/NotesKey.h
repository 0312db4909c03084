// Pims::NotesKey: the entry key of a Notes source; it keeps its ids in the
// base's fields. Plain value.
#pragma once

#include "pims/BaseKey.h"

namespace Pims {

class KX_EXPORT NotesKey : public BaseKey
{
public:
    NotesKey() : BaseKey(PimVersion::Notes) {}
    void SetEntryId(const TString<wchar_t>& id) { m_strEntryId = id; }
    void SetParentEntryId(const TString<wchar_t>& id) { m_strParentEntryId = id; }
};

} // namespace Pims
