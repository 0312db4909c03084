// WebClient::INetworkTestEvent: told the outcome of a network test
// (TestNetworkOperation). Called on the thread pool's worker that ran the
// test; a listener that touches windows hops to the GUI thread itself.
#pragma once

#include "toolkit/core/Export.h"

namespace WebClient {

class KX_EXPORT INetworkTestEvent
{
public:
    virtual ~INetworkTestEvent() {}
    // True when the test host could be reached.
    virtual void OnNetworkTestEnded(bool available) = 0;
};

} // namespace WebClient
