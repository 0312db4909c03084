#include "connection/NdisConnection/NdisLinkWatch.h"

namespace NdisConnection {

bool NdisLinkWatch::Read(bool asleep)
{
    if (asleep)
        return false;
    ComCore::NdisConnectedState state = ComCore::NdisConnectedState();
    const bool down = m_Protocol.GetConnectedState(state);
    return m_Counter.Reading(down);
}

} // namespace NdisConnection
