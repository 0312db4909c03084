// The link readings of the NDIS job (one per poll of its connected phase
// and disconnection wait): nothing is read while the system sleeps; a down
// reading counts, and the fifth down reading in a row ends the connection.
#pragma once

#include "comcore/NdisProtocol.h"
#include "connection/NdisConnection/NdisStatusRules.h"

namespace NdisConnection {

class NdisLinkWatch
{
public:
    explicit NdisLinkWatch(ComCore::NdisProtocol& protocol) : m_Protocol(protocol) {}

    // One reading; true when it ends the connection (the job reports 8).
    bool Read(bool asleep);
    unsigned int DownReadings() const { return m_Counter.Count(); }

private:
    ComCore::NdisProtocol& m_Protocol;
    LinkDownCounter m_Counter;
};

} // namespace NdisConnection
