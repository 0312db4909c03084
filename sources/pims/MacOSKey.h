// Pims::MacOSKey: the entry key of a MacOS source; it keeps its ids in
// fields of its own (the base's stay empty). Plain value.
#pragma once

#include "pims/BaseKey.h"

namespace Pims {

class KX_EXPORT MacOSKey : public BaseKey
{
public:
    MacOSKey() : BaseKey(PimVersion::MacOS) {}
    void SetEntryId(TString<wchar_t> id) { m_strOwnEntryId = id; }
    void SetParentEntryId(TString<wchar_t> id) { m_strOwnParentEntryId = id; }
    const TString<wchar_t>& GetOwnEntryId() const { return m_strOwnEntryId; }
    const TString<wchar_t>& GetOwnParentEntryId() const { return m_strOwnParentEntryId; }

private:
    TString<wchar_t> m_strOwnEntryId;
    TString<wchar_t> m_strOwnParentEntryId;
};

} // namespace Pims
