// A channel stacked on another channel (its lower channel), and the place
// where unsolicited replies reach their listeners: always those of the
// lowest protocol of a stack, the one that sits directly on a transport.
// The owner assigns `lowerChannel` after construction and may replace it.
#pragma once

#include "comcore/IChannel.h"
#include "comcore/IProtocolEvent.h"
#include "toolkit/core/EventNotifier.h"
#include "toolkit/core/Export.h"
#include "toolkit/core/SmartPtr.h"

namespace ComCore {

class KX_EXPORT IProtocol : public IChannel, public Toolkit::EventNotifier<IProtocolEvent>
{
public:
    virtual ~IProtocol() {}

    // Code 7 (Open) or 8 (Close) when there is no lower channel or it fails.
    virtual bool Open();
    virtual bool Close();
    // Without a lower channel: false, error untouched. A lower failure
    // becomes code 14.
    virtual bool Write(const unsigned char* data, unsigned int length, unsigned int timeout);
    // Without a lower channel: false, error untouched. A lower failure
    // carries the lower code up (2 time-out, 16 cancelled...).
    virtual bool Read(unsigned char* buffer, unsigned int length, unsigned int& count, unsigned int timeout);

    // Hands the reply down the stack, or calls the listeners in order when
    // this is the lowest protocol. Runs on the calling thread.
    void ForwardOrSendUnsolicitedReplyEvent(UnsolicitedReply& reply);

    Toolkit::smart_ptr<IChannel> lowerChannel;

protected:
    IProtocol() {}
};

} // namespace ComCore
