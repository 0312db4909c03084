// Where a message or a PDU lives, and the message statuses of PDU mode
// (3GPP TS 27.005), as the modem reports and accepts them. The memories are
// also bits: the model's "SupportedMemories" setting is a mask of them.
#pragma once

#include <cstdint>

namespace Messages {

enum SmsMemory : uint32_t
{
    // Not on the modem: composed or sent by this program only.
    NoMemory = 0,
    SimMemory = 1,
    DeviceMemory = 2
};

typedef SmsMemory PduMemory;

enum PduStatus : uint32_t
{
    ReceivedUnread = 0,
    ReceivedRead = 1,
    StoredUnsent = 2,
    StoredSent = 3,
    // A selector; also the status of a listed PDU without one.
    AllStatuses = 4
};

} // namespace Messages
