// Byte counters and link state of a network-interface transport (its lower
// channel): bytes since the protocol was opened, and a disconnected state.
// One user thread; the bases are read and written unlocked.
#pragma once

#include "comcore/IProtocol.h"
#include "toolkit/core/Export.h"

namespace ComCore {

enum NdisConnectedState
{
    NdisDisconnected = 3
};

class KX_EXPORT NdisProtocol : public IProtocol
{
public:
    NdisProtocol() : rxBase(0), txBase(0) {}
    virtual ~NdisProtocol() {}

    // Opens the transport and takes the interface's counters as the bases.
    virtual bool Open();

    // Bytes since Open; a counter that went backwards (interface made anew,
    // 32-bit wrap) restarts from 0. False with the lower code when the
    // record cannot be read.
    bool GetStats(unsigned long long& received, unsigned long long& sent);
    // True with state 3 when the link is down (or unreadable for any reason
    // but a cancel); false when it is up or the read was cancelled.
    bool GetConnectedState(NdisConnectedState& state);

protected:
    unsigned long long rxBase;
    unsigned long long txBase;

private:
    bool ReadRecord(bool& up, unsigned long long& rx, unsigned long long& tx);
};

} // namespace ComCore
