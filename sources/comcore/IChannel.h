// Every path to a modem: something that opens, closes, writes and reads
// with time-outs (ms) and keeps the outcome of its last operation in
// `error`, which callers read directly after a failed call.
#pragma once

#include "comcore/CommunicationError.h"
#include "toolkit/core/Export.h"

#include <atomic>

namespace ComCore {

class KX_EXPORT IChannel
{
public:
    IChannel()
        : error(ComErrorNone), openCount(0), outOfStep(false), outOfStepSecret(false), owedFinals(0),
          textEntryOpen(false)
    {
    }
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
    // Set by the AT engine on the lowest channel of its stack when a command
    // ended without its whole reply (a time-out, a cancel, a reply cut
    // short, a failed write): what the port holds, or what the modem still
    // sends, may answer that command, so the next command gets the dialogue
    // back in step first. Kept here because every engine on a port (one per
    // job) shares the modem's dialogue. `outOfStepSecret`: the traffic left
    // over may carry a secret (its dump stays masked).
    std::atomic<bool> outOfStep;
    std::atomic<bool> outOfStepSecret;
    // While out of step: the final results (OK, ERROR...) the modem still
    // owes, one for each command line it got and has not answered yet, the
    // engine's own probes included. The port is back in step once they all
    // came.
    std::atomic<unsigned int> owedFinals;
    // The modem showed the prompt of a message body and no body ended it
    // yet: anything but a body would become part of the message.
    std::atomic<bool> textEntryOpen;

    IChannel(const IChannel&) = delete;
    IChannel& operator=(const IChannel&) = delete;
};

} // namespace ComCore
