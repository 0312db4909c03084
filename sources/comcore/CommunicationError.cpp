#include "comcore/CommunicationError.h"

#include <cerrno>

namespace ComCore {

void CommunicationError::SetError(CommunicationErrorCode c)
{
    code = c;
    systemError = errno;
}

} // namespace ComCore
