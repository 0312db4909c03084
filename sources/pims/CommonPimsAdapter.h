// Pims::CommonPimsAdapter: helpers PIM adapters share. Stateless.
#pragma once

#include "toolkit/core/Export.h"

namespace Pims {

class KX_EXPORT CommonPimsAdapter
{
public:
    // The value 0 to 255 of a two-digit hexadecimal number ("1F" is 31).
    // Only the first two bytes are read: one digit alone is the high
    // nibble ("A" is 160), a byte that is no digit counts as 0, an empty
    // or null text is 0.
    static int HexaToInt(const char* text);
};

} // namespace Pims
