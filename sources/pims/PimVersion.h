// Pims::PimVersion: the kinds of personal-information-manager source the
// folder model and its entry keys know. A plain enumeration; no state.
#pragma once

#include <cstdint>

namespace Pims {

struct PimVersion
{
    enum Pim : int32_t
    {
        Unknown = 0,
        Notes = 2,
        Vista = 4,
        MacOS = 5
    };
};

} // namespace Pims
