// Pims::BaseKey: the base of the per-source entry keys that PIM nodes hold
// as items: an entry id, its parent's entry id and the source's kind.
// Plain values; owned by the node whose folder items type owns its items.
#pragma once

#include "pims/PimVersion.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

namespace Pims {

class KX_EXPORT BaseKey
{
public:
    explicit BaseKey(PimVersion::Pim pim) : m_ePim(pim) {}
    virtual ~BaseKey();

    const TString<wchar_t>& GetEntryId() const { return m_strEntryId; }
    const TString<wchar_t>& GetParentEntryId() const { return m_strParentEntryId; }
    PimVersion::Pim GetPim() const { return m_ePim; }

protected:
    TString<wchar_t> m_strEntryId;
    TString<wchar_t> m_strParentEntryId;
    PimVersion::Pim m_ePim;
};

} // namespace Pims
