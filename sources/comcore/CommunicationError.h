// The outcome of a channel's last operation: a code other libraries compare
// and log, and the thread's errno at the moment the code was set.
#pragma once

#include "toolkit/core/Export.h"

#include <cstdint>

namespace ComCore {

enum CommunicationErrorCode : uint32_t
{
    ComErrorNone = 0,
    ComErrorIO = 1,
    ComErrorTimeout = 2,
    // 3 and 4 are not used and not reused.
    ComErrorAlreadyOpen = 5,
    ComErrorNotOpen = 6,
    ComErrorOpen = 7,
    ComErrorClose = 8,
    ComErrorRestoreSettings = 9,
    ComErrorReadSettings = 10,
    ComErrorNotSupported = 11,
    ComErrorBufferTooSmall = 12,
    ComErrorReplyMismatch = 13,
    ComErrorProtocolIO = 14,
    ComErrorReply = 15,
    ComErrorCancelled = 16,
    // A placeholder value would have changed what the command does (line
    // ends, Ctrl-Z, quotes...); the command was not sent.
    ComErrorInvalidParameter = 17
};

struct KX_EXPORT CommunicationError
{
    CommunicationError(CommunicationErrorCode c = ComErrorNone) { SetError(c); }

    // Stores `c` with the current errno; never fails.
    void SetError(CommunicationErrorCode c);

    CommunicationErrorCode code;
    int32_t systemError;
};

} // namespace ComCore
