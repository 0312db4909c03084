#include "pims/CommonPimsAdapter.h"

namespace Pims {

namespace {

int Nibble(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

} // namespace

int CommonPimsAdapter::HexaToInt(const char* text)
{
    if (!text || text[0] == 0)
        return 0;
    int high = Nibble(text[0]) << 4;
    if (text[1] == 0)
        return high;
    return high | Nibble(text[1]);
}

} // namespace Pims
