#include "comcore/NdisProtocol.h"

#include "comcore/NdisTransport.h"

#include <cstdint>
#include <cstring>

namespace ComCore {

bool NdisProtocol::Open()
{
    if (!IProtocol::Open())
        return false;
    rxBase = 0;
    txBase = 0;
    GetStats(rxBase, txBase);
    return true;
}

bool NdisProtocol::ReadRecord(bool& up, unsigned long long& rx, unsigned long long& tx)
{
    unsigned char record[NdisTransport::c_uRecordSize] = {};
    unsigned int count = 0;
    if (!Read(record, sizeof record, count, 0))
        return false;
    uint32_t r, t;
    std::memcpy(&r, record + 4, 4);
    std::memcpy(&t, record + 8, 4);
    up = record[0] != 0;
    rx = r;
    tx = t;
    return true;
}

bool NdisProtocol::GetStats(unsigned long long& received, unsigned long long& sent)
{
    received = 0;
    sent = 0;
    bool up;
    unsigned long long rx, tx;
    if (!ReadRecord(up, rx, tx))
        return false;
    if (rx < rxBase)
        rxBase = rx;
    if (tx < txBase)
        txBase = tx;
    received = rx - rxBase;
    sent = tx - txBase;
    return true;
}

bool NdisProtocol::GetConnectedState(NdisConnectedState& state)
{
    bool up;
    unsigned long long rx, tx;
    if (ReadRecord(up, rx, tx)) {
        if (up)
            return false;
        state = NdisDisconnected;
        return true;
    }
    if (error.code == ComErrorCancelled)
        return false;
    state = NdisDisconnected;
    return true;
}

} // namespace ComCore
