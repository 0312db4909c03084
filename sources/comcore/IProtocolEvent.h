// Listener of a protocol's unsolicited replies. Called synchronously on the
// thread that found the reply (the one inside SendCommand), under the
// listener list's lock of the lowest protocol of the stack; a listener that
// blocks stops that command.
#pragma once

#include "comcore/UnsolicitedReply.h"
#include "toolkit/core/Export.h"

namespace ComCore {

class KX_EXPORT IProtocolEvent
{
public:
    virtual ~IProtocolEvent() {}
    virtual void OnUnsolicitedReply(const UnsolicitedReply& reply) {}
};

} // namespace ComCore
