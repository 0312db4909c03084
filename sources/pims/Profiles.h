// ProfilesManagement::Profiles: the names of a PIM source's profiles, in
// the order added. Plain value; one thread at a time.
#pragma once

#include "toolkit/core/Export.h"
#include "toolkit/core/TString.h"

#include <vector>

namespace ProfilesManagement {

class KX_EXPORT Profiles : public std::vector<TString<wchar_t>>
{
public:
    // An empty name is not added.
    void Add(const TString<wchar_t>& name);
    void Clear() { clear(); }
    unsigned int Count() const { return static_cast<unsigned int>(size()); }
};

} // namespace ProfilesManagement
