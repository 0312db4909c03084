#include "comcore/DialupProtocol.h"

namespace ComCore {

bool DialupProtocol::Open()
{
    if (!lowerChannel) {
        error.SetError(ComErrorOpen);
        return false;
    }
    return lowerChannel->Close();
}

bool DialupProtocol::Close()
{
    if (!lowerChannel) {
        error.SetError(ComErrorClose);
        return false;
    }
    return lowerChannel->Open();
}

} // namespace ComCore
