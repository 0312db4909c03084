// Every path to a modem: something that opens, closes, writes and reads
// with time-outs (ms) and keeps the outcome of its last operation in
// `error`, which callers read directly after a failed call.
#pragma once

#include "comcore/CommunicationError.h"
#include "toolkit/core/Export.h"

namespace ComCore {

class KX_EXPORT IChannel
{
public:
    IChannel() : error(ComErrorNone), openCount(0) {}
    virtual ~IChannel() {}

    virtual bool Open() = 0;
    virtual bool Close() = 0;
    virtual bool Write(const unsigned char* data, unsigned int length, unsigned int timeout) = 0;
    // `count` receives the bytes placed in `buffer`; `timeout` 0 means the
    // channel's default.
    virtual bool Read(unsigned char* buffer, unsigned int length, unsigned int& count, unsigned int timeout) = 0;

    CommunicationError error;
    // Successful opens not yet matched by a close (counting transports).
    unsigned int openCount;

    IChannel(const IChannel&) = delete;
    IChannel& operator=(const IChannel&) = delete;
};

} // namespace ComCore
